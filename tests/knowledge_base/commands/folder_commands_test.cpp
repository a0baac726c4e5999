// Add folder, Modify folder, Delete topic, Delete folder and the Delete key, end to end.

#include "editing_fixture.h"

#include "knowledge_base/forms/gestart.h"
#include "knowledge_base/forms/gestfolder.h"
#include "knowledge_base/globals.h"

#include "dbe/dbtables.h"
#include "vcl/outline.h"
#include "vcl/private/widgets.h"
#include "vcl/stdctrls.h"

#include <QTest>

namespace {

// One string per outline item, with one TAB for each level below ROOT. Empty has no contents, so
// it shows the placeholder.
const std::vector<std::string> kSampleTree = {"ROOT",      "\tNotes", "\tRecipes",       "\t\tSoup",
                                              "\t\tBread", "\tEmpty", "\t\t< no topic >"};

} // namespace

// Each test starts from a newly opened sample database. Dialog answers and expected messages are
// queued first, then the menu handler is called directly.
class FolderCommands : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        OpenSample();
    }
    // Only queues the answer; the dialog appears when a later command opens it. The title is
    // captured by value because the handler runs after this method has returned, when a temporary
    // passed in would be gone.
    void ScriptFolderTitle(const std::string& title) {
        user.onModal<TfrmGestFolder>([title](TfrmGestFolder& d) {
            d.txtTitle->SetText(title);
            d.btnOK->Click();
        });
    }
};

TEST_F(FolderCommands, AddFolderUnderTheSelectedFolder) {
    // The cases build on each other: the second tree still holds New1 from the first. A null
    // parent stands for ROOT, whose key is written as 0.
    const struct {
        const char* selected;
        std::vector<std::string> tree;
        const char* parent;
    } cases[] = {
        {"Empty",
         {"ROOT", "\tNotes", "\tRecipes", "\t\tSoup", "\t\tBread", "\tEmpty", "\t\tNew1",
          "\t\t\t< no topic >"},
         "Empty"},
        {"ROOT",
         {"ROOT", "\tNotes", "\tRecipes", "\t\tSoup", "\t\tBread", "\tEmpty", "\t\tNew1",
          "\t\t\t< no topic >", "\tNew2", "\t\t< no topic >"},
         nullptr},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected);
        const std::string title = "New" + std::to_string(++n);
        Select(c.selected);
        const int32_t count = UpdateCount(dir);
        ScriptFolderTitle(title);
        frm->mnuAddFolderClick(nullptr);
        user.verifyAllConsumed();
        EXPECT_EQ(SelectedText(), title);
        EXPECT_EQ(frm->lblMemo->Caption(), title);
        // The item after the new folder is its placeholder; that it is visible shows that the
        // folder was left expanded.
        EXPECT_TRUE(frm->Outline->Items(frm->Outline->SelectedItem() + 1).IsVisible());
        // The new row is expected last. For the second case it reads "New2|0".
        EXPECT_EQ(Rows("FOLDER", {"FolderTitle", "FolderParent"}).back(),
                  title + "|" + std::to_string(c.parent ? FolderKey(c.parent) : 0));
        EXPECT_EQ(UpdateCount(dir), count + 1);
        EXPECT_EQ(Tree(), c.tree);
    }
}

TEST_F(FolderCommands, FolderCommandsIgnoreTopicsPlaceholdersAndRenamingTheRoot) {
    for (const char* item : {"Soup", "< no topic >", "ROOT"}) {
        Select(item);
        // ROOT is left out here because adding under it is allowed and would open a dialog for
        // which no answer is queued. Only its renaming is ignored.
        if (std::string(item) != "ROOT") frm->mnuAddFolderClick(nullptr);
        frm->mnuModifyFolderClick(nullptr);
    }
    user.verifyAllConsumed(); // no dialog was shown
    EXPECT_EQ(Tree(), kSampleTree);
    EXPECT_EQ(UpdateCount(dir), 0);
}

TEST_F(FolderCommands, RenameKeepsTheKeyAndTheContents) {
    const int32_t key = FolderKey("Recipes");
    // The first title differs from "Recipes" in letter case alone, the second altogether. The
    // second round renames what the first one left.
    for (const char* title : {"RECIPES", "Cooking"}) {
        Select(key == FolderKey("RECIPES") ? "RECIPES" : "Recipes");
        ScriptFolderTitle(title);
        frm->mnuModifyFolderClick(nullptr);
        user.verifyAllConsumed();
        EXPECT_EQ(FolderKey(title), key);
        EXPECT_EQ(Tree()[2], std::string("\t") + title);
        EXPECT_EQ(SelectedText(), title);
    }
    // One count for each of the two renames.
    EXPECT_EQ(UpdateCount(dir), 2);
    // A topic refers to its folder by key, so Soup stays in the folder as long as the key does.
    EXPECT_EQ(TopicField("Soup", "TopicFolderKey"), std::to_string(key));
}

