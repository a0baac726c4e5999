#include "vcl/buttons.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/gauges.h"
#include "vcl/private/widgets.h"
#include "vcl/stdctrls.h"
#include "vcl/tabnotbk.h"

#include <QApplication>
#include <QImage>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Typed characters as the keyboard delivers them (QTest knows only ASCII keys).
void Type(QWidget* w, const QString& text) {
    for (QChar c : text) {
        int key = c.isLetterOrNumber() && c.unicode() < 128 ? int(QChar(c).toUpper().unicode())
                                                            : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = new TForm(Application);
        form->SetClientWidth(400);
        form->SetClientHeight(300);
        form->Show();
    }
    void TearDown() override { delete form; }
    template <class T> T* Make() {
        T* c = new T(form);
        c->SetParent(form);
        return c;
    }
    TForm* form = nullptr;
};

TEST_F(ControlsTest, AlignRulesTopBottomLeftRightThenClient) {
    auto* client = Make<TPanel>();
    client->SetAlign(alClient);
    auto* top = Make<TPanel>();
    top->SetHeight(33);
    top->SetAlign(alTop);
    auto* bottom = Make<TPanel>();
    bottom->SetHeight(31);
    bottom->SetAlign(alBottom);
    auto* left = Make<TPanel>();
    left->SetWidth(100);
    left->SetAlign(alLeft);
    auto* right = Make<TPanel>();
    right->SetWidth(5);
    right->SetAlign(alRight);
    struct Case {
        TControl* c;
        TRect r;
    } cases[] = {{top, Rect(0, 0, 400, 33)},
                 {bottom, Rect(0, 269, 400, 300)},
                 {left, Rect(0, 33, 100, 269)},
                 {right, Rect(395, 33, 400, 269)},
                 {client, Rect(100, 33, 395, 269)}};
    for (auto& c : cases) {
        TRect b = c.c->BoundsRect();
        EXPECT_EQ(std::tie(b.Left, b.Top, b.Right, b.Bottom),
                  std::tie(c.r.Left, c.r.Top, c.r.Right, c.r.Bottom));
    }
    left->Hide(); // hidden controls give their space up
    EXPECT_EQ(client->Left(), 0);
    form->SetClientWidth(500);
    EXPECT_EQ(right->Left(), 495);
    // Bevels and borders of a panel are kept free.
    auto* inner = new TPanel(form);
    inner->SetParent(client);
    client->SetBorderWidth(2);
    client->SetBevelOuter(bvLowered);
    inner->SetAlign(alClient);
    EXPECT_EQ(inner->Left(), 3);
    EXPECT_EQ(inner->Width(), client->Width() - 6);
}

