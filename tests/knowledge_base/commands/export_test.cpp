// Export folder end to end: the files against their golden files, the dialog's choice of
// folder, the file title and date lines, and the cancels.

#include "export_fixture.h"

#include "knowledge_base/database/dblayer.h"
#include "knowledge_base/database/export.h"
#include "knowledge_base/forms/frmxport.h"
#include "knowledge_base/forms/main.h"

#include "host_files.h"
#include "string_lists.h"

#include "dbe/dbtables.h"
#include "vcl/menus.h"
#include "vcl/outline.h"
#include "vcl/stdctrls.h"
#include "win16/profile.h"

#include <ctime>
#include <fstream>

namespace {

std::string Golden(const std::string& name) {
    return HostFileBytes(std::string(VK_TEST_SOURCE_DIR) + "/golden/" + name);
}

} // namespace

TEST_F(ExportTest, FilesMatchTheirGoldenFiles) {
    struct Case {
        const char* folder;
        const char* title;
        const char* golden;
    };
    const Case cases[] = {
        // The whole tree; a memo line of 300 characters and lines that look like tags.
        {"ROOT", "Whole base", "root.vkx"},
        // The walk stops at the first item after the subtree (Level 1 is never written).
        {"Recipes", "Kitchen", "inner.vkx"},
        // Only the placeholder's two lines; an empty title stays empty.
        {"Empty", "", "empty.vkx"},
        // Ten generations below the exported folder: level 11.
        {"Level 1", "Deep", "deep.vkx"},
        // The topic of that title comes first in the outline, so it alone is written.
        {"Desserts", "Sweet", "samename.vkx"},
    };
    CreateDir("C:\\OUT");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        const std::string file = std::string("C:\\OUT\\") + c.golden;
        RunExport(c.folder, c.title, file);
        EXPECT_EQ(ExportedText(file), Golden(c.golden));
    }
}

TEST_F(ExportTest, LeafWithoutTopicRowIsAnEmptyBlock) {
    // Soup's keyword row stays; only its TOPIC row goes, as another program would do it.
    ASSERT_TRUE(DeleteRowBehind("TOPIC", "ixTopicTitle", "Soup"));
    RunExport("Recipes", "Kitchen", "C:\\SOUP.VKX");
    const std::vector<std::string> lines = SplitLines(ReadFile("C:\\SOUP.VKX"));
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.begin() + 6),
              (std::vector<std::string>{"@FOLDER01=Recipes", "@TOPIC=Soup", "@END_TOPIC"}));
}

TEST_F(ExportTest, DialogOffersFoldersOnlyWithTheSelectedOneChosen) {
    struct Case {
        const char* selected; // in the main outline, found by title
        const char* chosen;   // in the dialog
    };
    const Case cases[] = {
        {"Recipes", "Recipes"},
        {"Level 11", "Level 11"},
        {"Soup", "ROOT"},    // a topic: the root
        {"Bottom", "ROOT"},
        {"< no topic >", "ROOT"},
        // The topic "Desserts" comes first: the folder of the same text is chosen.
        {"Desserts", "Desserts"},
    };
    std::vector<std::string> folders = {"ROOT", "\tRecipes", "\t\tDesserts", "\t\tEmpty"};
    for (int level = 1; level <= 11; ++level)
        folders.push_back(std::string(static_cast<size_t>(level), '\t') + "Level " +
                          std::to_string(level));
    folders.push_back("\tAfter");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        Select(c.selected);
        ASSERT_EQ(SelectedText(), c.selected);
        user.onModal<TfrmExporterDossier>([&](TfrmExporterDossier& d) {
            TOutline& tree = *d.FolderOutline;
            EXPECT_EQ(SplitLines(tree.SaveToText()), folders);
            EXPECT_EQ(tree.Items(tree.SelectedItem()).Text(), c.chosen);
            EXPECT_EQ(d.txtTitreDossier->Text(), c.chosen);
            // The chosen folder is in view: the tree is fully expanded.
            EXPECT_TRUE(tree.Items(tree.ItemCount()).IsVisible());
            d.btnAnnuler->Click();
        });
        frm->mnuExporterDossier->Click();
        user.verifyAllConsumed();
    }
}

