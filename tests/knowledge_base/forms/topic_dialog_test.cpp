// The topic dialog: both modes, the parallel lists and their removal lists, the annex
// descriptors, the text window, opening annex files and the OK checks.

#include "editing_fixture.h"

#include "knowledge_base/helpcontext.h"
#include "knowledge_base/forms/addannexe.h"
#include "knowledge_base/forms/addkeyword.h"
#include "knowledge_base/forms/gestart.h"
#include "knowledge_base/forms/modannexe.h"
#include "knowledge_base/forms/textedit.h"
#include "knowledge_base/globals.h"

#include "components/helpers.h"
#include "components/tablist.h"

#include "dbe/db.h"
#include "dbe/dbtables.h"
#include "string_lists.h"
#include "vcl/buttons.h"
#include "vcl/outline.h"
#include "vcl/stdctrls.h"
#include "vcl/tabnotbk.h"
#include "vcl/private/widgets.h"

#include <QApplication>
#include <QListView>
#include <QTest>

namespace {

// Builds the fixed-width text expected for one annex: 12 characters of internal name, 2 marks,
// then 100 for the source. For "_2000002.TXT", "10" and "PHOTO.TXT" the marks are at positions 12
// and 13, the source starts at 14 and blanks fill up to 114. The first mark is '1' for an annex
// loaded from the database and '0' for one added in the dialog; the second turns to '1' when the
// title is changed.
std::string Descriptor(const std::string& internal, const char* marks, const std::string& source) {
    std::string d = internal;
    // Pads a short name and would cut a longer one; an empty name, as a new annex has, becomes 12
    // blanks.
    d.resize(12, ' ');
    d += marks;
    d += source.substr(0, 100);
    d.resize(114, ' ');
    return d;
}

} // namespace

class TopicDialog : public EditingTest {
protected:
    void SetUp() override {
        // The base set-up and the sample database come first, since the key lookup and the added
        // rows need an open database that contains "Soup".
        EditingTest::SetUp();
        OpenSample();
        const int32_t soup = TopicKey("Soup");
        // Added in the opposite order to the one the dialog shows. "hot" is expected before
        // "Lunch", so the list is sorted without regard to case; by character code 'L' (76) would
        // come before 'h' (104).
        AddKeyword(dir, soup, "Lunch");
        AddKeyword(dir, soup, "hot");
        AddAnnexRow(soup, "_1000001.ZZZ", "RECIPE.ZZZ", "The recipe");
        AddAnnexRow(soup, "_2000002.TXT", "PHOTO.TXT", "A photo");
    }

    // Shows the dialog for the title with `act` as the user; the dialog is cancelled after.
    void Show(const std::string& title, const std::function<void(TfrmGestArticle&)>& act) {
        // Set before the dialog opens, because the title decides between the add and modify modes.
        frmGestArticle->txtItemTitle->SetText(title);
        user.onModal<TfrmGestArticle>([act](TfrmGestArticle& d) {
            act(d);
            // An action that already ended the dialog, as OK does, keeps its result; otherwise
            // Cancel is pressed so that ShowModal returns.
            if (d.ModalResult() == mrNone) d.btnAnnuler->Click();
        });
        frmGestArticle->ShowModal();
        user.verifyAllConsumed();
    }
};