TEST_F(ControlsTest, ListBoxKeepsSortedOrderAndReportsTheUsersClicks) {
    auto* box = Make<TListBox>();
    box->SetBounds(0, 0, 150, 200);
    int clicks = 0;
    box->OnClick = [&](TObject*) { ++clicks; };
    box->SetSorted(true);
    for (const char* s : {"pear", "Apple", "apple", "Banana"})
        box->Items().Add(s);
    EXPECT_EQ(box->Items().Text(), "Apple\r\napple\r\nBanana\r\npear\r\n");
    EXPECT_EQ(box->ItemIndex(), -1);
    box->SetItemIndex(2);
    EXPECT_EQ(box->ItemIndex(), 2);
    EXPECT_EQ(clicks, 0); // setting it in code is no click
    QRect r = ListViewOf(box)->visualRect(ListViewOf(box)->model()->index(3, 0));
    QTest::mouseClick(ListViewOf(box)->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(box->ItemIndex(), 3);
    EXPECT_EQ(clicks, 1);
    box->Items().Delete(3);
    EXPECT_EQ(box->Items().Count(), 3);
    EXPECT_EQ(box->SelCount(), -1);
}

TEST_F(ControlsTest, HiddenListBoxCatchesUpWhenAskedOrShown) {
    auto* box = Make<TListBox>();
    box->Hide();
    for (int i = 0; i < 3000; ++i)
        box->Items().Add("item " + std::to_string(i));
    box->SetItemIndex(2999);
    EXPECT_EQ(box->ItemIndex(), 2999);
    box->Items().Insert(0, "first"); // the selection moves with its item
    EXPECT_EQ(box->ItemIndex(), 3000);
    box->Items().Clear();
    for (const char* s : {"b", "a"})
        box->Items().Add(s);
    box->Show();
    EXPECT_EQ(ListViewOf(box)->model()->rowCount(), 2);
    EXPECT_EQ(box->ItemIndex(), -1);
}

TEST_F(ControlsTest, ListBoxMultipleSelection) {
    auto* box = Make<TListBox>();
    box->SetMultiSelect(true);
    for (const char* s : {"a", "b", "c", "d"})
        box->Items().Add(s);
    box->SetSelected(1, true);
    box->SetSelected(3, true);
    EXPECT_EQ(box->SelCount(), 2);
    EXPECT_TRUE(box->Selected(3));
    EXPECT_FALSE(box->Selected(0));
    box->SetSelected(1, false);
    EXPECT_EQ(box->SelCount(), 1);
    EXPECT_THROW(box->Selected(4), EListError);
}

TEST_F(ControlsTest, MemoLinesAndPositionsCountLineEndsAsTwo) {
    auto* memo = Make<TMemo>();
    memo->Lines().Add("first");
    memo->Lines().Add("second");
    EXPECT_EQ(memo->Lines().Count(), 2);
    EXPECT_EQ(memo->Text(), "first\r\nsecond");
    memo->SetText("ab\r\ncd\r\n");
    EXPECT_EQ(memo->Lines().Count(), 2); // a last empty line is no line
    memo->Lines().Add("ef");
    EXPECT_EQ(memo->Text(), "ab\r\ncd\r\nef");
    // "cd" begins at 4 counting CR LF as two characters, as Pos() on Text() finds it.
    int pos = Pos("cd", memo->Text()) - 1;
    memo->SetSelStart(pos);
    memo->SetSelLength(6);
    EXPECT_EQ(memo->SelStart(), 4);
    EXPECT_EQ(memo->SelText(), "cd\r\nef");
    EXPECT_EQ(memo->SelLength(), 6);
    memo->Lines().Delete(0);
    memo->Lines().Insert(0, "zz");
    EXPECT_EQ(memo->Lines().Text(), "zz\r\ncd\r\nef\r\n");
    memo->Lines().Clear();
    EXPECT_EQ(memo->Lines().Count(), 0);
}

TEST_F(ControlsTest, MemoTypesTabsWhenItWantsThem) {
    auto* memo = Make<TMemo>();
    memo->SetWantTabs(true);
    memo->SetFocus();
    QTest::keyClick(WidgetOf(memo), Qt::Key_Tab);
    QTest::keyClicks(WidgetOf(memo), "x");
    EXPECT_EQ(memo->Text(), "\tx");
}

TEST_F(ControlsTest, EditTypingHonoursCaseAndLength) {
    auto* edit = Make<TEdit>();
    edit->SetCharCase(ecUpperCase);
    edit->SetMaxLength(5);
    int changes = 0;
    edit->OnChange = [&](TObject*) { ++changes; };
    edit->SetFocus();
    Type(WidgetOf(edit), QString::fromUtf8("c:\xC3\xA9xyz")); // é stays: only a-z fold
    EXPECT_EQ(edit->Text(), "C:\xE9XY");
    EXPECT_GT(changes, 0);
    edit->SetText("abc");
    EXPECT_EQ(edit->Text(), "abc"); // text set in code is taken as it is
    edit->SelectAll();
    EXPECT_EQ(edit->SelLength(), 3);
    // A character outside the character set is refused as it is typed.
    Type(WidgetOf(edit), QString(QChar(0x263A)));
    EXPECT_EQ(edit->Text(), "abc");
}

TEST_F(ControlsTest, ComboBoxWithEditAndDropDownList) {
    auto* edit = Make<TComboBox>();
    int changes = 0;
    edit->OnChange = [&](TObject*) { ++changes; };
    edit->SetSorted(true);
    for (const char* s : {"Zeta", "alpha", "Beta"})
        edit->Items().Add(s);
    EXPECT_EQ(edit->Items().Text(), "alpha\r\nBeta\r\nZeta\r\n");
    edit->SetText("free text");
    EXPECT_EQ(edit->Text(), "free text");
    EXPECT_EQ(edit->ItemIndex(), -1);
    edit->SetItemIndex(1);
    EXPECT_EQ(edit->Text(), "Beta");
    edit->SetFocus();
    edit->SelectAll();
    QTest::keyClicks(ComboOf(edit)->lineEdit(), "typed");
    EXPECT_EQ(edit->Text(), "typed");
    EXPECT_EQ(edit->ItemIndex(), -1);
    EXPECT_GT(changes, 0);

    auto* list = Make<TComboBox>();
    list->SetStyle(csDropDownList);
    list->Items().Add("one");
    list->Items().Add("two");
    list->SetText("two");
    EXPECT_EQ(list->ItemIndex(), 1);
    list->SetText("three"); // not in the list: nothing is chosen
    EXPECT_EQ(list->ItemIndex(), -1);
    EXPECT_EQ(list->Text(), "");
}

TEST_F(ControlsTest, LabelAcceleratorFocusesItsControl) {
    auto* edit = Make<TEdit>();
    edit->SetBounds(100, 0, 100, 24);
    auto* other = Make<TEdit>();
    other->SetBounds(100, 40, 100, 24);
    auto* lbl = Make<TLabel>();
    lbl->SetCaption("&Name:");
    lbl->SetFocusControl(edit);
    other->SetFocus();
    QTest::keyClick(WidgetOf(other), Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(edit->Focused());
}

// Accelerators answer only on the page shown: a button or a label of a hidden page is out of
// the keyboard's reach as it is out of sight. (The form's own accelerator search is called
// directly: the window system takes only what it sees, and the form finds the rest.)
TEST_F(ControlsTest, AcceleratorsOfAHiddenNotebookPageDoNotAnswer) {
    auto* nb = Make<TTabbedNotebook>();
    nb->SetBounds(0, 0, 300, 200);
    nb->Pages().Clear();
    nb->Pages().Add("Text");
    nb->Pages().Add("Files");
    auto* btnEdit = new TButton(form);
    btnEdit->SetParent(nb->Page(0));
    btnEdit->SetCaption("&Edit");
    int edits = 0;
    btnEdit->OnClick = [&](TObject*) { ++edits; };
    auto* title = new TEdit(form);
    title->SetParent(nb->Page(0));
    title->SetBounds(0, 40, 100, 24);
    auto* lblTitle = new TLabel(form);
    lblTitle->SetParent(nb->Page(0));
    lblTitle->SetCaption("&Name:");
    lblTitle->SetFocusControl(title);
    auto* files = new TEdit(form);
    files->SetParent(nb->Page(1));
    auto* btnDelete = new TButton(form);
    btnDelete->SetParent(nb->Page(1));
    btnDelete->SetBounds(0, 40, 75, 25);
    btnDelete->SetCaption("D&elete");
    btnDelete->SetEnabled(false);
    nb->SetPageIndex(1);
    files->SetFocus();

    EXPECT_FALSE(FormKey(*form, Qt::Key_E, Qt::AltModifier));
    EXPECT_FALSE(FormKey(*form, Qt::Key_N, Qt::AltModifier));
    EXPECT_EQ(edits, 0);
    EXPECT_TRUE(files->Focused());

    nb->SetPageIndex(0);
    EXPECT_TRUE(FormKey(*form, Qt::Key_N, Qt::AltModifier));
    EXPECT_TRUE(title->Focused());
    EXPECT_TRUE(FormKey(*form, Qt::Key_E, Qt::AltModifier));
    EXPECT_EQ(edits, 1);
}

// Alt with a letter is never typed: with no accelerator for it, an edit box or a memo only
// beeps, as the system's do.
TEST_F(ControlsTest, AnAltLetterIsNeverTypedIntoAnEditOrAMemo) {
    auto* edit = Make<TEdit>();
    auto* memo = Make<TMemo>();
    memo->SetBounds(0, 40, 200, 80);
    for (TCustomEdit* box : std::initializer_list<TCustomEdit*>{edit, memo}) {
        box->SetFocus();
        QTest::keyClick(WidgetOf(box), Qt::Key_Q, Qt::AltModifier);
        QTest::keyClick(WidgetOf(box), Qt::Key_Q, Qt::AltModifier | Qt::ShiftModifier);
        QTest::keyClick(WidgetOf(box), Qt::Key_Q);
        EXPECT_EQ(box->Text(), "q");
    }
}

// A letter alone is an accelerator while the focus is on a control that takes no characters,
// as in the system's dialogs; in an edit box it is typed.
TEST_F(ControlsTest, ALetterAloneIsAnAcceleratorOnButtonsAndCheckBoxes) {
    auto* edit = Make<TEdit>();
    auto* chk = Make<TCheckBox>();
    chk->SetBounds(0, 40, 100, 17);
    chk->SetCaption("&Hints");
    auto* btnCancel = Make<TButton>();
    btnCancel->SetBounds(0, 70, 75, 25);
    btnCancel->SetCaption("&Cancel");
    int cancels = 0;
    btnCancel->OnClick = [&](TObject*) { ++cancels; };

    edit->SetFocus();
    QTest::keyClick(WidgetOf(edit), Qt::Key_H);
    QTest::keyClick(WidgetOf(edit), Qt::Key_C);
    EXPECT_EQ(edit->Text(), "hc");
    EXPECT_FALSE(chk->Checked());
    EXPECT_EQ(cancels, 0);

    btnCancel->SetFocus();
    QTest::keyClick(WidgetOf(btnCancel), Qt::Key_H);
    EXPECT_TRUE(chk->Checked());
    EXPECT_TRUE(chk->Focused());
    QTest::keyClick(WidgetOf(chk), Qt::Key_C, Qt::ShiftModifier);
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(chk->Checked());
}

TEST_F(ControlsTest, PastedCharactersOutsideTheCharacterSetBecomeQuestionMarks) {
    auto* edit = Make<TEdit>();
    auto* memo = Make<TMemo>();
    QApplication::clipboard()->setText(QString::fromUtf8("caf\xC3\xA9 \xE2\x98\xBA!"));
    edit->SetFocus();
    QTest::keyClick(WidgetOf(edit), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), "caf\xE9 ?!");
    QApplication::clipboard()->setText(QString::fromUtf8("a\r\nb\xE2\x98\xBA"));
    memo->SetFocus();
    QTest::keyClick(WidgetOf(memo), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(memo->Text(), "a\r\nb?");
    EXPECT_EQ(memo->Lines().Count(), 2);
}

TEST_F(ControlsTest, SpeedButtonsOfAGroupWorkAsRadioButtons) {
    TSpeedButton* b[3];
    int clicks = 0;
    for (auto*& s : b) {
        s = Make<TSpeedButton>();
        s->SetGroupIndex(1);
        s->OnClick = [&](TObject*) { ++clicks; };
    }
    b[0]->SetDown(true);
    b[2]->Click();
    EXPECT_FALSE(b[0]->Down());
    EXPECT_TRUE(b[2]->Down());
    b[2]->Click(); // stays down: the group never has all up
    EXPECT_TRUE(b[2]->Down());
    EXPECT_EQ(clicks, 2);
    b[1]->SetEnabled(false);
    b[1]->Click();
    EXPECT_TRUE(b[2]->Down());
    auto* single = Make<TSpeedButton>();
    single->Click();
    EXPECT_FALSE(single->Down());
}

TEST_F(ControlsTest, CheckAndRadioButtonsRunTheirClickWhenChangedInCode) {
    auto* chk = Make<TCheckBox>();
    int chkClicks = 0;
    chk->OnClick = [&](TObject*) { ++chkClicks; };
    chk->SetChecked(true);
    chk->SetChecked(true);
    EXPECT_EQ(chkClicks, 1);
    QTest::mouseClick(WidgetOf(chk), Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_FALSE(chk->Checked());
    EXPECT_EQ(chkClicks, 2);
    auto* r1 = Make<TRadioButton>();
    auto* r2 = Make<TRadioButton>();
    r1->SetChecked(true);
    r2->Click();
    EXPECT_FALSE(r1->Checked());
    EXPECT_TRUE(r2->Checked());
}

// As the system's: Tab reaches a group of radio buttons at its chosen button only, and the
// arrows move round the group's enabled buttons, choosing each one they reach.
TEST_F(ControlsTest, TabReachesTheChosenRadioButtonAndArrowsChooseWithinTheGroup) {
    auto* before = Make<TEdit>();
    auto* box = Make<TGroupBox>();
    box->SetBounds(0, 30, 300, 120);
    TRadioButton* r[3];
    int clicks = 0;
    for (int i = 0; i < 3; ++i) {
        r[i] = new TRadioButton(form);
        r[i]->SetParent(box);
        r[i]->SetBounds(10, 20 + 25 * i, 100, 17);
        r[i]->OnClick = [&](TObject*) { ++clicks; };
    }
    r[1]->SetChecked(true);
    r[2]->SetEnabled(false);
    auto* after = Make<TButton>();
    after->SetBounds(0, 160, 75, 25);
    clicks = 0;
    WidgetOf(form)->activateWindow(); // Tab follows the real focus
    ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(form)));

    before->SetFocus();
    QTest::keyClick(WidgetOf(before), Qt::Key_Tab);
    EXPECT_TRUE(r[1]->Focused());
    QTest::keyClick(WidgetOf(r[1]), Qt::Key_Tab);
    EXPECT_TRUE(after->Focused());
    QTest::keyClick(WidgetOf(after), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(r[1]->Focused());

    QTest::keyClick(WidgetOf(r[1]), Qt::Key_Down); // the disabled third is passed over
    EXPECT_TRUE(r[0]->Focused());
    EXPECT_TRUE(r[0]->Checked());
    EXPECT_FALSE(r[1]->Checked());
    QTest::keyClick(WidgetOf(r[0]), Qt::Key_Right);
    EXPECT_TRUE(r[1]->Checked());
    QTest::keyClick(WidgetOf(r[1]), Qt::Key_Up);
    EXPECT_TRUE(r[0]->Checked());
    EXPECT_EQ(clicks, 3);
    QTest::keyClick(WidgetOf(r[0]), Qt::Key_Tab);
    EXPECT_TRUE(after->Focused());
}

// Hiding the pane with the focus while the other pane is hidden too leaves no control to
// take it: the focus must not stay in the hidden control, and Tab finds one once shown.
TEST_F(ControlsTest, AHiddenControlKeepsNoFocusWhenNoneIsLeftToTakeIt) {
    auto* left = Make<TPanel>();
    left->SetBounds(0, 0, 100, 100);
    auto* right = Make<TPanel>();
    right->SetBounds(100, 0, 100, 100);
    auto* tree = new TEdit(form);
    tree->SetParent(left);
    auto* text = new TMemo(form);
    text->SetParent(right);
    WidgetOf(form)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(form)));

    left->SetVisible(false);
    text->SetFocus();
    right->SetVisible(false);
    EXPECT_FALSE(WidgetOf(text)->hasFocus());

    left->SetVisible(true);
    QTest::keyClick(WidgetOf(form), Qt::Key_Tab);
    EXPECT_TRUE(WidgetOf(tree)->hasFocus());
}