TEST_F(ExportTest, ExpandButtonsOpenTheirPartOfTheTree) {
    user.onModal<TfrmExporterDossier>([](TfrmExporterDossier& d) {
        TOutline& tree = *d.FolderOutline;
        const int32_t level1 = 5; // ROOT, Recipes, Desserts, Empty, Level 1
        ASSERT_EQ(tree.Items(level1).Text(), "Level 1");
        tree.FullCollapse();
        tree.Items(1).Expand();
        tree.SetSelectedItem(level1);
        ASSERT_EQ(tree.SelectedItem(), level1);
        d.btnDevel1Branche->Click();
        EXPECT_TRUE(tree.Items(level1 + 10).IsVisible()); // Level 11
        EXPECT_FALSE(tree.Items(3).IsVisible());          // Desserts, under Recipes
        d.btnDevelTout->Click();
        EXPECT_TRUE(tree.Items(3).IsVisible());
        d.btnAnnuler->Click();
    });
    frm->mnuExporterDossier->Click();
}

TEST_F(ExportTest, CancelWritesNothing) {
    CreateDir("C:\\OUT");
    // In the export dialog: no save dialog follows.
    user.onModal<TfrmExporterDossier>([](TfrmExporterDossier& d) { d.btnAnnuler->Click(); });
    frm->mnuExporterDossier->Click();
    user.verifyAllConsumed();
    // In the save dialog.
    user.onModal<TfrmExporterDossier>([](TfrmExporterDossier& d) { d.btnOK->Click(); });
    user.onDialog<TSaveDialog>([](TSaveDialog& save) {
        save.SetFileName("C:\\OUT\\EXPORT.VKX");
        return false;
    });
    frm->mnuExporterDossier->Click();
    user.verifyAllConsumed();
    EXPECT_FALSE(FileExists("C:\\OUT\\EXPORT.VKX"));
}

TEST_F(ExportTest, SaveDialogAsDesigned) {
    user.onModal<TfrmExporterDossier>([](TfrmExporterDossier& d) { d.btnOK->Click(); });
    user.onDialog<TSaveDialog>([](TSaveDialog& save) {
        EXPECT_EQ(save.Title(), "Export as");
        EXPECT_EQ(save.Filter(), "Export files (*.vkx)|*.vkx|All files (*.*)|*.*");
        EXPECT_EQ(save.DefaultExt(), "VKX");
        EXPECT_EQ(save.FileName(), "EXPORT.VKX");
        EXPECT_TRUE(save.Options() & ofOverwritePrompt);
        EXPECT_TRUE(save.Options() & ofHideReadOnly);
        EXPECT_TRUE(save.Options() & ofPathMustExist);
        return false;
    });
    frm->mnuExporterDossier->Click();
}

TEST_F(ExportTest, FileTitleLineHoldsAtMost255Characters) {
    struct Case {
        std::string title;
        std::string line;
    };
    const Case cases[] = {
        {"", "@FILE_TITLE="},
        {"  not trimmed  ", "@FILE_TITLE=  not trimmed  "},
        {std::string(243, 'T'), "@FILE_TITLE=" + std::string(243, 'T')},
        {std::string(250, 'T'), "@FILE_TITLE=" + std::string(243, 'T')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.size());
        RunExport("Empty", c.title, "C:\\TITLE.VKX");
        const std::vector<std::string> lines = SplitLines(ReadFile("C:\\TITLE.VKX"));
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[1], c.line);
    }
}

