// Find topic using keyword: the prefix walk, the topic list, going to a topic, reopening.

#include "search_fixture.h"

#include "knowledge_base/helpcontext.h"
#include "knowledge_base/database/dblayer.h"
#include "knowledge_base/commands/navigation.h"
#include "knowledge_base/forms/rechercher.h"

#include "vcl/buttons.h"
#include "vcl/menus.h"
#include "vcl/outline.h"
#include "vcl/stdctrls.h"
#include "vcl/private/widgets.h"

#include <QListView>
#include <QTest>

namespace {

// Types into the edit as the user does (one change event a character).
void Type(TEdit& edit, const std::string& text) {
    // The edit is emptied first because the key clicks only add to what it holds. Typing "be"
    // therefore passes through "b" and then "be", and the selection a test sees belongs to the
    // last change. Latin-1 maps each byte to the character of the same code, so "\xC9" arrives as
    // one accented letter.
    edit.SetText("");
    QTest::keyClicks(WidgetOf(&edit), QString::fromLatin1(text.c_str()));
}

// A double click on a row, as the user makes it.
void DoubleClick(TListBox& list, int row) {
    // visualRect gives viewport coordinates, so the events go to the viewport and not to the view
    // itself. The row must exist, since a missing one yields an empty rectangle.
    QListView* view = ListViewOf(&list);
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, rect.center());
}

std::string SelectedKeyword(TfrmRechercher& d) {
    const int index = d.lstMotCle->ItemIndex();
    return index < 0 ? "<none>" : d.lstMotCle->Items()[index];
}

} // namespace

// The sample data gives each keyword its own situation: "Alpha" has one topic, "Beta" has two,
// "Gamma" is entered twice for the same topic, and "Orphan" points to a topic key without a row.
// Tests that need other keywords build a new database and point `dir` at it.
class KeywordSearch : public SearchTest {
protected:
    void SetUp() override {
        SearchTest::SetUp();
        const int32_t notes = AddTopic(dir, "Notes", 0, "Some notes");
        const int32_t recipes = AddFolder(dir, "Recipes", 0);
        const int32_t soup = AddTopic(dir, "Soup", recipes, "Hot water");
        const int32_t bread = AddTopic(dir, "Bread", recipes, "Flour");
        AddFolder(dir, "Empty", 0);
        AddKeyword(dir, notes, "Beta");
        AddKeyword(dir, soup, "Alpha");
        AddKeyword(dir, soup, "Beta");
        // The same row is added twice on purpose. The keyword list shows "Gamma" once, while its
        // topic list shows "Bread" twice.
        AddKeyword(dir, bread, "Gamma");
        AddKeyword(dir, bread, "Gamma");
        AddKeyword(dir, 999, "Orphan"); // its topic row is gone
        // The rows are written before reopening, so each test starts with an outline and keywords
        // that include them.
        Reopen();
    }

    // Opens the dialog, lets `act` work in it, then closes it with Cancel unless it closed.
    void InDialog(const std::function<void(TfrmRechercher&)>& act) {
        // The handler is registered before the dialog opens, because the modal call below returns
        // only once the dialog has closed. A result still at mrNone means `act` did not close it;
        // a test that ended with mrOk keeps that result.
        user.onModal<TfrmRechercher>([act](TfrmRechercher& d) {
            act(d);
            if (d.ModalResult() == mrNone) d.btnAnnuler->Click();
        });
        frm->mnuRechercherClick(nullptr);
        // Fails if the dialog never opened, so the checks inside `act` cannot be skipped
        // unnoticed.
        user.verifyAllConsumed();
    }
};

// The selected keyword is the first one that does not sort before the typed text. For "c", "Alpha"
// and "Beta" come before it, so "Gamma" is selected although it does not begin with "c".
TEST_F(KeywordSearch, TypedPrefixSelectsAKeywordAndItsTopicsAreListed) {
    const struct {
        const char* typed;
        const char* selected;
        std::vector<std::string> topics;
    } cases[] = {
        {"be", "Beta", {"Notes", "Soup"}},
        {"c", "Gamma", {"Bread", "Bread"}}, // the first keyword after the text; listed per row
        {"zz", "Orphan", {""}},             // after every keyword: the last one
        {"BE", "Beta", {"Notes", "Soup"}},  // case is ignored, the list's own spelling queried
        {"bet", "Beta", {"Notes", "Soup"}},
    };
    // Each case opens the dialog again with the previous text still in it, which is why Type has
    // to clear the edit.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        InDialog([&](TfrmRechercher& d) {
            Type(*d.txtMot, c.typed);
            EXPECT_EQ(SelectedKeyword(d), c.selected);
            EXPECT_TRUE(d.btnAfficher->Enabled());
            d.btnAfficher->Click();
            EXPECT_EQ(Entries(*d.lstListRubrique), c.topics);
            // Listing the topics selects none of them, and the button that goes to a topic needs a
            // selected row.
            EXPECT_FALSE(d.btnAtteindre->Enabled());
            EXPECT_EQ(d.txtMot->Text(), c.typed); // the typed text is not replaced
        });
    }
}