TEST_F(ControlsTest, RadioGroupItemIndexFollowsItsButtons) {
    auto* g = Make<TRadioGroup>();
    g->SetBounds(0, 0, 200, 100);
    int clicks = 0;
    g->OnClick = [&](TObject*) { ++clicks; };
    g->Items().Add("One");
    g->Items().Add("Two");
    EXPECT_EQ(g->ItemIndex(), -1);
    g->SetItemIndex(1);
    EXPECT_TRUE(g->Buttons(1)->Checked());
    g->Buttons(0)->Click();
    EXPECT_EQ(g->ItemIndex(), 0);
    EXPECT_FALSE(g->Buttons(1)->Checked());
    EXPECT_EQ(clicks, 2);
}

TEST_F(ControlsTest, ButtonsPassTheirModalResultAndKindsTheirRoles) {
    auto* ok = Make<TBitBtn>();
    ok->SetKind(bkOK);
    EXPECT_EQ(ok->Caption(), "OK");
    EXPECT_EQ(ok->ModalResult(), mrOk);
    EXPECT_TRUE(ok->Default());
    auto* cancel = Make<TBitBtn>();
    cancel->SetCaption("&Abandon");
    cancel->SetKind(bkCancel);
    EXPECT_EQ(cancel->Caption(), "&Abandon"); // a caption given stays
    EXPECT_TRUE(cancel->Cancel());
    EXPECT_EQ(TButton::FindDefaultOrCancel(form, true), ok);
    ok->SetEnabled(false);
    EXPECT_EQ(TButton::FindDefaultOrCancel(form, true), nullptr);
}

