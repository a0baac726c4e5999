// The command table: enabling rules, shortcuts per menu, help, about; panes and geometry.

#include "startup_fixture.h"

#include "knowledge_base/commands/panes.h"
#include "knowledge_base/forms/about.h"
#include "knowledge_base/forms/textedit.h"

#include "help/helpfile.h"
#include "knowledge_base/helpcontext.h"
#include "vcl/buttons.h"
#include "vcl/clipbrd.h"
#include "vcl/extctrls.h"
#include "vcl/menus.h"
#include "vcl/outline.h"
#include "vcl/stdctrls.h"
#include "vcl/private/widgets.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <cstring>
#include <fstream>
#include <sstream>

namespace {

// --- Enabling when a menu drops down --------------------------------------------------------

struct EnablingCase {
    // Becomes the last part of the test's name, so it must be unique among the cases and hold only
    // letters, digits or underscores.
    const char* name;
    const char* selected;
    bool modifyFolder, deleteFolder, moveFolder;
    bool modifyTopic, deleteTopic, moveTopic;
};

// A separate class keeps the parameter away from the plain StartupTest tests, which run once
// without one.
class Enabling : public StartupTest, public ::testing::WithParamInterface<EnablingCase> {};

TEST_P(Enabling, FolderAndTopicMenusFollowTheSelection) {
    RegisterBde();
    Start();
    FillOutline();
    const EnablingCase& c = GetParam();
    frmMain->Outline->SetSelectedItem(ItemIndex(c.selected));
    // mnuAddFolder takes its state from this button and not from the selection, so the button is
    // set by hand to make the result the same in all four cases.
    frmMain->btnCreerDossier->SetEnabled(true);
    // The items are recomputed in the handlers of the menu titles, so both titles are clicked
    // after the selection is made and before anything is read.
    frmMain->mnuDossier->Click();
    frmMain->mnuArticle->Click();
    EXPECT_TRUE(frmMain->mnuAddFolder->Enabled());
    EXPECT_EQ(frmMain->mnuModifyFolder->Enabled(), c.modifyFolder);
    EXPECT_EQ(frmMain->mnuSupprimerDossier->Enabled(), c.deleteFolder);
    EXPECT_EQ(frmMain->mnuDeplacerDossier->Enabled(), c.moveFolder);
    EXPECT_EQ(frmMain->mnuModifierArticle->Enabled(), c.modifyTopic);
    EXPECT_EQ(frmMain->mnuSupprimerArticle->Enabled(), c.deleteTopic);
    EXPECT_EQ(frmMain->mnuDeplacerArticle->Enabled(), c.moveTopic);
    EXPECT_TRUE(frmMain->mnuCreerArticle->Enabled());
}

// Root may be deleted but not modified or moved, and the placeholder allows none of the six
// commands. The function at the end turns the case name into the suffix, giving for example
// Selection/Enabling.FolderAndTopicMenusFollowTheSelection/Root.
INSTANTIATE_TEST_SUITE_P(
    Selection, Enabling,
    ::testing::Values(EnablingCase{"Root", "ROOT", false, true, false, false, false, false},
                      EnablingCase{"Folder", "Recipes", true, true, true, false, false, false},
                      EnablingCase{"Topic", "Soup", false, false, false, true, true, true},
                      EnablingCase{"Placeholder", "< no topic >", false, false, false, false, false,
                                   false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupTest, MenusFollowTheirButtons) {
    RegisterBde();
    Start();
    FillOutline();
    // Outline items count from 1. The selection stays the same throughout, so that only the
    // buttons can cause a difference.
    frmMain->Outline->SetSelectedItem(1);
    // Going through both values shows that the items are switched off as well as on; a handler
    // that only ever enabled them would fail in the first pass.
    for (bool enabled : {false, true}) {
        for (TSpeedButton* b :
             {frmMain->btnCopier, frmMain->btnSelectAll, frmMain->btnDossierParent,
              frmMain->btnCreerDossier, frmMain->btnAnnexe})
            b->SetEnabled(enabled);
        for (TMenuItem* title :
             {frmMain->mnuEdition, frmMain->mnuAffichage, frmMain->mnuDossier, frmMain->mnuArticle})
            title->Click();
        EXPECT_EQ(frmMain->mnuCopier->Enabled(), enabled);
        EXPECT_EQ(frmMain->mnuSelectAll->Enabled(), enabled);
        EXPECT_EQ(frmMain->mnuDossierparent->Enabled(), enabled);
        EXPECT_EQ(frmMain->mnuAddFolder->Enabled(), enabled);
        EXPECT_EQ(frmMain->mnuAnnexe->Enabled(), enabled);
    }
}

TEST_F(StartupTest, StartStateOfCommands) {
    RegisterBde();
    Start();
    EXPECT_FALSE(frmMain->btnSearchTextNext->Enabled());
    EXPECT_FALSE(frmMain->mnuSearchTextNext->Enabled());
    EXPECT_FALSE(frmMain->mnuCloseDatabase2->Enabled());
    EXPECT_FALSE(frmMain->mnuLB1Nom1->Visible());
    EXPECT_FALSE(frmMain->mnuLB2Tiret->Visible());
    EXPECT_EQ(frmMain->mnuRechercher->Caption(), "Search topic using &keyword...");
    EXPECT_EQ(frmMain->btnChercher->Hint(), "Find topic using keyword");
    EXPECT_EQ(frmMain->btnCreerArticle->Left(), 328);
    EXPECT_EQ(frmMain->btnLast->Left(), 192);
    // The lookup by name must lead to the very object that the form's member points to, since code
    // may reach a component either way.
    EXPECT_EQ(frmMain->FindComponent("mnuLB2Nom3"), frmMain->mnuLB2Nom3);
    EXPECT_EQ(frmMain->FindComponent("mnuLB1Tiret"), frmMain->mnuLB1Tiret);
    EXPECT_EQ(frmMain->FindComponent("mnuCloseDatabase2"), frmMain->mnuCloseDatabase2);
    // Counts direct children, including separators and invisible items: five commands and
    // separators, mnuLB2Tiret, which is hidden at this point, and the five mnuLB2Nom items.
    EXPECT_EQ(frmMain->mnuFichier2->Count(), 11);
}

// Edit, Copy and Select all act only while their tool buttons are enabled.
TEST_F(StartupTest, EditMenuCopiesOnlyWhileItsButtonIsEnabled) {
    RegisterBde();
    Start();
    frmMain->Memo->SetText("hello world");
    frmMain->Memo->SetSelStart(0);
    frmMain->Memo->SetSelLength(5);
    // A known text in the clipboard makes a copy that must not happen visible: it has to be still
    // there after the first click.
    Clipboard()->SetAsText("before");
    frmMain->btnCopier->SetEnabled(false);
    frmMain->mnuCopier->Click();
    EXPECT_EQ(Clipboard()->AsText(), "before");
    frmMain->btnCopier->SetEnabled(true);
    frmMain->mnuCopier->Click();
    EXPECT_EQ(Clipboard()->AsText(), "hello");

    frmMain->btnSelectAll->SetEnabled(false);
    frmMain->mnuSelectAll->Click();
    // Still the 5 characters of "hello" selected at the start, so the click changed nothing. Once
    // the button is enabled the length becomes 11, the whole of "hello world".
    EXPECT_EQ(frmMain->Memo->SelLength(), 5);
    frmMain->btnSelectAll->SetEnabled(true);
    frmMain->mnuSelectAll->Click();
    EXPECT_EQ(frmMain->Memo->SelLength(), 11);
}

TEST_F(StartupTest, EditButtonShowsTheTopicTextReadOnly) {
    RegisterBde();
    Start();
    // The line break at the end closes the second line and does not open a third, which is why the
    // window must show a count of 2.
    frmMain->Memo->Lines().SetText("first\r\nsecond\r\n");
    // Registered before the click because the window is modal: the click returns only after this
    // function has closed it.
    user.onModal<TtextEdit>([](TtextEdit& w) {
        EXPECT_EQ(w.Memo->Lines().Count(), 2);
        EXPECT_EQ(w.Memo->Lines()[1], "second");
        EXPECT_EQ(w.Memo->Font().Name(), "Courier New");
        w.Close();
    });
    frmMain->FormActivate(frmMain.get());
    frmMain->btnEdit->Click();
    user.verifyAllConsumed();
}

// --- Shortcuts belong to the menu that holds them ----------------------------------------------

TEST_F(StartupTest, ShortcutsWorkOnlyInTheirMenu) {
    RegisterBde();
    Start();
    const TShortCut ctrlA = ShortCut('A', ssCtrl);
    const TShortCut f1 = ShortCut(VK_F1, 0);
    EXPECT_EQ(frmMain->MainMenu->FindShortCut(ctrlA), frmMain->mnuCreerArticle);
    EXPECT_EQ(frmMain->MainMenu->FindShortCut(ShortCut('3', ssCtrl)), frmMain->mnuRightPanel);
    EXPECT_EQ(frmMain->MainMenu->FindShortCut(f1), frmMain->mnuHelpIndex);
    EXPECT_EQ(frmMain->SecondMenu->FindShortCut(f1), frmMain->mnuHelpIndex2);
    // F1 is left out of this list because it is the shortcut that both menus hold.
    for (TShortCut s : {ctrlA, ShortCut('C', ssCtrl), ShortCut('K', ssCtrl), ShortCut('T', ssCtrl),
                        ShortCut(VK_F3, 0), ShortCut(VK_F5, 0), ShortCut('1', ssCtrl)})
        EXPECT_EQ(frmMain->SecondMenu->FindShortCut(s), nullptr) << ShortCutToText(s);

    frmMain->SetMenu(frmMain->SecondMenu);
    // The same key is sent under both menus. Here it must be reported as not handled and leave
    // SplitType at 1; with MainMenu in place it must switch to 2, the topic alone.
    EXPECT_FALSE(FormKey(*frmMain, Qt::Key_3, Qt::ControlModifier));
    EXPECT_EQ(SplitType, 1);
    user.expectHelp(10);
    EXPECT_TRUE(FormKey(*frmMain, Qt::Key_F1, Qt::NoModifier));
    user.verifyAllConsumed();

    frmMain->SetMenu(frmMain->MainMenu);
    EXPECT_TRUE(FormKey(*frmMain, Qt::Key_3, Qt::ControlModifier));
    EXPECT_EQ(SplitType, 2);
}

TEST_F(StartupTest, SearchNextShortcutDoesNothingUntilEnabled) {
    RegisterBde();
    Start();
    // The search by shortcut passes over disabled items, so F3 finds nothing although
    // mnuSearchTextNext carries it. Enabling the item is enough to make the key work.
    EXPECT_EQ(frmMain->MainMenu->FindShortCut(ShortCut(VK_F3, 0)), nullptr);
    frmMain->mnuSearchTextNext->SetEnabled(true);
    EXPECT_EQ(frmMain->MainMenu->FindShortCut(ShortCut(VK_F3, 0)), frmMain->mnuSearchTextNext);
}

// --- Help and about ----------------------------------------------------------------------------

TEST_F(StartupTest, HelpContentsAndAboutBox) {
    RegisterBde();
    Start();
    user.expectHelp(10);
    frmMain->mnuHelpIndex2->Click();
    user.onModal<TfrmAbout>([](TfrmAbout& d) {
        EXPECT_EQ(d.Caption(), "About VELKARO");
        EXPECT_EQ(d.lblVersion->Caption(), "1.3");
        EXPECT_EQ(d.Label5->Caption(), "To learn more about VELKARO:");
        // The two contact captions are only required to be filled in; their wording is not fixed
        // by this test.
        EXPECT_FALSE(d.lblEmail->Caption().empty());
        EXPECT_FALSE(d.lblWeb->Caption().empty());
        EXPECT_EQ(Screen->Cursor(), crDefault);
        d.btnOK->Click();
    });
    frmMain->mnuAbout->Click();
    user.verifyAllConsumed();
}

// Every help context number that the program passes has its topic in VELKARO.HLP.
TEST(HelpFile, HoldsATopicForEveryContextOfTheProgram) {
    // Binary mode keeps the bytes as they are; a text stream could translate line ends on Windows
    // and break the parsing. VK_PROGRAM_DIR must be a string literal, as it is joined to the file
    // name at compile time.
    std::ifstream in(VK_PROGRAM_DIR "/VELKARO.HLP", std::ios::binary);
    ASSERT_TRUE(in.good());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    auto file = help::Parse(bytes.str());
    ASSERT_TRUE(file.has_value());
    for (int context : kHelpContexts) {
        const help::Topic* topic = file->find(static_cast<uint32_t>(context));
        // Has to be an assertion, because the topic is dereferenced on the next line. The test
        // therefore ends at the first context without a topic and names its number.
        ASSERT_NE(topic, nullptr) << context;
        EXPECT_FALSE(topic->body.empty()) << context;
    }
}

// The pixel maps of the glyphs: every row as wide as the picture, only known colours.
namespace maps {
#include "resources/glyphs/glyphs.inc"
}

// Taking the array by reference lets the compiler deduce N from the map itself, so a missing or
// extra row shows up as a height that differs from the size.
template <size_t N> void CheckMap(const char* name, const char* const (&rows)[N], size_t size) {
    EXPECT_EQ(N, size) << name;
    for (size_t y = 0; y < N; ++y) {
        EXPECT_EQ(std::strlen(rows[y]), size) << name << " row " << y;
        // Each character is one pixel, and its letter must be in the list searched below. A new
        // colour letter has to be added to that list. The loop ends before the terminator, which
        // strchr would otherwise find as well.
        for (const char* p = rows[y]; *p; ++p)
            EXPECT_NE(std::strchr(".kwgdyobBrGc", *p), nullptr) << name << " row " << y;
    }
}

TEST(Glyphs, PixelMapsAreSquareWithKnownColours) {
// The map's name is used twice: as text for the failure message and, qualified with the namespace,
// as the array itself.
#define VK_CHECK(map, size) CheckMap(#map, maps::map, size)
    VK_CHECK(RefreshMap, 16);
    VK_CHECK(LeftPanelMap, 16);
    VK_CHECK(BothPanelMap, 16);
    VK_CHECK(RightPanelMap, 16);
    VK_CHECK(ExpandAllMap, 16);
    VK_CHECK(CollapseMap, 16);
    VK_CHECK(ExpandFoldersMap, 16);
    VK_CHECK(ParentFolderMap, 16);
    VK_CHECK(FindKeywordMap, 16);
    VK_CHECK(SearchTextMap, 16);
    VK_CHECK(SearchTextNextMap, 16);
    VK_CHECK(AddFolderMap, 16);
    VK_CHECK(AddTopicMap, 16);
    VK_CHECK(AnnexMap, 16);
    VK_CHECK(SelectAllMap, 16);
    VK_CHECK(CopyMap, 16);
    VK_CHECK(EditMap, 16);
    VK_CHECK(FirstMap, 16);
    VK_CHECK(PreviousMap, 16);
    VK_CHECK(NextMap, 16);
    VK_CHECK(LastMap, 16);
    // The two outline pictures are 14 pixels square, unlike the 16 of the button glyphs; the width
    // of picDossier is checked against the same 14 further down.
    VK_CHECK(FolderPictureMap, 14);
    VK_CHECK(TopicPictureMap, 14);
    VK_CHECK(AcceptMap, 16);
    VK_CHECK(RejectMap, 16);
    VK_CHECK(CutMap, 16);
    VK_CHECK(PasteMap, 16);
    VK_CHECK(LoadMap, 16);
    VK_CHECK(SaveMap, 16);
    VK_CHECK(PrintMap, 16);
    VK_CHECK(CloseWindowMap, 16);
#undef VK_CHECK
}

TEST_F(StartupTest, ButtonsWithADisabledImageCarryTwo) {
    RegisterBde();
    Start();
    for (TSpeedButton* b : {frmMain->btnRefresh, frmMain->btnAnnexe, frmMain->btnEdit}) {
        // The images of a speed button lie side by side in one bitmap, so two glyphs of 16 pixels
        // make a width of 32. The second is drawn while the button is disabled.
        EXPECT_EQ(b->NumGlyphs(), 2) << b->Name();
        EXPECT_EQ(b->Glyph().Width(), 32) << b->Name();
    }
    EXPECT_EQ(frmMain->btnCopier->NumGlyphs(), 1);
    EXPECT_EQ(frmMain->picDossier->Picture().Width(), 14);
}

// --- Panes and geometry -------------------------------------------------------------------------

TEST(Geometry, DefaultRectangleOfTheScreen) {
    // The rectangle is centred and halves are cut off: (768 - 640) / 2 = 64 for the top, and (1024
    // - 787) / 2 = 118.5, which gives 118 for the left.
    WindowRect r = DefaultWindowRect(1024, 768);
    EXPECT_EQ(r.Width, 787);
    EXPECT_EQ(r.Height, 640);
    EXPECT_EQ(r.Top, 64);
    EXPECT_EQ(r.Left, 118);
    WindowRect small = DefaultWindowRect(640, 480);
    EXPECT_EQ(small.Width, 492);
    EXPECT_EQ(small.Height, 400);
    EXPECT_EQ(small.Top, 40);
    EXPECT_EQ(small.Left, 74);
}

TEST_F(StartupTest, SplitterDropIsClamped) {
    RegisterBde();
    Start();
    // The width fixes the limits of the drops below: the outline keeps at least 40 pixels, and at
    // most 600 - 40 = 560.
    frmMain->SetBounds(0, 0, 600, 400);
    struct Drop {
        int x;
        int expected;
    };
    TPanel& split = *frmMain->PanelSplit;
    // One drop beyond each limit, one between them, and one exactly on each limit, which must be
    // kept as it is.
    for (Drop d : {Drop{10, 40}, Drop{1000, 560}, Drop{250, 250}, Drop{40, 40}, Drop{560, 560}}) {
        // The handlers take x relative to the splitter, which moves with each drop, so the offset
        // is worked out anew. With the splitter at 180, a drop at 250 is passed as 70.
        int x = d.x - split.Left();
        frmMain->PanelSplitMouseDown(&split, mbLeft, 0, x, 5);
        EXPECT_TRUE(SplitterDragging);
        EXPECT_TRUE(frmMain->PanelBarre->Visible());
        EXPECT_EQ(frmMain->PanelBarre->Top(), split.Top() + frmMain->PanelTool->Height());
        frmMain->PanelSplitMouseMove(&split, 0, x, 5);
        frmMain->PanelSplitMouseUp(&split, mbLeft, 0, x, 5);
        EXPECT_FALSE(SplitterDragging);
        EXPECT_FALSE(frmMain->PanelBarre->Visible());
        EXPECT_EQ(frmMain->PanelLeft->Width(), d.expected) << d.x;
        EXPECT_EQ(OutlineWidth, d.expected);
    }
}

// The splitter dragged with real mouse events on its widget.
TEST_F(StartupTest, DraggingTheSplitterWithTheMouseSetsTheOutlineWidth) {
    RegisterBde();
    Start();
    frmMain->SetBounds(0, 0, 600, 400);
    frmMain->Show();
    QWidget* split = WidgetOf(frmMain->PanelSplit);
    // sendEvent delivers at once, so the event may live on the stack and its effect can be checked
    // on the next line. The buttons argument is the state after the event, hence NoButton for the
    // release.
    auto send = [split](QEvent::Type type, int x, Qt::MouseButtons buttons) {
        QPointF local(x, 10);
        QMouseEvent e(type, local, split->mapToGlobal(local), Qt::LeftButton, buttons,
                      Qt::NoModifier);
        QApplication::sendEvent(split, &e);
    };
    int start = frmMain->PanelSplit->Left();
    send(QEvent::MouseButtonPress, 2, Qt::LeftButton);
    EXPECT_TRUE(frmMain->PanelBarre->Visible());
    send(QEvent::MouseMove, 2 - 100, Qt::LeftButton);
    // The bar follows the pointer's position and not the distance dragged: the pointer is at 2 -
    // 100 = -98 from the splitter's left edge, so the bar stands at start - 98 although the mouse
    // moved by 100.
    EXPECT_EQ(frmMain->PanelBarre->Left(), start - 98);
    send(QEvent::MouseButtonRelease, 2 - 100, Qt::NoButton);
    EXPECT_FALSE(frmMain->PanelBarre->Visible());
    EXPECT_EQ(frmMain->PanelLeft->Width(), start - 98);
    EXPECT_EQ(OutlineWidth, start - 98);
}

TEST_F(StartupTest, MovingTheMouseWithoutDraggingMovesNothing) {
    RegisterBde();
    Start();
    int before = frmMain->PanelBarre->Left();
    // No button press came first, so no drag is under way and the move must be ignored.
    frmMain->PanelSplitMouseMove(frmMain->PanelSplit, 0, 77, 5);
    EXPECT_EQ(frmMain->PanelBarre->Left(), before);
}

TEST_F(StartupTest, LayoutCommandsShowPanesAndKeepOutlineWidth) {
    RegisterBde();
    // Written before Start, which loads the settings; the width is checked once both panes show
    // again, after the outline has been hidden.
    WriteSetting("OutlineWidth", "180");
    Start();
    frmMain->mnuRightPanel->Click();
    EXPECT_EQ(SplitType, 2);
    EXPECT_FALSE(frmMain->PanelLeft->Visible());
    EXPECT_TRUE(frmMain->PanelRight->Visible());
    EXPECT_TRUE(frmMain->btnRightPanel->Down());
    EXPECT_TRUE(frmMain->mnuRightPanel->Checked());
    EXPECT_FALSE(frmMain->mnuBothPanel->Checked());

    frmMain->mnuBothPanel->Click();
    EXPECT_EQ(SplitType, 1);
    EXPECT_TRUE(frmMain->PanelLeft->Visible());
    EXPECT_TRUE(frmMain->PanelSplit->Visible());
    EXPECT_EQ(frmMain->PanelLeft->Width(), 180);

    frmMain->btnLeftPanel->Click();
    EXPECT_EQ(SplitType, 0);
    EXPECT_FALSE(frmMain->PanelRight->Visible());
    EXPECT_FALSE(frmMain->PanelSplit->Visible());
    // Alone in the window, the outline fills it instead of keeping a fixed width, so no width is
    // compared here.
    EXPECT_EQ(frmMain->PanelLeft->Align(), alClient);
    EXPECT_TRUE(frmMain->mnuLeftPanel->Checked());
}

TEST_F(StartupTest, DefaultWindowFromMaximised) {
    RegisterBde();
    // Starting with the topic alone, and maximised below, makes the command change the window
    // state, the size and the layout, so none of the checks can pass by default.
    WriteSetting("SplitType", "2");
    Start();
    frmMain->SetWindowState(wsMaximized);
    frmMain->mnuFenetreParDefaut->Click();
    EXPECT_EQ(frmMain->WindowState(), wsNormal);
    EXPECT_EQ(frmMain->Width(), DefaultWidth);
    EXPECT_EQ(frmMain->Height(), DefaultHeight);
    EXPECT_EQ(OutlineWidth, DefaultWidth / 3);
    EXPECT_EQ(frmMain->PanelLeft->Width(), DefaultWidth / 3);
    EXPECT_EQ(SplitType, 1);
    EXPECT_TRUE(frmMain->btnBothPanel->Down());
}

TEST_F(StartupTest, ResizeTracksNormalRectangleOnly) {
    RegisterBde();
    Start();
    frmMain->SetBounds(5, 6, 500, 300);
    frmMain->FormResize(frmMain.get());
    EXPECT_EQ(WindowLeft, 5);
    EXPECT_EQ(WindowHeight, 300);
    // The leading :: selects the program's global and not the form's method of the same name. It
    // holds 0 for a normal window and 1 for a maximised one.
    EXPECT_EQ(::WindowState, 0);
    frmMain->SetWindowState(wsMaximized);
    frmMain->FormResize(frmMain.get());
    EXPECT_EQ(::WindowState, 1);
    // The width from before maximising must survive, so that the normal rectangle is still known
    // while the window fills the screen.
    EXPECT_EQ(WindowWidth, 500);
    frmMain->SetWindowState(wsMinimized);
    frmMain->FormResize(frmMain.get());
    // Minimising changes neither the state nor the rectangle: a window that was maximised before
    // still counts as maximised.
    EXPECT_EQ(::WindowState, 1);
    EXPECT_EQ(WindowWidth, 500);
}

} // namespace
