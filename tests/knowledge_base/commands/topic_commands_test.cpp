// Add Topic and Modify topic end to end: the dialog through the scripted user, then the rows,
// the annex files, the keyword list, the tree and the change counter.

#include "editing_fixture.h"

#include "knowledge_base/helpcontext.h"
#include "knowledge_base/commands/navigation.h"
#include "knowledge_base/forms/gestart.h"
#include "knowledge_base/forms/modannexe.h"
#include "knowledge_base/globals.h"

#include "components/tablist.h"

#include "dbe/dbtables.h"
#include "vcl/outline.h"
#include "vcl/stdctrls.h"

#include <algorithm>
#include <functional>
#include <regex>

namespace {

// The outline the sample database shows, one tab for each level. Tests that must leave the tree
// alone compare against it.
const std::vector<std::string> kSampleTree = {"ROOT",      "\tNotes", "\tRecipes",       "\t\tSoup",
                                              "\t\tBread", "\tEmpty", "\t\t< no topic >"};

} // namespace

// Queues the user's answers first and fires the menu handler second, because the handler runs the
// dialog modally and returns only when it has closed.
class TopicCommands : public EditingTest {
protected:
    // Fills in the title and a two-line text, then calls more, which can therefore replace either
    // or add keywords and annexes. An empty more is skipped. The final check fails the test if a
    // queued answer was not used.
    void AddTopicNamed(const std::string& title,
                       const std::function<void(TfrmGestArticle&)>& more = {}) {
        // Title and more are captured by value, so the queued callback works on its own copies.
        ScriptTopicDialog([title, more](TfrmGestArticle& d) {
            d.txtItemTitle->SetText(title);
            d.MemoItem->SetText("Line one\r\nLine two");
            if (more) more(d);
        });
        frm->mnuCreerArticleClick(nullptr);
        user.verifyAllConsumed();
    }
    // Works on whatever the test has selected, and change sees the dialog before it closes.
    void ModifySelected(const std::function<void(TfrmGestArticle&)>& change) {
        ScriptTopicDialog(change);
        frm->mnuModifierArticleClick(nullptr);
        user.verifyAllConsumed();
    }
    // Picks the row by its leading file name. The tab belongs to the match, so A.TXT cannot hit a
    // longer name that merely starts the same way. Without a match the selection stays as it was.
    void SelectAnnex(TfrmGestArticle& d, const std::string& fileName) {
        for (int i = 0; i < d.lstAnnexe->Items().Count(); ++i)
            if (d.lstAnnexe->Items()[i].rfind(fileName + "\t", 0) == 0)
                d.lstAnnexe->SetItemIndex(i);
        // The click comes after the index is set, so whatever reacts to it finds the new row
        // selected.
        d.lstAnnexe->Click();
    }
    // A keyword that is not in the list gives index -1, which in the VCL means no selection.
    void SelectKeyword(TfrmGestArticle& d, const std::string& keyword) {
        d.lstCurKeyword->SetItemIndex(d.lstCurKeyword->Items().IndexOf(keyword));
        d.lstCurKeyword->Click();
    }
};

// The selection decides the place: a folder or the root takes the topic as its last child, a
// placeholder is replaced by it, and a topic gets it inserted just before itself in the same
// folder.
TEST_F(TopicCommands, AddPlacesTheTopicByTheSelection) {
    const struct {
        const char* selected;
        std::vector<std::string> tree;
        // nullptr stands for the root, which has no folder row and is stored as key 0.
        const char* folder;
    } cases[] = {
        {"Recipes",
         {"ROOT", "\tNotes", "\tRecipes", "\t\tSoup", "\t\tBread", "\t\tNew", "\tEmpty",
          "\t\t< no topic >"},
         "Recipes"},
        {"< no topic >",
         {"ROOT", "\tNotes", "\tRecipes", "\t\tSoup", "\t\tBread", "\tEmpty", "\t\tNew"},
         "Empty"},
        {"Bread",
         {"ROOT", "\tNotes", "\tRecipes", "\t\tSoup", "\t\tNew", "\t\tBread", "\tEmpty",
          "\t\t< no topic >"},
         "Recipes"},
        {"ROOT",
         {"ROOT", "\tNotes", "\tRecipes", "\t\tSoup", "\t\tBread", "\tEmpty", "\t\t< no topic >",
          "\tNew"},
         nullptr},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected);
        // Every case works in its own directory, DB1 to DB4, so a topic called New from an earlier
        // case cannot satisfy a later one.
        OpenSample("DB" + std::to_string(++n));
        Select(c.selected);
        // Taken before the command, since adding a topic must raise the counter by exactly one.
        const int32_t count = UpdateCount(dir);
        AddTopicNamed("New");
        EXPECT_EQ(Tree(), c.tree);
        EXPECT_EQ(SelectedText(), "New");
        EXPECT_EQ(frm->lblMemo->Caption(), "New");
        EXPECT_EQ(frm->Memo->Text(), "Line one\r\nLine two");
        // The row must agree with the tree: with Bread selected the parent is Recipes, and with
        // the placeholder selected it is Empty.
        EXPECT_EQ(TopicField("New", "TopicFolderKey"),
                  std::to_string(c.folder ? FolderKey(c.folder) : 0));
        EXPECT_EQ(TopicField("New", "TopicMemo"), "Line one\r\nLine two");
        EXPECT_EQ(TopicField("New", "TopicHasAnnex"), "False");
        EXPECT_EQ(UpdateCount(dir), count + 1);
        // The saved outline file must hold the same lines as the tree on screen, tabs included.
        EXPECT_EQ(SplitLines(ReadFile(dir + "\\OUTLINE.VKO")), c.tree);
    }
}