TEST_F(FolderCommands, RenameOfAFolderWithoutRowChangesNothing) {
    {
        // The row goes through a separate table object while the outline, loaded earlier, still
        // shows the folder. The block ends that object's life before the command runs.
        TTable t(nullptr);
        t.SetDatabaseName(dir);
        t.SetTableName("FOLDER");
        t.Open();
        t.First();
        // The loop has no test for the end of the table; it relies on the sample holding a folder
        // named Empty.
        while (t.FieldByName("FolderTitle").AsString() != "Empty")
            t.Next();
        t.Delete();
    }
    // Taken after the row was deleted, so the comparison covers the rename command alone.
    const std::string before = Snapshot();
    Select("Empty");
    ScriptFolderTitle("Full");
    user.expectMessage("The Folder you want to modify doesn't exist.", mtError, {mbOK, mbHelp}, 0)
        .answer(mrOk);
    frm->mnuModifyFolderClick(nullptr);
    user.verifyAllConsumed();
    EXPECT_EQ(Tree(), kSampleTree);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(FolderCommands, DeleteTopicAsksAndLeavesAPlaceholderInAnEmptiedFolder) {
    const int32_t soup = TopicKey("Soup");
    AddKeyword(dir, soup, "Lunch");
    AddAnnexRow(soup, "_1000001.TXT", "A.TXT", "First");
    Select("Soup");
    user.expectMessage("Confirm topic deletion:\r\n\r\nSoup", mtConfirmation, {mbOK, mbCancel}, 0)
        .answer(mrCancel);
    frm->mnuSupprimerArticleClick(nullptr);
    EXPECT_EQ(Tree(), kSampleTree);

    user.expectMessage("Confirm topic deletion:\r\n\r\nSoup", mtConfirmation, {mbOK, mbCancel}, 0)
        .answer(mrOk);
    frm->mnuSupprimerArticleClick(nullptr);
    // From here a delete must not ask, so no message is queued for Bread.
    ConfirmDelTopic = false; // no question any more
    Select("Bread");
    frm->mnuSupprimerArticleClick(nullptr);
    user.verifyAllConsumed();
    // Bread still filled Recipes after Soup was gone; the placeholder comes with the second
    // delete.
    EXPECT_EQ(Tree(), (std::vector<std::string>{"ROOT", "\tNotes", "\tRecipes", "\t\t< no topic >",
                                                "\tEmpty", "\t\t< no topic >"}));
    EXPECT_EQ(Rows("TOPIC", {"TopicTitle"}), std::vector<std::string>{"Notes"});
    // The keyword and the annex belonged to Soup, so their rows and the annex file had to go with
    // the topic.
    EXPECT_TRUE(Rows("KEYWORD", {"KeywordTitle"}).empty());
    EXPECT_TRUE(Rows("ANNEX", {"AnnexTitle"}).empty());
    EXPECT_TRUE(AnnexFiles().empty());
    // Three deletes were started, but the cancelled one does not count.
    EXPECT_EQ(UpdateCount(dir), 2);
}

TEST_F(FolderCommands, DeleteFolderAndDeleteRoot) {
    AddAnnexRow(TopicKey("Bread"), "_1000001.TXT", "A.TXT", "First");
    AddKeyword(dir, TopicKey("Notes"), "Lunch");
    // The keyword row was written straight to the table, so the main window's list is brought into
    // line by hand.
    frm->lstKeyword->Add("Lunch");
    Select("Recipes");
    user.expectMessage("Confirm folder deletion:\r\n\r\nRecipes", mtConfirmation, {mbOK, mbCancel},
                       0)
        .answer(mrOk);
    frm->mnuSupprimerDossierClick(nullptr);
    EXPECT_EQ(Tree(), (std::vector<std::string>{"ROOT", "\tNotes", "\tEmpty", "\t\t< no topic >"}));
    EXPECT_EQ(Rows("FOLDER", {"FolderTitle"}), std::vector<std::string>{"Empty"});
    EXPECT_TRUE(AnnexFiles().empty());
    // "Lunch" is used by Notes, which lies outside Recipes, so it stays listed until ROOT is
    // deleted and the count drops to 0.
    EXPECT_EQ(frm->lstKeyword->Count(), 1);

    ConfirmDelFolder = false;
    Select("ROOT");
    frm->mnuSupprimerDossierClick(nullptr);
    user.verifyAllConsumed();
    // Deleting ROOT empties it but keeps the item itself, which then shows the placeholder like
    // any empty folder.
    EXPECT_EQ(Tree(), (std::vector<std::string>{"ROOT", "\t< no topic >"}));
    EXPECT_EQ(SelectedText(), "ROOT");
    EXPECT_EQ(frm->lstKeyword->Count(), 0);
    for (const char* table : {"FOLDER", "TOPIC", "KEYWORD", "ANNEX"})
        EXPECT_EQ(RowCount(dir, table), 0) << table;
    // The cache file must hold the same lines as the outline on screen after the delete.
    EXPECT_EQ(SplitLines(ReadFile(dir + "\\OUTLINE.VKO")), Tree());
}

TEST_F(FolderCommands, DeleteKeyRunsTheDeleteOfTheSelectedKindWithoutModifiers) {
    // A null question means that the key must do nothing: on the placeholder, or with Shift, Ctrl
    // or Alt held.
    const struct {
        const char* selected;
        TShiftState shift;
        const char* question;
    } cases[] = {
        {"Recipes", 0, "Confirm folder deletion:\r\n\r\nRecipes"},
        {"ROOT", 0, "Confirm folder deletion:\r\n\r\nROOT"},
        {"Soup", 0, "Confirm topic deletion:\r\n\r\nSoup"},
        {"< no topic >", 0, nullptr},
        {"Soup", ssShift, nullptr},
        {"Soup", ssCtrl, nullptr},
        {"Recipes", ssAlt, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.selected) + " " + std::to_string(c.shift));
        Select(c.selected);
        // Answered with Cancel so that nothing is deleted and the later cases find the same tree;
        // Soup alone is needed three times.
        if (c.question)
            user.expectMessage(c.question, mtConfirmation, {mbOK, mbCancel}, 0).answer(mrCancel);
        Word key = VK_DELETE;
        frm->OutlineKeyDown(frm->Outline, key, c.shift);
        // The handler takes the key by reference and must leave it as it was.
        EXPECT_EQ(key, VK_DELETE);
        user.verifyAllConsumed();
    }
    // A real key press reaches the handler too.
    Select("Bread");
    user.expectMessage("Confirm topic deletion:\r\n\r\nBread", mtConfirmation, {mbOK, mbCancel}, 0)
        .answer(mrOk);
    // Goes through the widget's own key event, whereas the loop above calls the handler directly.
    // This one is answered with OK, so Bread really goes, and Soup keeps Recipes from showing a
    // placeholder.
    QTest::keyClick(WidgetOf(frm->Outline), Qt::Key_Delete);
    user.verifyAllConsumed();
    EXPECT_EQ(Tree(), (std::vector<std::string>{"ROOT", "\tNotes", "\tRecipes", "\t\tSoup",
                                                "\tEmpty", "\t\t< no topic >"}));
}