TEST_F(TopicDialog, ModifyModeLoadsTextKeywordsAndAnnexesInParallelLists) {
    Select("Soup");
    Show("Soup", [&](TfrmGestArticle& d) {
        // 1 is modify mode, chosen because the title is not blank; 0 is add mode.
        EXPECT_EQ(TopicEditMode, 1);
        EXPECT_EQ(d.lblFolderParent->Caption(), "Recipes");
        EXPECT_EQ(d.MemoItem->Text(), "Hot water");
        EXPECT_EQ(LinesOf(d.lstCurKeyword->Items()), (std::vector<std::string>{"hot", "Lunch"}));
        // Runs parallel to the keyword list: "1" marks a keyword loaded from the database, "0" one
        // added in this dialog.
        EXPECT_EQ(LinesOf(*d.lstTypeKeyWord), (std::vector<std::string>{"1", "1"}));
        EXPECT_EQ(LinesOf(d.lstAnnexe->Items()),
                  (std::vector<std::string>{"PHOTO.TXT\tA photo", "RECIPE.ZZZ\tThe recipe"}));
        EXPECT_EQ(LinesOf(*d.lstAnnexeDescript),
                  (std::vector<std::string>{Descriptor("_2000002.TXT", "10", "PHOTO.TXT"),
                                            Descriptor("_1000001.ZZZ", "10", "RECIPE.ZZZ")}));
        EXPECT_EQ(d.lstAnnexe->TabPercentages(), "30");
        // These buttons act on a selected entry, and nothing is selected when the dialog opens.
        for (TButton* b : {d.btnDelKeyword, d.btnModAnnexe, d.btnDelAnnexe, d.btnExecAnnexe})
            EXPECT_FALSE(b->Enabled()) << b->Name();
        EXPECT_EQ(d.txtItemTitle->SelText(), "Soup");
        EXPECT_EQ(d.TabbedNotebook->PageIndex(), 0);
        EXPECT_EQ(LinesOf(d.TabbedNotebook->Pages()),
                  (std::vector<std::string>{"&Topic", "&Annex", "&Keyword"}));
    });
    // Nothing left behind: index, memo link and queries as before.
    EXPECT_EQ(frm->tbTopic->IndexName(), "");
    EXPECT_FALSE(frm->DataSourceTopic->Enabled());
    EXPECT_FALSE(frm->QueryKW->Active());
    EXPECT_FALSE(frm->QueryAnnexe->Active());
}

TEST_F(TopicDialog, ModeAndParentFolderFollowTitleAndSelection) {
    // A title of blanks counts as empty and gives add mode. The parent is the selected folder
    // itself, or the folder holding the selected topic: "Bread" gives "Recipes", and the "< no
    // topic >" entry gives "Empty".
    const struct {
        const char* selected;
        const char* title;
        int mode;
        const char* parent;
    } cases[] = {
        {"ROOT", "", 0, "ROOT"},           {"Recipes", "   ", 0, "Recipes"},
        {"Bread", "", 0, "Recipes"},       {"< no topic >", "", 0, "Empty"},
        {"Notes", "  Ghost  ", 1, "ROOT"}, // a title without a row: modify mode, nothing loaded
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected);
        Select(c.selected);
        Show(c.title, [&](TfrmGestArticle& d) {
            EXPECT_EQ(TopicEditMode, c.mode);
            EXPECT_EQ(d.lblFolderParent->Caption(), c.parent);
            EXPECT_EQ(d.txtItemTitle->Text(), TrimBlanks(c.title));
            EXPECT_EQ(d.MemoItem->Lines().Count(), 0);
            // Counts cannot be negative, so a sum of 0 means that both lists are empty.
            EXPECT_EQ(d.lstCurKeyword->Items().Count() + d.lstAnnexe->Items().Count(), 0);
            EXPECT_FALSE(d.btnDelAnnexe->Enabled());
            EXPECT_TRUE(d.btnAddAnnexe->Enabled());
        });
    }
}