// Meets duplicates in two places: LUNCH against the list of the main form, and winter against a
// keyword given earlier in the same dialog. Both comparisons ignore case.
TEST_F(TopicCommands, AddSavesKeywordsOnceAndCopiesAnnexesUnderFreshNames) {
    OpenSample();
    // Put in the list directly, with no keyword row behind it, so that LUNCH later meets a
    // different spelling.
    frm->lstKeyword->Add("lunch");
    MakeFile("C:\\SRC\\PLAN.TXT", "the plan");
    MakeFile("C:\\SRC\\NOEXT", "no extension");
    Select("Recipes");
    AddTopicNamed("Stew", [this](TfrmGestArticle& d) {
        for (const char* keyword : {"LUNCH", "Winter", "winter"}) {
            // The answer is queued before the click that asks for it.
            ScriptKeyword(keyword);
            d.btnAddKeyword->Click();
        }
        ScriptAnnex("The plan", "C:\\SRC\\PLAN.TXT");
        d.btnAddAnnexe->Click();
        ScriptAnnex("Raw", "C:\\SRC\\NOEXT");
        d.btnAddAnnexe->Click();
    });
    // lstKeyword keeps its spelling; the rows keep the dialog's, one per keyword.
    EXPECT_EQ(frm->lstKeyword->Count(), 2);
    EXPECT_EQ(frm->lstKeyword->Strings(0), "lunch");
    EXPECT_EQ(frm->lstKeyword->Strings(1), "Winter");
    EXPECT_EQ(KeywordsOf("Stew"), (std::vector<std::string>{"LUNCH", "Winter"}));
    EXPECT_EQ(TopicField("Stew", "TopicHasAnnex"), "True");

    const std::string key = std::to_string(TopicKey("Stew"));
    const auto annexes =
        Rows("ANNEX", {"AnnexTopicKey", "AnnexOriginalName", "AnnexTitle", "AnnexInternalName"});
    ASSERT_EQ(annexes.size(), 2u);
    // Rows joins the fields with a bar, hence the escapes. The digits differ from run to run, so
    // only the shape is checked, for example _1234567.TXT for a source ending in .TXT.
    const std::regex withExt(key + R"(\|PLAN\.TXT\|The plan\|_\d{7}\.TXT)");
    const std::regex without(key + R"(\|NOEXT\|Raw\|_\d{7})");
    // The order of the rows is not assumed. No row can fit both patterns, so when both checks pass
    // each row is accounted for.
    EXPECT_TRUE(std::regex_match(annexes[0], withExt) || std::regex_match(annexes[1], withExt));
    EXPECT_TRUE(std::regex_match(annexes[0], without) || std::regex_match(annexes[1], without));
    for (const std::string& row : annexes) {
        const std::string internal = row.substr(row.rfind('|') + 1);
        // An underscore and seven digits make 8 characters, so a longer name carries an extension
        // and must be the copy of PLAN.TXT.
        EXPECT_EQ(ReadFile(dir + "\\ANXFILES\\" + internal),
                  internal.size() > 8 ? "the plan" : "no extension");
    }
}