// A Help-kind button carries its glyph and opens the nearest help context itself, once, in
// place of its click handler, which runs only when there is no context to open.
TEST_F(ControlsTest, HelpKindButtonOpensTheHelpContextOnce) {
    std::vector<int> helped;
    Application->SetHelpHook([&](const std::string&, int ctx) {
        helped.push_back(ctx);
        return true;
    });
    auto* help = Make<TBitBtn>();
    help->SetBounds(10, 10, 80, 30);
    help->SetKind(bkHelp);
    EXPECT_FALSE(help->Glyph().Empty());
    int clicks = 0;
    help->OnClick = [&](TObject*) { ++clicks; };
    QTest::mouseClick(WidgetOf(help), Qt::LeftButton);
    EXPECT_EQ(helped, std::vector<int>{});
    EXPECT_EQ(clicks, 1);
    form->SetHelpContext(1060);
    QTest::mouseClick(WidgetOf(help), Qt::LeftButton);
    EXPECT_EQ(helped, std::vector<int>{1060});
    EXPECT_EQ(clicks, 1);
    Application->SetHelpHook(nullptr);
}

TEST_F(ControlsTest, ShowHintPassesToButtonsOfAPanel) {
    auto* panel = Make<TPanel>();
    auto* b = new TSpeedButton(form);
    b->SetParent(panel);
    b->SetHint("Refresh|Reloads the tree");
    panel->SetShowHint(true);
    EXPECT_TRUE(b->ShowHint());
    EXPECT_EQ(WidgetOf(b)->toolTip(), "Refresh");
    panel->SetShowHint(false);
    EXPECT_FALSE(b->ShowHint());
    EXPECT_EQ(WidgetOf(b)->toolTip(), "");
}