TEST_F(TopicDialog, KeywordsAddedAndRemovedKeepListsParallel) {
    Select("Soup");
    Show("Soup", [&](TfrmGestArticle& d) {
        // Queues the answer to the keyword dialog before the Add button opens it; the blanks
        // around the word must be gone in the list.
        ScriptKeyword("  Winter ");
        d.btnAddKeyword->Click();
        EXPECT_EQ(LinesOf(d.lstCurKeyword->Items()),
                  (std::vector<std::string>{"hot", "Lunch", "Winter"}));
        EXPECT_EQ(LinesOf(*d.lstTypeKeyWord), (std::vector<std::string>{"1", "1", "0"}));
        EXPECT_EQ(d.lstCurKeyword->ItemIndex(), 2);
        EXPECT_TRUE(d.btnDelKeyword->Enabled());

        d.btnDelKeyword->Click(); // the last of three: the new last is selected
        // Row 2 was removed from three, so the selection moves back to row 1, not to -1.
        EXPECT_EQ(d.lstCurKeyword->ItemIndex(), 1);
        EXPECT_EQ(d.lstKWfromDB->Count(), 0); // a new keyword leaves no trace
        // Row 0 is "hot", a keyword from the database, so its removal has to be remembered for
        // saving. "Lunch" then moves up into row 0 and becomes the selection.
        d.lstCurKeyword->SetItemIndex(0);
        d.btnDelKeyword->Click(); // saved "hot"
        EXPECT_EQ(LinesOf(*d.lstKWfromDB), std::vector<std::string>{"hot"});
        EXPECT_EQ(d.lstCurKeyword->ItemIndex(), 0);

        ScriptKeyword("hot"); // added again: a new entry, the removal stays recorded once
        d.btnAddKeyword->Click();
        EXPECT_EQ(LinesOf(d.lstCurKeyword->Items()), (std::vector<std::string>{"hot", "Lunch"}));
        // The new "hot" goes back to its sorted place at row 0, and its "0" must be inserted at
        // the same row. Appended at the end, it would mark "Lunch" as new and "hot" as saved.
        EXPECT_EQ(LinesOf(*d.lstTypeKeyWord), (std::vector<std::string>{"0", "1"}));
        EXPECT_EQ(LinesOf(*d.lstKWfromDB), std::vector<std::string>{"hot"});

        user.onModal<TfrmAddKeyword>([](TfrmAddKeyword& k) { k.btnAnnuler->Click(); });
        d.btnAddKeyword->Click();
        // Cancelling the keyword dialog leaves both the list and the selection as they were.
        EXPECT_EQ(d.lstCurKeyword->Items().Count(), 2);
        EXPECT_EQ(d.lstCurKeyword->ItemIndex(), 0);

        // This click removes the "hot" added just now, which records nothing; the next removes the
        // saved "Lunch", which is recorded. The removal list therefore ends as "hot", "Lunch" with
        // no second "hot".
        d.btnDelKeyword->Click();
        d.btnDelKeyword->Click(); // the only one left
        EXPECT_EQ(d.lstCurKeyword->ItemIndex(), -1);
        EXPECT_FALSE(d.btnDelKeyword->Enabled());
        EXPECT_EQ(LinesOf(*d.lstKWfromDB), (std::vector<std::string>{"hot", "Lunch"}));
    });
}