TEST_F(TopicCommands, CancelWritesNothing) {
    OpenSample();
    Select("Soup");
    const std::string before = Snapshot();
    // Add and Modify handlers have the same signature, so one loop runs both on the same
    // selection.
    for (auto command : {&TfrmMain::mnuCreerArticleClick, &TfrmMain::mnuModifierArticleClick}) {
        // Scripted directly instead of through ScriptTopicDialog, because this dialog has to close
        // by its cancel button.
        user.onModal<TfrmGestArticle>([](TfrmGestArticle& d) {
            d.txtItemTitle->SetText("Changed");
            d.btnAnnuler->Click();
        });
        // Through std::invoke: GCC 12's vptr sanitizer evaluates the object of
        // `(frm->*command)(...)` only on the virtual-function path and calls the handler on a
        // stale stack value otherwise.
        std::invoke(command, frm, nullptr);
    }
    user.verifyAllConsumed();
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Tree(), kSampleTree);
}

// Puts every kind of edit into one save, to show that they do not disturb each other: a keyword
// removed and given again, one only removed, and annexes retitled, removed, added and left alone.
TEST_F(TopicCommands, ModifyWritesTitleTextKeywordsAndAnnexes) {
    OpenSample();
    const int32_t soup = TopicKey("Soup");
    AddKeyword(dir, soup, "hot");
    AddKeyword(dir, soup, "Lunch");
    AddAnnexRow(soup, "_1000001.TXT", "A.TXT", "First");
    AddAnnexRow(soup, "_2000002.TXT", "B.TXT", "Second");
    AddAnnexRow(soup, "_3000003.TXT", "C.TXT", "Third");
    MakeFile("C:\\SRC\\D.TXT", "dee");
    Select("Soup");
    ModifySelected([&](TfrmGestArticle& d) {
        d.txtItemTitle->SetText("Broth");
        // An empty text has to replace the old one in the row and not be taken for no change.
        d.MemoItem->SetText("");
        SelectKeyword(d, "hot"); // removed, then given again: deleted and written anew
        d.btnDelKeyword->Click();
        SelectKeyword(d, "Lunch");
        d.btnDelKeyword->Click();
        ScriptKeyword("hot");
        d.btnAddKeyword->Click();
        SelectAnnex(d, "A.TXT"); // retitled
        user.onModal<TfrmModAnnexe>([](TfrmModAnnexe& m) {
            m.txtAnnexTitle->SetText("Premier");
            m.btnOK->Click();
        });
        d.btnModAnnexe->Click();
        SelectAnnex(d, "B.TXT"); // retitled, then removed: only removed
        user.onModal<TfrmModAnnexe>([](TfrmModAnnexe& m) {
            m.txtAnnexTitle->SetText("Deuxieme");
            m.btnOK->Click();
        });
        d.btnModAnnexe->Click();
        d.btnDelAnnexe->Click();
        ScriptAnnex("Fourth", "C:\\SRC\\D.TXT");
        d.btnAddAnnexe->Click();
    });
    // The key read before the edit must survive the new title, since keyword and annex rows refer
    // to the topic by it.
    EXPECT_EQ(TopicField("Broth", "TopicKey"), std::to_string(soup));
    EXPECT_EQ(TopicField("Broth", "TopicMemo"), "");
    EXPECT_EQ(TopicField("Broth", "TopicHasAnnex"), "True");
    EXPECT_EQ(KeywordsOf("Broth"), std::vector<std::string>{"hot"});
    auto annexes = Rows("ANNEX", {"AnnexOriginalName", "AnnexTitle"});
    // Sorted so that the comparison does not depend on the order of the rows.
    std::sort(annexes.begin(), annexes.end());
    EXPECT_EQ(annexes, (std::vector<std::string>{"A.TXT|Premier", "C.TXT|Third", "D.TXT|Fourth"}));
    const auto files = AnnexFiles();
    // Three files remain: those of A.TXT and C.TXT and the new copy of D.TXT.
    EXPECT_EQ(files.size(), 3u);
    EXPECT_EQ(std::count(files.begin(), files.end(), "_2000002.TXT"), 0);
    EXPECT_EQ(SelectedText(), "Broth");
    EXPECT_EQ(frm->Memo->Text(), "");
}