TEST_F(ControlsTest, ChildrenTakeTheParentsFontUntilGivenTheirOwn) {
    form->Font().SetStyle(fsBold);
    auto* a = Make<TLabel>();
    auto* b = Make<TLabel>();
    EXPECT_EQ(a->Font().Style(), unsigned(fsBold));
    b->Font().SetSize(14);
    form->Font().SetName("Arial");
    EXPECT_EQ(a->Font().Name(), "Arial");
    EXPECT_EQ(b->Font().Name(), "MS Sans Serif");
    EXPECT_EQ(TFont::HostFace("Courier New"), "Liberation Mono");
    EXPECT_EQ(QtFontOf(a->Font()).family(), "Liberation Sans");
}

TEST_F(ControlsTest, GaugeProgressStaysInItsRange) {
    auto* g = Make<TGauge>();
    g->SetMaxValue(200);
    g->AddProgress(50);
    EXPECT_EQ(g->PercentDone(), 25);
    g->AddProgress(500);
    EXPECT_EQ(g->Progress(), 200);
    g->SetMaxValue(0);
    EXPECT_EQ(g->PercentDone(), 0);
}

// The percentage reads in the bar's colour over the background and the reverse over the bar:
// every pixel is one of the two colours or a blend of them, the frame aside.
TEST_F(ControlsTest, GaugeTextIsDrawnInItsTwoColoursOnly) {
    auto* g = Make<TGauge>();
    g->SetBounds(0, 0, 200, 24);
    g->SetForeColor(clNavy);
    g->SetBackColor(clWhite);
    g->SetProgress(50);
    form->Show();
    const QImage shot = WidgetOf(g)->grab().toImage();
    const QColor fore(0, 0, 128), back(255, 255, 255);
    int foreOnBack = 0, backOnBar = 0;
    for (int y = 1; y < shot.height() - 1; ++y)
        for (int x = 1; x < shot.width() - 1; ++x) {
            const QColor c = shot.pixelColor(x, y);
            // On the line from navy to white, red and green rise together with blue.
            const double t = c.red() / 255.0;
            ASSERT_LE(std::abs(c.green() - c.red()), 2) << x << "," << y;
            ASSERT_LE(std::abs(c.blue() - (128 + t * 127)), 3) << x << "," << y;
            const bool onBar = x < shot.width() / 2;
            if (!onBar && c != back) ++foreOnBack;
            if (onBar && c != fore) ++backOnBar;
        }
    EXPECT_GT(foreOnBack, 0) << "the text over the background";
    EXPECT_GT(backOnBar, 0) << "the text over the bar";
}