TEST_F(KeywordSearch, FirstOpeningStartsEmptyAndAnEmptiedEditKeepsTheSelection) {
    InDialog([](TfrmRechercher& d) {
        EXPECT_EQ(d.Caption(), "Find topic");
        EXPECT_EQ(d.HelpContext(), hcKeywordSearch);
        EXPECT_EQ(Entries(*d.lstMotCle),
                  (std::vector<std::string>{"Alpha", "Beta", "Gamma", "Orphan"}));
        EXPECT_EQ(d.txtMot->Text(), "");
        EXPECT_FALSE(d.btnAfficher->Enabled());
        EXPECT_FALSE(d.btnAtteindre->Enabled());
        // The first keyword is selected even though the edit is empty. The button that lists
        // topics follows the text, not this selection, so it stays disabled.
        EXPECT_EQ(SelectedKeyword(d), "Alpha");
        EXPECT_TRUE(d.txtMot->Focused());
        Type(*d.txtMot, "g");
        EXPECT_EQ(SelectedKeyword(d), "Gamma");
        d.txtMot->SetText("");
        // A walk on the empty text would have gone back to "Alpha", the first keyword; "Gamma"
        // shows that no walk took place.
        EXPECT_EQ(SelectedKeyword(d), "Gamma");
        EXPECT_FALSE(d.btnAfficher->Enabled());
    });
}

TEST_F(KeywordSearch, ClickingAKeywordCopiesItWithoutANewWalk) {
    // The list sorts "\xC9mile" after "Zebra" (by character code), while the system's
    // comparison puts "\xC9" with "E", before "Z": a walk on the clicked text would jump back
    // to "Zebra".
    CloseDatabase(*frm);
    // `dir` is replaced, so the rows added below and the reopening concern the new database.
    dir = NewDatabase("ACCENTS");
    const int32_t topic = AddTopic(dir, "Trip", 0, "");
    AddKeyword(dir, topic, "Zebra");
    AddKeyword(dir, topic, "\xC9mile");
    Reopen();
    InDialog([](TfrmRechercher& d) {
        // By character code "Z" is 0x5A and comes before 0xC9, which puts "Zebra" at index 0 and
        // the accented keyword at index 1.
        ASSERT_EQ(Entries(*d.lstMotCle), (std::vector<std::string>{"Zebra", "\xC9mile"}));
        Type(*d.txtMot, "\xC9mile");
        EXPECT_EQ(SelectedKeyword(d), "Zebra"); // the walk itself, for comparison
        // Setting the index only moves the selection; Click then runs the handler that copies the
        // keyword into the edit.
        d.lstMotCle->SetItemIndex(1);
        d.lstMotCle->Click();
        EXPECT_EQ(d.txtMot->Text(), "\xC9mile");
        EXPECT_EQ(SelectedKeyword(d), "\xC9mile");
        EXPECT_TRUE(d.btnAfficher->Enabled());
        EXPECT_FALSE(d.KeywordTextLock);
        DoubleClick(*d.lstMotCle, 1); // a double click lists at once
        EXPECT_EQ(Entries(*d.lstListRubrique), std::vector<std::string>{"Trip"});
    });
}

// InDialog closes the first dialog with Cancel, so the text is kept even when no topic was chosen.
TEST_F(KeywordSearch, ReopeningKeepsTheTextAndListsItsTopicsAtOnce) {
    InDialog([](TfrmRechercher& d) { Type(*d.txtMot, "ga"); });
    InDialog([](TfrmRechercher& d) {
        EXPECT_EQ(d.txtMot->Text(), "ga");
        EXPECT_EQ(SelectedKeyword(d), "Gamma");
        // The list is already filled here without a press on btnAfficher.
        EXPECT_EQ(Entries(*d.lstListRubrique), (std::vector<std::string>{"Bread", "Bread"}));
        EXPECT_TRUE(d.btnAfficher->Enabled());
        EXPECT_FALSE(d.btnAtteindre->Enabled());
        d.lstListRubrique->SetItemIndex(0);
        d.lstListRubrique->Click();
        EXPECT_TRUE(d.btnAtteindre->Enabled());
    });
    // Closing empties the lists; the text stays for the next opening.
    EXPECT_EQ(frmRechercher->lstMotCle->Items().Count(), 0);
    EXPECT_EQ(frmRechercher->lstListRubrique->Items().Count(), 0);
    EXPECT_EQ(frmRechercher->txtMot->Text(), "ga");
}