TEST_F(TopicDialog, AnnexesAddedRetitledAndRemoved) {
    // The directory has 3 + 60 + 1 + 50 = 114 characters and the full path 122, so it cannot fit
    // into the descriptor's 100 characters for the source.
    const std::string longDir = "C:\\" + std::string(60, 'D') + "\\" + std::string(50, 'E');
    const std::string longPath = longDir + "\\NEW.TXT";
    MakeFile(longPath, "new");
    Select("Soup");
    Show("Soup", [&](TfrmGestArticle& d) {
        ScriptAnnex("New one", longPath);
        d.btnAddAnnexe->Click();
        // "NEW.TXT" sorts before "PHOTO.TXT" and takes row 0, so the entries in all the parallel
        // lists move down by one.
        EXPECT_EQ(LinesOf(d.lstAnnexe->Items())[0], "NEW.TXT\tNew one");
        EXPECT_EQ(d.lstAnnexe->ItemIndex(), 0);
        // The blank name and "00" mark an annex that has not been stored yet; its path is cut to
        // 100 characters here.
        EXPECT_EQ(d.lstAnnexeDescript->Strings(0), Descriptor("", "00", longPath));
        EXPECT_EQ(d.AnnexSourcePath(0), longPath); // kept whole beyond the 100 characters
        EXPECT_EQ(d.AnnexSourcePath(1), "PHOTO.TXT");

        // Retitling: the same title changes nothing, another letter case counts.
        d.lstAnnexe->SetItemIndex(2);
        user.onModal<TfrmModAnnexe>([](TfrmModAnnexe& m) {
            EXPECT_EQ(m.txtAnnexTitle->Text(), "The recipe");
            m.btnOK->Click();
        });
        d.btnModAnnexe->Click();
        // Position 13 is the second mark, after 12 name characters and the first mark; confirming
        // an unchanged title must leave it '0'.
        EXPECT_EQ(d.lstAnnexeDescript->Strings(2)[13], '0');
        user.onModal<TfrmModAnnexe>([](TfrmModAnnexe& m) {
            m.txtAnnexTitle->SetText("THE RECIPE");
            m.btnOK->Click();
        });
        d.btnModAnnexe->Click();
        EXPECT_EQ(d.lstAnnexe->Items()[2], "RECIPE.ZZZ\tTHE RECIPE");
        EXPECT_EQ(d.lstAnnexeDescript->Strings(2), Descriptor("_1000001.ZZZ", "11", "RECIPE.ZZZ"));
        EXPECT_EQ(d.lstAnnexe->ItemIndex(), 2);
        user.onModal<TfrmModAnnexe>([](TfrmModAnnexe& m) { m.btnAnnuler->Click(); });
        d.btnModAnnexe->Click();
        EXPECT_EQ(d.lstAnnexe->Items()[2], "RECIPE.ZZZ\tTHE RECIPE");

        d.btnDelAnnexe->Click(); // the retitled saved one: its whole descriptor is recorded
        ASSERT_EQ(d.lstDelAnnexe->Count(), 1);
        EXPECT_EQ(d.lstDelAnnexe->Strings(0), Descriptor("_1000001.ZZZ", "11", "RECIPE.ZZZ"));
        // The removed annex was the last of three, so the row before it is selected.
        EXPECT_EQ(d.lstAnnexe->ItemIndex(), 1);
        d.lstAnnexe->SetItemIndex(0);
        d.btnDelAnnexe->Click(); // the new one leaves no trace
        EXPECT_EQ(d.lstDelAnnexe->Count(), 1);
        EXPECT_EQ(LinesOf(d.lstAnnexe->Items()), std::vector<std::string>{"PHOTO.TXT\tA photo"});
        EXPECT_EQ(d.lstAnnexeDescript->Count(), 1);
        // The list of source paths has to shrink with the other two, or later rows would get
        // another annex's path.
        EXPECT_EQ(d.lstAnnexeSource->Count(), 1);
    });
}

TEST_F(TopicDialog, ExecuteOpensTheSourceOfANewAnnexAndTheStoredFileOfASavedOne) {
    // No program is known for the .ZZZ type, so each attempt ends in an error message that names
    // the path, and that shows which file was chosen.
    MakeFile("C:\\SRC\\DRAFT.ZZZ", "draft");
    Select("Soup");
    Show("Soup", [&](TfrmGestArticle& d) {
        // Calls the handler directly, because the button is disabled while nothing is selected.
        d.btnExecAnnexeClick(nullptr); // nothing selected: nothing happens
        d.lstAnnexe->SetItemIndex(1);
        // Runs the list's click handling for row 1, "RECIPE.ZZZ", before the Execute button is
        // pressed.
        d.lstAnnexe->Click();
        // A saved annex is opened from the annex directory under its internal name, not under its
        // original one.
        user.expectMessage(UpperCase(AnnexDir) + "_1000001.ZZZ\r\n\r\nFile type unknown.", mtError,
                           {mbOK, mbHelp}, hcUnknownType)
            .answer(mrOk);
        d.btnExecAnnexe->Click();
        ScriptAnnex("Draft", "C:\\SRC\\DRAFT.ZZZ");
        d.btnAddAnnexe->Click();
        // The new annex has no stored copy yet, so the message must name the source path.
        user.expectMessage("C:\\SRC\\DRAFT.ZZZ\r\n\r\nFile type unknown.", mtError, {mbOK, mbHelp},
                           hcUnknownType)
            .answer(mrOk);
        // A double click does the same as the Execute button; it acts on the new annex because
        // adding an entry also selects it.
        d.lstAnnexe->DblClick();
    });
}