// Another copy removed the same annex while the dialog was open: its row and file are gone,
// and this copy has nothing left to do or to warn of.
TEST_F(TopicCommands, ModifyRemovingAnAnnexAnotherCopyRemovedMeanwhile) {
    OpenSample();
    const int32_t soup = TopicKey("Soup");
    AddAnnexRow(soup, "_1000001.TXT", "A.TXT", "First");
    AddAnnexRow(soup, "_1000002.TXT", "B.TXT", "Second");
    Select("Soup");
    ModifySelected([&](TfrmGestArticle& d) {
        SelectAnnex(d, "A.TXT");
        d.btnDelAnnexe->Click();
        // Runs after the annex was taken off the dialog's list but before the dialog closes, so
        // the save finds neither row nor file.
        ASSERT_TRUE(DeleteRowBehind("ANNEX", "ixInternal", "_1000001.TXT"));
        DeleteFile(dir + "\\ANXFILES\\_1000001.TXT");
    });
    EXPECT_EQ(Rows("ANNEX", {"AnnexInternalName"}), std::vector<std::string>{"_1000002.TXT"});
    EXPECT_EQ(AnnexFiles(), std::vector<std::string>{"_1000002.TXT"});
    // B.TXT is still attached, so the flag must stay set.
    EXPECT_EQ(TopicField("Soup", "TopicHasAnnex"), "True");
}

// Here the row still exists and only the file is missing, which does bring a warning. The save
// goes on after it: the row goes and the flag is cleared.
TEST_F(TopicCommands, ModifyRemovingTheLastAnnexWhoseFileIsGone) {
    OpenSample();
    const int32_t soup = TopicKey("Soup");
    AddAnnexRow(soup, "_1000001.TXT", "A.TXT", "First");
    DeleteFile(dir + "\\ANXFILES\\_1000001.TXT");
    Select("Soup");
    ModifySelected([&](TfrmGestArticle& d) {
        SelectAnnex(d, "A.TXT");
        d.btnDelAnnexe->Click();
        // Queued from inside the dialog callback, so it follows the dialog's own entry. The path
        // is spelled out and relies on OpenSample using C:\DB.
        user.expectMessage("Cannot delete file:\r\n\r\nC:\\DB\\ANXFILES\\_1000001.TXT", mtWarning,
                           {mbOK, mbHelp}, hcCannotDelete)
            .answer(mrOk);
    });
    EXPECT_EQ(TopicField("Soup", "TopicHasAnnex"), "False");
    EXPECT_TRUE(Rows("ANNEX", {"AnnexInternalName"}).empty());
}

// Accepting the dialog without an edit counts as a change, so the counter still rises by one.
TEST_F(TopicCommands, ModifyWithNothingChangedStillSavesAndRedraws) {
    OpenSample();
    Select("Soup");
    const int32_t count = UpdateCount(dir);
    frm->lblMemo->SetCaption("stale"); // only a redraw brings the title back
    ModifySelected([](TfrmGestArticle&) {});
    EXPECT_EQ(UpdateCount(dir), count + 1);
    EXPECT_EQ(frm->lblMemo->Caption(), "Soup");
    // The old text comes through unchanged, so the dialog must have started out filled from the
    // row.
    EXPECT_EQ(TopicField("Soup", "TopicMemo"), "Hot water");
    EXPECT_EQ(Tree(), kSampleTree);
}

TEST_F(TopicCommands, ModifyOfATopicWhoseRowHasGone) {
    OpenSample();
    Select("Soup");
    // Another program removed the row; the tree still shows it.
    ASSERT_TRUE(DeleteRowBehind("TOPIC", "ixTopicTitle", "Soup"));
    // Taken after the row was removed, so any difference can only come from the failed command.
    const std::string before = Snapshot();
    // The dialog still opens for the missing row and the error follows it, so the two are queued
    // in that order. ModifySelected leaves no room for the message in between.
    ScriptTopicDialog([](TfrmGestArticle& d) { d.txtItemTitle->SetText("Broth"); });
    user.expectMessage("Cannot modify : Topic inaccessible", mtError, {mbOK, mbHelp}, 0)
        .answer(mrOk);
    frm->mnuModifierArticleClick(nullptr);
    user.verifyAllConsumed();
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Tree(), kSampleTree);
}

TEST_F(TopicCommands, ModifyDoesNothingOnFoldersAndPlaceholders) {
    OpenSample();
    for (const char* item : {"ROOT", "Recipes", "< no topic >"}) {
        Select(item);
        frm->mnuModifierArticleClick(nullptr); // no dialog is expected
    }
    // The counter of the sample starts at 0, so a save for any of the three items would show here.
    EXPECT_EQ(UpdateCount(dir), 0);
}