TEST_F(KeywordSearch, ViewTopicExpandsTheOutlineAndShowsTheTopic) {
    // "Bread" starts hidden inside a collapsed folder and the root is selected, so the expansion
    // and the new selection checked below must come from the dialog's command.
    frm->Outline->FullCollapse();
    Select("ROOT");
    InDialog([](TfrmRechercher& d) {
        Type(*d.txtMot, "gamma");
        d.btnAfficher->Click();
        // This is the second of two rows that both read "Bread", so the second entry of a repeated
        // keyword must lead to the topic as well.
        d.lstListRubrique->SetItemIndex(1);
        d.lstListRubrique->Click();
        d.btnAtteindre->Click();
        EXPECT_EQ(d.ModalResult(), mrOk);
    });
    EXPECT_EQ(SelectedText(), "Bread");
    EXPECT_EQ(frm->lblMemo->Caption(), "Bread");
    EXPECT_EQ(frm->Memo->Text(), "Flour");
    // Outline items count from 1. Every item is checked, not just those on the path to "Bread", so
    // the whole outline has to be expanded.
    for (int32_t i = 1; i <= frm->Outline->ItemCount(); ++i)
        EXPECT_TRUE(frm->Outline->Items(i).IsVisible()) << i;
}

TEST_F(KeywordSearch, AKeywordWithoutTopicListsAnEmptyLineThatLeadsToTheRoot) {
    // Starting away from the root makes the jump to it observable.
    Select("Soup");
    InDialog([](TfrmRechercher& d) {
        // "Orphan" is the first keyword not before "o", and its missing topic gives the single
        // empty line.
        Type(*d.txtMot, "o");
        d.btnAfficher->Click();
        ASSERT_EQ(Entries(*d.lstListRubrique), std::vector<std::string>{""});
        DoubleClick(*d.lstListRubrique, 0);
        EXPECT_EQ(d.ModalResult(), mrOk);
    });
    EXPECT_EQ(frm->Outline->SelectedItem(), 1);
    EXPECT_EQ(frm->lblMemo->Caption(), "ROOT");
}

// The test goes as far as a selected topic row and stops there, leaving InDialog to press Cancel.
// Selecting a row must not move the outline by itself.
TEST_F(KeywordSearch, CancelLeavesTheSelection) {
    Select("Soup");
    InDialog([](TfrmRechercher& d) {
        Type(*d.txtMot, "gamma");
        d.btnAfficher->Click();
        d.lstListRubrique->SetItemIndex(0);
        d.lstListRubrique->Click();
    });
    EXPECT_EQ(SelectedText(), "Soup");
}

TEST_F(KeywordSearch, ADatabaseWithoutKeywordsOffersOnlyCancel) {
    // Leaves "be" as the kept text, so the empty edit checked below shows that it is dropped when
    // the database has no keywords.
    InDialog([](TfrmRechercher& d) { Type(*d.txtMot, "be"); });
    CloseDatabase(*frm);
    dir = NewDatabase("EMPTY");
    AddTopic(dir, "Lonely", 0, "No keyword");
    Reopen();
    InDialog([](TfrmRechercher& d) {
        EXPECT_EQ(Entries(*d.lstMotCle), std::vector<std::string>{" <no keyword defined>"});
        EXPECT_FALSE(d.lstMotCle->Enabled());
        EXPECT_FALSE(d.txtMot->Enabled());
        EXPECT_EQ(d.txtMot->Text(), "");
        EXPECT_FALSE(d.btnAfficher->Enabled());
        EXPECT_FALSE(d.btnAtteindre->Enabled());
        // With the edit and the list disabled, the focus goes to the Cancel button instead of the
        // edit.
        EXPECT_TRUE(d.btnAnnuler->Focused());
    });
}

TEST_F(KeywordSearch, TheMenuItemAndTheToolButtonOpenTheDialog) {
    for (TControl* source : std::initializer_list<TControl*>{frm->btnChercher}) {
        user.onModal<TfrmRechercher>([](TfrmRechercher& d) { d.btnAnnuler->Click(); });
        // Click on the control goes through its connected event, whereas InDialog calls the
        // handler directly. This test is therefore the one that checks the wiring.
        source->Click();
    }
    user.onModal<TfrmRechercher>([](TfrmRechercher& d) { d.btnAnnuler->Click(); });
    frm->mnuRechercher->Click();
    user.verifyAllConsumed();
    EXPECT_EQ(frm->mnuRechercher->ShortCut(), ShortCut('K', ssCtrl));
}
