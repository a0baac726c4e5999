// The keyword, new-annex, annex title and folder title dialogs: their checks, messages, help
// contexts and what they leave in their boxes.

#include "editing_fixture.h"

#include "knowledge_base/helpcontext.h"
#include "knowledge_base/forms/addannexe.h"
#include "knowledge_base/forms/addkeyword.h"
#include "knowledge_base/forms/gestart.h"
#include "knowledge_base/forms/gestfolder.h"
#include "knowledge_base/forms/main.h"
#include "knowledge_base/forms/modannexe.h"
#include "knowledge_base/forms/moveitem.h"

#include "vcl/buttons.h"
#include "vcl/private/widgets.h"
#include "vcl/stdctrls.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

// The error box a dialog is expected to show when OK is pressed: its message, its buttons and its
// help context, 0 where it has no Help button.
struct Refusal {
    std::string text;
    TMsgDlgButtons buttons;
    int help;
};

// An empty text means that the input is accepted; RunWith and the tests look at the text alone to
// tell this from a refusal.
const Refusal kNone{"", {}, 0};

} // namespace

class EntryDialogs : public EditingTest {
protected:
    // Shows the dialog, lets `act` type and press OK, and expects the refusal (or none) and
    // the modal result that follows from it; returns that result.
    template <class F> int RunWith(F& form, std::function<void(F&)> act, const Refusal& refusal) {
        user.onModal<F>([&, act](F& d) {
            // The message has to be expected before OK is clicked, because the box opens and is
            // answered inside that click.
            if (!refusal.text.empty())
                user.expectMessage(refusal.text, mtError, refusal.buttons, refusal.help)
                    .answer(mrOk);
            act(d);
            d.btnOK->Click();
            // A refused OK leaves the modal result at mrNone and the dialog open, so Cancel closes
            // it. A refusal therefore comes back as mrCancel and accepted input as mrOk.
            if (d.ModalResult() == mrNone) d.btnAnnuler->Click();
        });
        const int result = form.ShowModal();
        user.verifyAllConsumed();
        return result;
    }
};