TEST_F(ExportTest, DateLineFollowsTheSystemShortDateFormat) {
    ASSERT_TRUE(win16::WriteProfileString("intl", "sShortDate", "yyyy-MM-dd"));
    RunExport("Empty", "", "C:\\DATE.VKX");
    const std::vector<std::string> lines = SplitLines(ReadFile("C:\\DATE.VKX"));
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[2], "@FILE_DATE=" + FormatShortDate("yyyy-MM-dd", std::time(nullptr)));
    EXPECT_EQ(lines[2].size(), std::string("@FILE_DATE=2026-12-31").size());
}

TEST(ShortDate, PatternsOfTheSystemFormat) {
    std::tm date{};
    date.tm_year = 2026 - 1900;
    date.tm_mon = 2; // March
    date.tm_mday = 7;
    date.tm_hour = 12;
    date.tm_isdst = -1;
    const std::time_t when = std::mktime(&date);
    struct Case {
        const char* pattern;
        const char* text;
    };
    const Case cases[] = {
        {"m/d/yy", "3/7/26"},
        {"M/d/yy", "3/7/26"},
        {"dd.MM.yyyy", "07.03.2026"},
        {"yyyy-mm-dd", "2026-03-07"},
        {"d MMM yy", "7 Mar 26"},
        {"dddd d mmmm yyyy", "Saturday 7 March 2026"},
        {"ddd dd/mm", "Sat 07/03"},
        {"d 'de' mmmm", "7 de March"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatShortDate(c.pattern, when), c.text) << c.pattern;
}

TEST_F(ExportTest, DefaultDateFormatWithoutIntlKey) {
    ASSERT_TRUE(win16::DeletePrivateProfileKey("intl", "sShortDate", "WIN.INI"));
    EXPECT_EQ(SystemShortDateFormat(), "m/d/yy");
    ASSERT_TRUE(win16::WriteProfileString("intl", "sShortDate", "dd/MM/yyyy"));
    EXPECT_EQ(SystemShortDateFormat(), "dd/MM/yyyy");
}

TEST_F(ExportTest, LargeTreeKeepsEveryItemInItsPlace) {
    // More leaves than the rows read at once, in folders that start and end anywhere: the
    // whole tree is read a table at a time, a folder of a fourth of it in batches of titles.
    CloseDatabase(*frm);
    dir = NewDatabase("LARGE");
    std::vector<std::string> expected = {"@FOLDER01=ROOT"}, first;
    Session->StartTransaction(dir); // one commit for all the rows
    for (int f = 1; f <= 7; ++f) {
        const std::string folder = "Folder " + std::to_string(f);
        const int32_t key = AddFolder(dir, folder, 0);
        std::vector<std::string> lines = {"@FOLDER02=" + folder};
        for (int t = 1; t <= (f == 1 ? 1200 : 500); ++t) {
            const std::string title = folder + " topic " + std::to_string(t);
            const int32_t topic = AddTopic(dir, title, key, t % 2 ? "Odd" : "");
            lines.push_back("@TOPIC=" + title);
            if (t % 3 == 0) {
                AddKeyword(dir, topic, "third");
                lines.insert(lines.end(), {"@KEYWORD", "third", "@END_KEYWORD"});
            }
            if (t % 2) lines.insert(lines.end(), {"@TEXT", "Odd", "@END_TEXT"});
            lines.push_back("@END_TOPIC");
        }
        expected.insert(expected.end(), lines.begin(), lines.end());
        if (f == 1) first = lines;
    }
    Session->Commit(dir);
    expected.push_back("@END_FILE");
    first.front() = "@FOLDER01=Folder 1";
    first.push_back("@END_FILE");
    Open(dir);
    for (const auto& [folder, want] : {std::pair{"ROOT", expected}, std::pair{"Folder 1", first}}) {
        SCOPED_TRACE(folder);
        RunExport(folder, "", "C:\\LARGE.VKX");
        const std::vector<std::string> lines = SplitLines(ReadFile("C:\\LARGE.VKX"));
        ASSERT_GT(lines.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.end()), want);
    }
}