TEST_F(FolderCommands, AddingIntoAFolderWithoutRowWritesTheRootsKey) {
    // Deleted after the database was opened, so Empty can still be selected although no row gives
    // its key any more.
    ASSERT_TRUE(DeleteRowBehind("FOLDER", "ixFolderTitle", "Empty"));
    Select("Empty");
    ScriptFolderTitle("Inner");
    frm->mnuAddFolderClick(nullptr);
    // Adding a folder selects the new one, so Empty has to be selected again or the topic would go
    // into Inner.
    Select("Empty");
    ScriptTopicDialog([](TfrmGestArticle& d) { d.txtItemTitle->SetText("Lost"); });
    frm->mnuCreerArticleClick(nullptr);
    user.verifyAllConsumed();
    EXPECT_EQ(Rows("FOLDER", {"FolderTitle", "FolderParent"}).back(), "Inner|0");
    EXPECT_EQ(TopicField("Lost", "TopicFolderKey"), "0");
    // The outline places both new items under Empty, where they were added, while their rows name
    // the root with key 0.
    EXPECT_EQ(Tree(),
              (std::vector<std::string>{"ROOT", "\tNotes", "\tRecipes", "\t\tSoup", "\t\tBread",
                                        "\tEmpty", "\t\tInner", "\t\t\t< no topic >", "\t\tLost"}));
}
