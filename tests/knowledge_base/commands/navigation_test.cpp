/*
 * Drives the main window's outline through its click handlers and checks what the right pane, the
 * navigation buttons and the folders do in answer. Each test starts from a small database whose
 * rows are written before it is opened, since opening is what builds the tree. Selecting an item
 * shows its row in the pane. Tests that need an item without a row add it straight to the outline,
 * and one test changes a row through a table of its own, so that outline and database disagree on
 * purpose.
 */
#include "database_fixture.h"

#include "knowledge_base/database/dblayer.h"
#include "knowledge_base/commands/navigation.h"
#include "knowledge_base/globals.h"

#include "dbe/dbtables.h"
#include "vcl/buttons.h"
#include "vcl/extctrls.h"
#include "vcl/outline.h"
#include "vcl/stdctrls.h"
#include "vcl/private/widgets.h"

#include <QImage>

class NavigationTest : public DatabaseTest {
protected:
    // ROOT, Notes (annex), Recipes [Bread, Cakes [Tart]], Travel [< no topic >], Gone
    void SetUp() override {
        DatabaseTest::SetUp();
        dir = NewDatabase();
        // The returned numbers serve as parents for the rows below, and 0 puts a row directly
        // under ROOT. Rows go in unsorted, Bread after Tart and Notes last, yet the tree lists
        // titles in alphabetical order.
        int32_t recipes = AddFolder(dir, "Recipes", 0);
        AddFolder(dir, "Travel", 0);
        int32_t cakes = AddFolder(dir, "Cakes", recipes);
        AddTopic(dir, "Tart", cakes, "Apples");
        AddTopic(dir, "Bread", recipes, "Flour\r\nWater");
        AddTopic(dir, "Notes", 0, "Some notes", true);
        Open(dir);
    }

    void SelectIndex(int32_t index) { frm->Outline->SetSelectedItem(index); }
    int32_t Selected() { return frm->Outline->SelectedItem(); }
    // Every line comes back with a line end, so a stored "Rye" reads "Rye\r\n" while an empty memo
    // stays "".
    std::string MemoText() { return frm->Memo->Lines().Text(); }

    std::string dir;
};

TEST_F(NavigationTest, RightPaneFollowsTheKindOfTheSelectedItem) {
    // A topic row that has gone since the tree was saved.
    frm->Outline->AddChild(1, "Gone");
    // The placeholder is neither folder nor topic: it gets the topic picture and colour, but no
    // button. Gone still counts as a topic, only with an empty memo.
    struct Case {
        const char* title;
        bool folderPicture;
        TColor colour;
        std::string memo;
        bool annex, addFolder, topicButtons;
    } cases[] = {
        {"ROOT", true, clMaroon, "", false, true, false},
        {"Recipes", true, clMaroon, "", false, true, false},
        {"< no topic >", false, clNavy, "", false, false, false},
        {"Bread", false, clNavy, "Flour\r\nWater\r\n", false, false, true},
        {"Notes", false, clNavy, "Some notes\r\n", true, false, true},
        {"Gone", false, clNavy, "", false, false, true},
    };
    // The order matters: Gone follows Notes, so the memo and the enabled annex button left by
    // Notes must be cleared even though Gone has no row.
    for (const Case& c : cases) {
        Select(c.title);
        EXPECT_EQ(frm->lblMemo->Caption(), c.title);
        EXPECT_EQ(frm->lblMemo->Font().Color(), c.colour) << c.title;
        EXPECT_EQ(MemoText(), c.memo) << c.title;
        EXPECT_EQ(frm->btnAnnexe->Enabled(), c.annex) << c.title;
        EXPECT_EQ(frm->btnCreerDossier->Enabled(), c.addFolder) << c.title;
        for (TSpeedButton* b : {frm->btnSelectAll, frm->btnCopier, frm->btnEdit})
            EXPECT_EQ(b->Enabled(), c.topicButtons) << c.title;
        const TPicture& expected =
            c.folderPicture ? frm->picDossier->Picture() : frm->picArticle->Picture();
        EXPECT_EQ(ImageOf(frm->picType->Picture().Bitmap()), ImageOf(expected.Bitmap()))
            << c.title;
    }
    EXPECT_FALSE(frm->DataSourceTopic->Enabled());
    EXPECT_EQ(frm->tbTopic->IndexName(), "");
}

TEST_F(NavigationTest, SameItemIsNotReadAgainUntilAnotherWasShown) {
    Select("Bread");
    {
        // A second table on the same file changes the row without the form taking part. The block
        // ends its life before the outline is clicked again.
        TTable topics(nullptr);
        topics.SetDatabaseName(dir);
        topics.SetTableName("TOPIC");
        topics.Open();
        // FindKey searches the key of the current index, so the title index has to be set first.
        topics.SetIndexName("ixTopicTitle");
        ASSERT_TRUE(topics.FindKey({std::string("Bread")}));
        topics.Edit();
        topics.FieldByName("TopicMemo").SetAsString("Rye");
        topics.Post();
    }
    // Bread is still the item shown, so this click keeps the old text. Only the detour over Notes
    // below makes the row be read again.
    frm->OutlineClick(frm->Outline);
    EXPECT_EQ(MemoText(), "Flour\r\nWater\r\n");
    Select("Notes");
    Select("Bread");
    EXPECT_EQ(MemoText(), "Rye\r\n");
}