// The rows fix the order of the checks. "@a\b" breaks two rules and must report the backslash, so
// that check comes before the one for '@'. "  @x" is refused for its '@' only because the blanks
// are trimmed first, while "e@mail" passes since only a leading '@' counts.
TEST_F(EntryDialogs, KeywordChecksOnTheTextAsTypedAndTrimmed) {
    const Refusal backslash{
        "You cannot include character '\\' in a keyword.", {mbOK, mbHelp}, hcKeywordBackslash};
    const Refusal at{"Keyword could not start with '@'.", {mbOK, mbHelp}, hcKeywordAt};
    const Refusal empty{"Keyword is mandatory.", {mbOK}, 0};
    const struct {
        const char* text;
        const Refusal& refusal;
    } cases[] = {
        {"Soup", kNone},   {"a\\b", backslash}, {"@home", at}, {"@a\\b", backslash},
        {"e@mail", kNone}, {"   ", empty},      {"  @x", at},  {" x ", kNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const int result = RunWith<TfrmAddKeyword>(
            *frmAddKeyword, [&](TfrmAddKeyword& d) { TypeText(*d.cmbKW, c.text); }, c.refusal);
        EXPECT_EQ(result, c.refusal.text.empty() ? mrOk : mrCancel);
    }
}

// Keys cannot type them, but a paste into the combo box can.
TEST_F(EntryDialogs, KeywordWithControlCharactersIsRefused) {
    const Refusal control{"You cannot include control characters in a keyword.", {mbOK}, 0};
    const Refusal backslash{
        "You cannot include character '\\' in a keyword.", {mbOK, mbHelp}, hcKeywordBackslash};
    // "\t" must be reported as a control character and not as a missing keyword, and "\\\r" breaks
    // both rules but must report the backslash, which is checked first.
    const struct {
        const char* text;
        const Refusal& refusal;
    } cases[] = {{"a\tb", control}, {"\t", control}, {"x\x1a", control}, {"\\\r", backslash}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const int result = RunWith<TfrmAddKeyword>(
            *frmAddKeyword,
            [&](TfrmAddKeyword& d) {
                // Pasted text arrives with its control characters made blanks; text set by
                // the program itself can still hold them.
                ComboOf(d.cmbKW)->lineEdit()->setText(QString::fromLatin1(c.text));
            },
            c.refusal);
        EXPECT_EQ(result, mrCancel);
    }
}

TEST_F(EntryDialogs, KeywordOkFollowsTheTextAndTheListOffersTheDatabaseKeywords) {
    frm->lstKeyword->Add("Garden");
    frm->lstKeyword->Add("apple");
    user.onModal<TfrmAddKeyword>([](TfrmAddKeyword& d) {
        EXPECT_EQ(d.cmbKW->Text(), "");
        EXPECT_FALSE(d.btnOK->Enabled());
        ASSERT_EQ(d.cmbKW->Items().Count(), 2);
        // "Garden" was added first, yet "apple" leads, so the list is sorted. Case is ignored too:
        // by character code the capital G would come before the small a.
        EXPECT_EQ(d.cmbKW->Items()[0], "apple");
        TypeText(*d.cmbKW, "x");
        EXPECT_TRUE(d.btnOK->Enabled());
        TypeText(*d.cmbKW, "");
        EXPECT_FALSE(d.btnOK->Enabled());
        // Index 1 is "Garden" in the sorted list, the text expected once the dialog has closed. OK
        // must be enabled by a choice from the list just as by typing.
        ComboOf(d.cmbKW)->setCurrentIndex(1); // chosen in the drop-down list
        EXPECT_TRUE(d.btnOK->Enabled());
        d.btnOK->Click();
    });
    EXPECT_EQ(frmAddKeyword->ShowModal(), mrOk);
    EXPECT_EQ(frmAddKeyword->cmbKW->Text(), "Garden");
}

// Trimmed texts are written back even when the input is refused: a title of three blanks is left
// as "". A tab is not trimmed away, so "\tPlan" keeps it and is refused as invalid.
TEST_F(EntryDialogs, NewAnnexChecksTitleThenFileAndWritesTheTrimmedTexts) {
    MakeFile("C:\\DOCS\\PLAN.TXT", "plan");
    // This file does exist on disk, yet the dialog must report it as missing, the same as a
    // folder, an absent file or a wildcard pattern.
    MakeFile("C:\\DOCS\\.hidden", "h");
    const Refusal noTitle{"Annex title is mandatory.", {mbOK}, 0};
    const Refusal noFile{"File name is mandatory.", {mbOK}, 0};
    const Refusal missing{"File doesn't exist.", {mbOK}, 0};
    const Refusal badTitle{"Invalid title.", {mbOK}, 0};
    // The refusals are held by reference, so the named ones above must outlive the table. In the
    // last row the literal is split in two because the 'a' after \x1a would otherwise be read as
    // another hexadecimal digit.
    const struct {
        const char* title;
        const char* file;
        const Refusal& refusal;
        const char* titleAfter;
        const char* fileAfter;
    } cases[] = {
        {"  Plan ", " C:\\DOCS\\PLAN.TXT ", kNone, "Plan", "C:\\DOCS\\PLAN.TXT"},
        {"   ", "C:\\DOCS\\PLAN.TXT", noTitle, "", "C:\\DOCS\\PLAN.TXT"},
        {"Plan", "  ", noFile, "Plan", ""},
        {"Plan", "C:\\DOCS", missing, "Plan", "C:\\DOCS"},
        {"Plan", "C:\\DOCS\\NONE.TXT", missing, "Plan", "C:\\DOCS\\NONE.TXT"},
        {"Plan", "C:\\DOCS\\.hidden", missing, "Plan", "C:\\DOCS\\.hidden"},
        {"Plan", "C:\\DOCS\\*.TXT", missing, "Plan", "C:\\DOCS\\*.TXT"},
        {"\tPlan", "C:\\DOCS\\PLAN.TXT", badTitle, "\tPlan", "C:\\DOCS\\PLAN.TXT"},
        {"Pl\x1a" "an", "C:\\DOCS\\PLAN.TXT", badTitle, "Pl\x1a" "an", "C:\\DOCS\\PLAN.TXT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        RunWith<TfrmAddAnnexe>(
            *frmAddAnnexe,
            [&](TfrmAddAnnexe& d) {
                d.txtAnnexTitle->SetText(c.title);
                d.txtFichier->SetText(c.file);
            },
            c.refusal);
        EXPECT_EQ(frmAddAnnexe->txtAnnexTitle->Text(), c.titleAfter);
        EXPECT_EQ(frmAddAnnexe->txtFichier->Text(), c.fileAfter);
        // Compares addresses, not contents, which works because each row refers to one of the
        // named refusals above. After this refusal the whole file name is left selected, so typing
        // replaces it.
        if (&c.refusal == &missing) {
            EXPECT_EQ(frmAddAnnexe->txtFichier->SelText(), c.fileAfter);
        }
    }
}

TEST_F(EntryDialogs, NewAnnexFileChosenThroughTheOpenDialogOrKeptOnCancel) {
    MakeFile("C:\\DOCS\\CHOSEN.TXT", "chosen");
    user.onModal<TfrmAddAnnexe>([this](TfrmAddAnnexe& d) {
        EXPECT_EQ(d.txtFichier->Text(), "");
        // Some text is put in the box first, so that a cancelled open dialog can be seen to leave
        // it alone.
        d.txtFichier->SetText("typed");
        user.onDialog<TOpenDialog>([](TOpenDialog& o) {
            EXPECT_EQ(o.Title(), "Add annex");
            EXPECT_EQ(o.Filter(), "All files (*.*)|*.*");
            EXPECT_EQ(o.Options(), ofHideReadOnly | ofPathMustExist | ofFileMustExist);
            return false;
        });
        d.btnMore->Click();
        EXPECT_EQ(d.txtFichier->Text(), "typed");
        user.onDialog<TOpenDialog>([](TOpenDialog& o) {
            o.SetFileName("C:\\DOCS\\CHOSEN.TXT");
            return true;
        });
        d.btnMore->Click();
        EXPECT_EQ(d.txtFichier->Text(), "C:\\DOCS\\CHOSEN.TXT");
        // Choosing a file fills in the file box only; the title is left for the user to type.
        EXPECT_EQ(d.txtAnnexTitle->Text(), "");
        d.btnAnnuler->Click();
    });
    EXPECT_EQ(frmAddAnnexe->ShowModal(), mrCancel);
}

TEST_F(EntryDialogs, AnnexTitleShowsTheCurrentTitleSelectedAndRefusesAnEmptyOne) {
    // The caller puts the current title in the box before showing the dialog, which then selects
    // all of it.
    frmModAnnexe->txtAnnexTitle->SetText("Old title");
    user.onModal<TfrmModAnnexe>([this](TfrmModAnnexe& d) {
        EXPECT_EQ(d.txtAnnexTitle->SelText(), "Old title");
        d.txtAnnexTitle->SetText("   ");
        user.expectMessage("Annex title is mandatory.", mtError, {mbOK}, 0).answer(mrOk);
        d.btnOK->Click();
        // mrNone means the dialog is still open, which is why the three attempts can follow each
        // other within one handler.
        EXPECT_EQ(d.ModalResult(), mrNone);
        EXPECT_EQ(d.txtAnnexTitle->Text(), "");
        // A line break inside the title survives trimming and makes it invalid, unlike the blanks
        // around " New ", which are simply removed.
        d.txtAnnexTitle->SetText("Two\r\nlines");
        user.expectMessage("Invalid title.", mtError, {mbOK}, 0).answer(mrOk);
        d.btnOK->Click();
        EXPECT_EQ(d.ModalResult(), mrNone);
        d.txtAnnexTitle->SetText(" New ");
        d.btnOK->Click();
    });
    EXPECT_EQ(frmModAnnexe->ShowModal(), mrOk);
    EXPECT_EQ(frmModAnnexe->txtAnnexTitle->Text(), "New");
}

TEST_F(EntryDialogs, HelpButtonsOpenTheirContexts) {
    const struct {
        TForm* form;
        TButton* help;
        int context;
    } cases[] = {{frmAddKeyword.get(), frmAddKeyword->btnAide, hcAddKeyword},
                 {frmAddAnnexe.get(), frmAddAnnexe->btnAide, hcAddAnnex},
                 {frmModAnnexe.get(), frmModAnnexe->btnAide, hcAnnexTitle},
                 {frmGestFolder.get(), frmGestFolder->btnAide, hcFolder},
                 {frmGestArticle.get(), frmGestArticle->btnAide, hcTopic},
                 {frmMoveItem.get(), frmMoveItem->btnAide, hcMoveItem}};
    for (const auto& c : cases) {
        // The dialogs are not shown here; the Help button is clicked directly. Help must not end a
        // dialog, so the modal result has to stay mrNone.
        user.expectHelp(c.context);
        c.help->Click();
        EXPECT_EQ(c.form->ModalResult(), mrNone);
    }
    user.verifyAllConsumed();
}

TEST_F(EntryDialogs, FolderTitleRules) {
    OpenSample();
    const Refusal mandatory{"Folder title is mandatory.", {mbOK}, 0};
    const Refusal invalid{"Invalid title.", {mbOK, mbHelp}, hcInvalidTitle};
    const Refusal exists{"Folder already exists.", {mbOK}, 0};
    // The first column is the title being modified, empty for a new folder. Case is ignored when
    // looking for duplicates, so a new "recipes" clashes with "Recipes", but a folder may change
    // the case of its own title. A topic's title does not clash with a folder's.
    const auto cases = TitleChecks<Refusal>(kNone, mandatory, invalid, {
        {"", "recipes", &exists},
        {"", "root", &exists},
        {"", "Racine", &exists}, // would be taken for the root by the key lookups
        {"", "Soup", &kNone},    // a topic's title
        {"Recipes", "RECIPES", &kNone},
        {"Recipes", "Empty", &exists},
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.original) + " -> " + c.typed);
        // Has to precede the showing: the dialog takes the text already in its box as the original
        // title, and the typed title replaces it only once the dialog is open.
        frmGestFolder->txtTitle->SetText(c.original);
        std::string caption;
        const int result = RunWith<TfrmGestFolder>(
            *frmGestFolder,
            [&](TfrmGestFolder& d) {
                caption = d.Caption();
                d.txtTitle->SetText(c.typed);
            },
            *c.refusal);
        // Tests the first character of the original title: an empty string means a new folder,
        // anything else a change to an existing one.
        EXPECT_EQ(caption, *c.original ? "Modify folder" : "Add folder");
        EXPECT_EQ(result, c.refusal->text.empty() ? mrOk : mrCancel);
    }
    // Holds the text of the case that ran last. That case was refused and closed with Cancel, and
    // neither cleared the box.
    EXPECT_EQ(frmGestFolder->txtTitle->Text(), "Empty"); // trimmed text stays in the box
}