TEST_F(TopicDialog, TextWindowCopiesBackOnlyOnOk) {
    Select("Soup");
    Show("Soup", [&](TfrmGestArticle& d) {
        // Cancel goes first: it must leave "Hot water" in the dialog, so the second round starts
        // from the same text.
        for (bool ok : {false, true}) {
            user.onModal<TtextEdit>([ok](TtextEdit& t) {
                EXPECT_EQ(t.Caption(), "Topic text");
                EXPECT_FALSE(t.ReadOnlyView);
                EXPECT_EQ(t.Memo->Text(), "Hot water");
                t.Memo->SetText("Cold water");
                (ok ? t.btnOK : t.btnAnnuler)->Click();
            });
            d.btnEditerMemo->Click();
            EXPECT_EQ(d.MemoItem->Text(), ok ? "Cold water" : "Hot water");
            if (!ok) continue;
        }
    });
}

TEST_F(TopicDialog, OkChecksTheTitle) {
    // What OK is expected to do with a title: an empty text means that it is accepted, and
    // `selected` tells whether the refused title ends up selected for retyping.
    struct Refusal {
        const char* text;
        TMsgDlgButtons buttons;
        int help;
        bool selected;
    };
    const Refusal none{"", {}, 0, false};
    const Refusal mandatory{"Topic title is mandatory.", {mbOK}, 0, false};
    const Refusal invalid{"Invalid title.", {mbOK, mbHelp}, hcInvalidTitle, true};
    const Refusal exists{"Topic already exists.", {mbOK}, 0, true};
    // The cases hold the addresses of the refusals above, so those must live until the loop ends.
    // Titles are compared without regard to case: "bread" is refused because "Bread" exists, while
    // "Soup" to "SOUP" is accepted as the topic's own title. A folder's title does not block a
    // topic.
    const auto cases = TitleChecks<Refusal>(none, mandatory, invalid, {
        {"", " Recipes ", &none}, // a folder's title
        {"", "bread", &exists},
        {"Soup", "SOUP", &none},
        {"Soup", "notes", &exists},
        {"Soup", "Porridge", &none},
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.original) + " -> " + c.typed);
        // An empty original title means add mode, which only needs a folder to be selected.
        Select(*c.original ? c.original : "Recipes");
        bool closed = false;
        Show(c.original, [&](TfrmGestArticle& d) {
            // Starts on the last page, so that a refusal has to bring back page 0, where the title
            // is.
            d.TabbedNotebook->SetPageIndex(2);
            d.txtItemTitle->SetText(c.typed);
            // The expected message must be queued before OK is clicked, because the click shows it
            // and waits for the answer.
            if (*c.refusal->text)
                user.expectMessage(c.refusal->text, mtError, c.refusal->buttons, c.refusal->help)
                    .answer(mrOk);
            d.btnOK->Click();
            closed = d.ModalResult() == mrOk;
            EXPECT_EQ(d.txtItemTitle->Text(), TrimBlanks(c.typed));
            if (closed) return;
            EXPECT_EQ(d.TabbedNotebook->PageIndex(), 0);
            // The complaint about a missing title selects nothing, as there is no text to select.
            EXPECT_EQ(d.txtItemTitle->SelText(), c.refusal->selected ? TrimBlanks(c.typed) : "");
        });
        EXPECT_EQ(closed, !*c.refusal->text);
    }
}

// The keyword and annex lists under a real mouse and keyboard: their buttons follow the
// selection from the first press, and taking the focus selects nothing.
namespace {

// Clicks the middle of a row as the view draws it, so the row's page has to be the visible one;
// ShowPage takes care of that.
void PressRow(TListBox& list, int row) {
    const QRect r = ListViewOf(&list)->visualRect(ListViewOf(&list)->model()->index(row, 0));
    QTest::mouseClick(ListViewOf(&list)->viewport(), Qt::LeftButton, {}, r.center());
}

// Describes one list and the buttons that depend on it. The getters take the dialog as an
// argument, so the table can be a constant that holds no pointers into the form.
struct ListCase {
    const char* name;
    int page;
    TListBox* (*list)(TfrmGestArticle&);
    std::vector<TButton*> (*buttons)(TfrmGestArticle&);
};

// Page 1 holds the annexes and page 2 the keywords. The annex getter spells out TListBox* because
// a lambda converts to a function pointer only when the return type matches exactly.
const ListCase kLists[] = {
    {"keywords", 2, [](TfrmGestArticle& d) { return d.lstCurKeyword; },
     [](TfrmGestArticle& d) { return std::vector<TButton*>{d.btnDelKeyword}; }},
    {"annexes", 1, [](TfrmGestArticle& d) -> TListBox* { return d.lstAnnexe; },
     [](TfrmGestArticle& d) {
         return std::vector<TButton*>{d.btnModAnnexe, d.btnDelAnnexe, d.btnExecAnnexe};
     }},
};

void ShowPage(TfrmGestArticle& d, int page) {
    d.TabbedNotebook->SetPageIndex(page);
    // Lets the new page be shown and laid out before a test asks for row positions or sends
    // clicks.
    QApplication::processEvents();
}

} // namespace