TEST_F(ControlsTest, NotebookPagesHoldTheirControls) {
    auto* nb = Make<TTabbedNotebook>();
    nb->Pages().Clear();
    nb->Pages().Add("&Topic");
    nb->Pages().Add("&Annex");
    auto* edit = new TEdit(form);
    edit->SetParent(nb->Page(1));
    nb->SetPageIndex(1);
    EXPECT_EQ(nb->ActivePage(), "&Annex");
    EXPECT_TRUE(edit->Showing());
    edit->SetFocus();
    EXPECT_TRUE(edit->Focused());
    nb->SetPageIndex(0);
    EXPECT_EQ(nb->PageIndex(), 0);
}

TEST_F(ControlsTest, TimerTicksReachTheHandlerOnlyWhileEnabled) {
    auto* t = new TTimer(form);
    t->SetEnabled(false);
    t->SetInterval(1);
    int ticks = 0;
    t->OnTimer = [&](TObject* s) {
        ++ticks;
        static_cast<TTimer*>(s)->SetEnabled(false); // one-shot use
    };
    t->Tick();
    EXPECT_EQ(ticks, 0);
    t->SetEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks > 0; }, 5000));
    QTest::qWait(20);
    EXPECT_EQ(ticks, 1);
}

} // namespace

namespace {

// A coloured font colours the enabled states only, so a disabled button still looks disabled.
TEST_F(ControlsTest, FontColourLeavesTheDisabledLookAlone) {
    TButton* button = Make<TButton>();
    const QColor greyBefore =
        WidgetOf(button)->palette().color(QPalette::Disabled, QPalette::ButtonText);
    button->Font().SetColor(clRed);
    button->SetEnabled(false);
    const QPalette pal = WidgetOf(button)->palette();
    EXPECT_EQ(pal.color(QPalette::Active, QPalette::ButtonText), QColor(Qt::red));
    EXPECT_EQ(pal.color(QPalette::Disabled, QPalette::ButtonText), greyBefore);
}

} // namespace