TEST_F(NavigationTest, ButtonsAtBothEnds) {
    SelectIndex(1);
    EXPECT_FALSE(frm->btnFirst->Enabled());
    EXPECT_FALSE(frm->btnPrevious->Enabled());
    EXPECT_FALSE(frm->btnDossierParent->Enabled());
    EXPECT_TRUE(frm->btnNext->Enabled());
    // Called directly, the handler runs although its button is disabled, so it must itself stay
    // put at the first item.
    frm->btnPreviousClick(nullptr);
    EXPECT_EQ(Selected(), 1);
    frm->btnDossierParentClick(nullptr);
    EXPECT_EQ(Selected(), 1);

    frm->btnLastClick(nullptr);
    // Items count from 1 and include those in closed folders, so the count is also the last index,
    // 8 in this tree.
    int32_t last = frm->Outline->ItemCount();
    EXPECT_EQ(Selected(), last);
    EXPECT_FALSE(frm->btnNext->Enabled());
    EXPECT_FALSE(frm->btnLast->Enabled());
    EXPECT_TRUE(frm->btnFirst->Enabled());
    frm->btnNextClick(nullptr);
    EXPECT_EQ(Selected(), last);
    frm->btnFirstClick(nullptr);
    EXPECT_EQ(Selected(), 1);
}

TEST_F(NavigationTest, StepsWalkThePreOrderAndOpenCollapsedFolders) {
    // ROOT, Notes, Recipes, Bread, Cakes, Tart, Travel, < no topic >
    int32_t cakes = FindOutlineItem(*frm, "Cakes"), recipes = FindOutlineItem(*frm, "Recipes");
    frm->Outline->Items(recipes).Collapse();
    SelectIndex(recipes);
    frm->btnNextClick(nullptr); // onto Bread, hidden: only Recipes opens
    EXPECT_EQ(SelectedText(), "Bread");
    EXPECT_TRUE(frm->Outline->Items(recipes).Expanded());
    EXPECT_FALSE(frm->Outline->Items(cakes).Expanded());

    SelectIndex(cakes + 2);         // Travel
    frm->btnPreviousClick(nullptr); // onto Tart inside the closed Cakes: everything opens
    EXPECT_EQ(SelectedText(), "Tart");
    EXPECT_TRUE(frm->Outline->Items(cakes).Expanded());

    frm->btnDossierParentClick(nullptr);
    EXPECT_EQ(SelectedText(), "Cakes");
    frm->btnDossierParentClick(nullptr);
    EXPECT_EQ(SelectedText(), "Recipes");

    frm->mnuReduireClick(nullptr);
    EXPECT_EQ(Selected(), 1);
    EXPECT_FALSE(frm->Outline->Items(1).Expanded());
    frm->btnLastClick(nullptr);
    EXPECT_EQ(SelectedText(), "< no topic >");
    EXPECT_TRUE(frm->Outline->Items(FindOutlineItem(*frm, "Travel")).Expanded());
}

// Cakes holds only Tart and Travel only its placeholder, so both stay closed. Recipes contains a
// folder and opens, which brings its own topic Bread into view as well.
TEST_F(NavigationTest, ExpandFoldersHidesOnlyTheTopicsOfInnermostFolders) {
    frm->btnDevelopperDossierClick(nullptr);
    auto expanded = [&](const char* title) {
        return frm->Outline->Items(FindOutlineItem(*frm, title)).Expanded();
    };
    EXPECT_TRUE(expanded("ROOT"));
    EXPECT_TRUE(expanded("Recipes"));
    EXPECT_FALSE(expanded("Cakes"));
    EXPECT_FALSE(expanded("Travel"));
    EXPECT_EQ(Selected(), 1);

    frm->mnuDevelopperToutClick(nullptr);
    EXPECT_TRUE(expanded("Cakes"));
    EXPECT_EQ(Selected(), 1);
}

// With no folder below it, ROOT is itself the innermost folder, so the same rule closes it.
TEST_F(NavigationTest, ExpandFoldersOnATreeWithoutFoldersClosesTheRoot) {
    CloseDatabase(*frm);
    std::string flat = NewDatabase("FLAT");
    AddTopic(flat, "Only", 0);
    Open(flat);
    frm->btnDevelopperDossierClick(nullptr);
    EXPECT_FALSE(frm->Outline->Items(1).Expanded());
}

// A title that is not found gives ROOT, so a caller cannot tell a miss from a hit on ROOT by the
// index alone. The added item has no row: the lookup goes by the outline.
TEST_F(NavigationTest, FindOutlineItemFoldsOnlyAToZ) {
    frm->Outline->AddChild(1, "\xc9t\xe9"); // "Été"
    struct Case {
        const char* title;
        const char* found;
    } cases[] = {
        {"bread", "Bread"},         {"BREAD", "Bread"},
        {"\xc9T\xe9", "\xc9t\xe9"}, // t folds; the accented letters match as written
        {"\xe9t\xe9", "ROOT"},      // a lower-case accented letter does not match
        {"Nothing", "ROOT"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frm->Outline->Items(FindOutlineItem(*frm, c.title)).Text(), c.found) << c.title;
}