TEST_F(TopicDialog, FocusSelectsNothingAndTheFirstPressEnablesTheButtons) {
    Select("Soup");
    for (const ListCase& c : kLists) {
        SCOPED_TRACE(c.name);
        Show("Soup", [&](TfrmGestArticle& d) {
            ShowPage(d, c.page);
            TListBox& list = *c.list(d);
            auto expectButtons = [&](bool enabled) {
                for (TButton* b : c.buttons(d))
                    EXPECT_EQ(b->Enabled(), enabled) << b->Name();
            };
            ListViewOf(&list)->setFocus(Qt::TabFocusReason);
            EXPECT_EQ(list.ItemIndex(), -1);
            expectButtons(false);
            PressRow(list, 1);
            EXPECT_EQ(list.ItemIndex(), 1);
            expectButtons(true);
            // Moving by keyboard from row 1 to row 0 changes the selection but must not disable
            // the buttons in between.
            QTest::keyClick(ListViewOf(&list), Qt::Key_Up);
            EXPECT_EQ(list.ItemIndex(), 0);
            expectButtons(true);
        });
        // Opened anew, so nothing is selected and Home alone has to make the first selection and
        // enable the buttons.
        Show("Soup", [&](TfrmGestArticle& d) {
            ShowPage(d, c.page);
            TListBox& list = *c.list(d);
            ListViewOf(&list)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(ListViewOf(&list), Qt::Key_Home);
            EXPECT_EQ(list.ItemIndex(), 0);
            for (TButton* b : c.buttons(d))
                EXPECT_TRUE(b->Enabled()) << b->Name();
        });
    }
}

// A mouse user deletes a saved keyword and an annex: a press on the entry, one on Delete.
TEST_F(TopicDialog, PressOnAnEntryThenOnDeleteRemovesIt) {
    Select("Soup");
    Show("Soup", [&](TfrmGestArticle& d) {
        ShowPage(d, 2);
        PressRow(*d.lstCurKeyword, 1); // "Lunch", after "hot"
        // A real mouse press on the widget does nothing while the button is disabled, so it also
        // proves that selecting the row enabled it.
        QTest::mouseClick(WidgetOf(d.btnDelKeyword), Qt::LeftButton);
        EXPECT_EQ(LinesOf(d.lstCurKeyword->Items()), std::vector<std::string>{"hot"});
        EXPECT_EQ(LinesOf(*d.lstKWfromDB), std::vector<std::string>{"Lunch"});
    });
    // The first dialog was cancelled, so nothing was saved and this one loads the original
    // keywords and annexes again.
    Show("Soup", [&](TfrmGestArticle& d) {
        ShowPage(d, 1);
        PressRow(*d.lstAnnexe, 0); // "PHOTO.TXT"
        QTest::mouseClick(WidgetOf(d.btnDelAnnexe), Qt::LeftButton);
        EXPECT_EQ(LinesOf(d.lstAnnexe->Items()),
                  std::vector<std::string>{"RECIPE.ZZZ\tThe recipe"});
        ASSERT_EQ(d.lstDelAnnexe->Count(), 1);
        // The first 12 characters of the descriptor are the internal name, which identifies the
        // stored file.
        EXPECT_EQ(d.lstDelAnnexe->Strings(0).substr(0, 12), "_2000002.TXT");
    });
}