namespace {

// Every selecting click is a click: on a new row, on the row that is only outlined as
// current, and on the row that is already selected; exactly one event each.
TEST_F(ControlsTest, ListBoxReportsEveryClickOnARowOnce) {
    auto* box = Make<TListBox>();
    box->SetBounds(0, 0, 150, 200);
    for (const char* s : {"one", "two"})
        box->Items().Add(s);
    int clicks = 0;
    box->OnClick = [&](TObject*) { ++clicks; };
    auto clickRow = [&](int row) {
        QRect r = ListViewOf(box)->visualRect(ListViewOf(box)->model()->index(row, 0));
        QTest::mouseClick(ListViewOf(box)->viewport(), Qt::LeftButton, {}, r.center());
    };
    // Outlined as current but not selected, as a list shows its first row once focused.
    ListViewOf(box)->selectionModel()->setCurrentIndex(ListViewOf(box)->model()->index(0, 0),
                                                   QItemSelectionModel::NoUpdate);
    ASSERT_EQ(box->ItemIndex(), -1);
    clicks = 0;
    clickRow(0);
    EXPECT_EQ(box->ItemIndex(), 0);
    EXPECT_EQ(clicks, 1);
    clickRow(0);
    EXPECT_EQ(clicks, 2);
    clickRow(1);
    EXPECT_EQ(box->ItemIndex(), 1);
    EXPECT_EQ(clicks, 3);
}

} // namespace

// Keys in the order the class library hands them out: a form that previews keys sees key down,
// the character and key up before the control does; a handler that sets the key or character
// to 0 consumes it, one that changes the character types the new one.
TEST_F(ControlsTest, KeysReachThePreviewingFormThenTheControl) {
    struct Case {
        const char* name;
        bool preview;
        bool formEatsKeyDown;
        char formTurnsInto;    // 0: the form leaves the character alone
        char controlTurnsInto; // 0: the control leaves it; '\1': consumes it
        std::string log;
        std::string text;
    };
    const Case cases[] = {
        {"preview", true, false, 0, 0, "fD cD fP:a cP:a fU cU", "a"},
        {"no preview", false, false, 0, 0, "cD cP:a cU", "a"},
        {"form eats key down", true, true, 0, 0, "fD fU cU", ""},
        {"form changes the character", true, false, 'z', 0, "fD cD fP:a cP:z fU cU", "z"},
        {"control changes the character", false, false, 0, 'b', "cD cP:a cU", "b"},
        {"control consumes the character", false, false, 0, '\1', "cD cP:a cU", ""},
    };
    for (const Case& c : cases) {
        auto* edit = Make<TEdit>();
        form->SetKeyPreview(c.preview);
        std::string log;
        auto note = [&](const std::string& s) { log += (log.empty() ? "" : " ") + s; };
        bool inside = false; // a changed character comes back as a key of its own
        form->OnKeyDown = [&](TObject*, Word& key, TShiftState) {
            if (inside) return;
            note("fD");
            if (c.formEatsKeyDown) key = 0;
        };
        form->OnKeyPress = [&](TObject*, char& ch) {
            if (inside) return;
            note(std::string("fP:") + ch);
            if (c.formTurnsInto) ch = c.formTurnsInto;
        };
        form->OnKeyUp = [&](TObject*, Word&, TShiftState) { note("fU"); };
        edit->OnKeyDown = [&](TObject*, Word&, TShiftState) {
            if (!inside) note("cD");
        };
        edit->OnKeyPress = [&](TObject*, char& ch) {
            if (inside) return;
            note(std::string("cP:") + ch);
            if (c.controlTurnsInto == '\1')
                ch = 0;
            else if (c.controlTurnsInto)
                ch = c.controlTurnsInto;
            inside = ch != 0 && ch != 'a';
        };
        edit->OnKeyUp = [&](TObject*, Word&, TShiftState) { note("cU"); };
        edit->SetFocus();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
        QApplication::sendEvent(WidgetOf(edit), &press);
        inside = false;
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a");
        QApplication::sendEvent(WidgetOf(edit), &release);
        EXPECT_EQ(log, c.log) << c.name;
        EXPECT_EQ(edit->Text(), c.text) << c.name;
        form->OnKeyDown = nullptr;
        form->OnKeyPress = nullptr;
        form->OnKeyUp = nullptr;
        delete edit;
    }
}

// Enter, Escape and Backspace reach OnKeyPress as their characters; F1 opens the help at the
// nearest context, the control's own before its form's.
TEST_F(ControlsTest, ControlKeysAndTheHelpKey) {
    auto* edit = Make<TEdit>();
    std::vector<int> typed;
    edit->OnKeyPress = [&](TObject*, char& ch) { typed.push_back(ch); };
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Backspace})
        QTest::keyClick(WidgetOf(edit), key);
    EXPECT_EQ(typed, (std::vector<int>{'\r', 27, 8}));

    std::vector<int> helped;
    Application->SetHelpHook([&](const std::string&, int ctx) {
        helped.push_back(ctx);
        return true;
    });
    QTest::keyClick(WidgetOf(edit), Qt::Key_F1, Qt::ShiftModifier); // not the help key
    form->SetHelpContext(1060);
    QTest::keyClick(WidgetOf(edit), Qt::Key_F1);
    edit->SetHelpContext(77);
    QTest::keyClick(WidgetOf(edit), Qt::Key_F1);
    EXPECT_EQ(helped, (std::vector<int>{1060, 77}));
    Application->SetHelpHook(nullptr);
}

// The selection and clipboard work alike on one line and on several, through their common base;
// positions in a memo count a line end as two characters.
TEST_F(ControlsTest, EditAndMemoShareTheSelectionAndClipboard) {
    struct Case {
        const char* name;
        std::function<TCustomEdit*()> make;
        std::string text;
        int start;
        std::string selected;
        std::string afterCut;
    };
    const Case cases[] = {
        {"edit", [&] { return Make<TEdit>(); }, "hello world", 6, "world", "hello "},
        {"memo", [&] { return Make<TMemo>(); }, "hello\r\nworld", 7, "world", "hello\r\n"},
    };
    for (const Case& c : cases) {
        TCustomEdit* e = c.make();
        e->SetText(c.text);
        EXPECT_FALSE(e->Modified()) << c.name;
        e->SetSelStart(c.start);
        e->SetSelLength(5);
        EXPECT_EQ(e->SelStart(), c.start) << c.name;
        EXPECT_EQ(e->SelText(), c.selected) << c.name;
        e->CutToClipboard();
        EXPECT_EQ(e->Text(), c.afterCut) << c.name;
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), c.selected) << c.name;
        e->PasteFromClipboard();
        e->PasteFromClipboard();
        EXPECT_EQ(e->Text(), c.afterCut + c.selected + c.selected) << c.name;
        const std::string whole = e->Text();
        e->SelectAll();
        EXPECT_EQ(e->SelLength(), static_cast<int>(whole.size())) << c.name;
        e->CopyToClipboard();
        e->ClearSelection();
        EXPECT_EQ(e->Text(), "") << c.name;
        e->PasteFromClipboard();
        EXPECT_EQ(e->Text(), whole) << c.name;
        e->SelectAll();
        e->ClearSelection();
        e->SetSelText("x");
        EXPECT_EQ(e->Text(), "x") << c.name;
        e->SetBorderStyle(bsNone);
        EXPECT_EQ(e->BorderStyle(), bsNone) << c.name;
        // Read-only refuses the keyboard's paste, not the program's.
        e->SetReadOnly(true);
        EXPECT_TRUE(e->ReadOnly()) << c.name;
        e->SetFocus();
        QTest::keyClick(WidgetOf(e), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(e->Text(), "x") << c.name;
        e->Clear();
        EXPECT_EQ(e->Text(), "") << c.name;
        delete e;
    }
}
