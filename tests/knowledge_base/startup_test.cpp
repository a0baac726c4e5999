// Start-up, shutdown and the settings file, through the scripted user.

#include "startup_fixture.h"

#include "knowledge_base/helpcontext.h"
#include "knowledge_base/commands/panes.h"
#include "knowledge_base/settings.h"
#include "knowledge_base/forms/about.h"
#include "knowledge_base/forms/environnement.h"
#include "knowledge_base/forms/erropendb.h"
#include "knowledge_base/forms/gestart.h"
#include "knowledge_base/forms/presenta.h"
#include "knowledge_base/forms/textedit.h"
#include "knowledge_base/program.h"

#include "vcl/buttons.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/menus.h"
#include "vcl/outline.h"
#include "vcl/printers.h"
#include "vcl/stdctrls.h"
#include "win16/files.h"
#include "win16/machine.h"
#include "win16/profile.h"

#include <functional>

namespace {

TEST_F(StartupTest, FirstStartUsesDefaultsAndCentresTheNotice) {
    RegisterBde();
    Start();
    user.verifyAllConsumed();

    // The expected rectangle comes from the program's own DefaultWindowRect and the current
    // screen, so the test ties the form to that rule and not to fixed numbers.
    WindowRect def = DefaultWindowRect(Screen->Width(), Screen->Height());
    EXPECT_EQ(frmMain->Left(), def.Left);
    EXPECT_EQ(frmMain->Top(), def.Top);
    EXPECT_EQ(frmMain->Width(), def.Width);
    EXPECT_EQ(frmMain->Height(), def.Height);
    EXPECT_EQ(frmMain->WindowState(), wsNormal);
    EXPECT_EQ(frmMain->Caption(), "VELKARO - 1.3");

    EXPECT_EQ(SplitType, 1);
    EXPECT_TRUE(frmMain->btnBothPanel->Down());
    EXPECT_TRUE(frmMain->PanelSplit->Visible());
    EXPECT_TRUE(frmMain->PanelRight->Visible());
    // With no OutlineWidth stored, the left panel takes a third of the window width, rounded down
    // by the integer division.
    EXPECT_EQ(frmMain->PanelLeft->Width(), def.Width / 3);

    EXPECT_EQ(FontName, "Courier New");
    EXPECT_EQ(FontSize, 10);
    EXPECT_EQ(FontColor, 0);
    EXPECT_FALSE(FontBold || FontItalic || FontUnderline || FontStrikeout);
    EXPECT_TRUE(::ShowHint && ConfirmDelTopic && ConfirmDelFolder && ConfirmMoveItem);
    EXPECT_TRUE(FirstTime);
    EXPECT_EQ(DatabaseDir, "");

    TPanel& notice = *frmMain->PnlFirstTime;
    EXPECT_TRUE(notice.Visible());
    // 409 by 273 is the size that the centring subtracts from the client area. Half the remainder
    // goes on each side, rounded down: a client width of 1000 would give a left edge of 295.
    EXPECT_EQ(notice.Left(), (frmMain->ClientWidth() - 409) / 2);
    EXPECT_EQ(notice.Top(), (frmMain->ClientHeight() - 273) / 2);
    EXPECT_EQ(frmMain->Label1->Caption(), "Thank you for trying VELKARO!");
    EXPECT_FALSE(Starting);
    EXPECT_EQ(frmPresentation, nullptr);
    EXPECT_EQ(ProgramDir, "C:\\PROG\\");

    EXPECT_EQ(frmMain->Menu(), frmMain->SecondMenu);
    EXPECT_FALSE(frmMain->PanelAllClient->Visible());
    // ReadSetting answers "<missing>" for an absent key, so the empty string shows that the start
    // itself wrote an empty DatabaseName.
    EXPECT_EQ(ReadSetting("DatabaseName", "DATABASE"), "");
}

TEST_F(StartupTest, StartOpensTheLastDatabaseWithoutTheNotice) {
    RegisterBde();
    NewDatabase("C:\\VK_DB");
    // The trailing backslash and FirstTime = 1 are both set on purpose. The start has to strip the
    // first, in the global and in the file, and opening a database has to suppress the notice even
    // though FirstTime asks for it.
    WriteSetting("DatabaseName", "C:\\VK_DB\\", "DATABASE");
    WriteSetting("FirstTime", "1");
    Start();
    EXPECT_EQ(DatabaseDir, "C:\\VK_DB");
    EXPECT_EQ(frmMain->Menu(), frmMain->MainMenu);
    EXPECT_TRUE(frmMain->PanelAllClient->Visible());
    EXPECT_FALSE(frmMain->PnlFirstTime->Visible());
    EXPECT_FALSE(FirstTime);
    EXPECT_EQ(ReadSetting("FirstTime"), "0");
    EXPECT_EQ(ReadSetting("DatabaseName", "DATABASE"), "C:\\VK_DB");
    EXPECT_EQ(frmMain->Outline->Items(1).Text(), "ROOT");

    bool canClose = false;
    // The close query saves the selected outline item and also closes the database. The item has
    // to be saved first, because SaveSettings writes an empty OutlineItem once DatabaseDir is
    // empty.
    frmMain->FormCloseQuery(frmMain.get(), canClose);
    EXPECT_EQ(ReadSetting("OutlineItem"), "ROOT");
    EXPECT_EQ(DatabaseDir, "");
}

TEST_F(StartupTest, DatabaseErrorDialogOfTheStartShowsItsTexts) {
    RegisterBde();
    // The directory exists but holds no table files, so the start gets as far as trying to open it
    // and fails there.
    win16::CreateDirectory("C:\\NOTADB");
    WriteSetting("DatabaseName", "C:\\NOTADB", "DATABASE");
    // The handler must be queued before Start, because the dialog opens and is answered inside
    // that call.
    user.onModal<TfrmErrOpenDb>([](TfrmErrOpenDb& d) {
        EXPECT_EQ(d.Caption(), "Database access error");
        EXPECT_EQ(d.Label1->Caption(),
                  "An error occured while openning database in the following directory:");
        EXPECT_EQ(d.lblRepertoire->Caption(), "C:\\NOTADB");
        EXPECT_EQ(d.Label3->Caption(), "Do you want to continue?");
        EXPECT_EQ(d.btnOui->Caption(), "&Yes");
        EXPECT_EQ(d.btnNon->Caption(), "&No");
        EXPECT_EQ(d.btnAide->Caption(), "&Help");
        EXPECT_FALSE(d.Image1->Picture().Bitmap().Empty());
        // Yes lets the start go on without a database: DatabaseDir ends up empty and the form
        // shows SecondMenu.
        d.btnOui->Click();
    });
    Start();
    user.verifyAllConsumed();
    EXPECT_EQ(DatabaseDir, "");
    EXPECT_EQ(frmMain->Menu(), frmMain->SecondMenu);
}

// Close database, quit, start again: nothing opens, and the recent list, though loaded, stays
// out of the menus until a database has been opened.
TEST_F(StartupTest, RestartAfterCloseOpensNothingAndHidesRecentEntriesUntilAnOpen) {
    RegisterBde();
    NewDatabase("C:\\VK_DB");
    WriteSetting("DatabaseName", "C:\\VK_DB", "DATABASE");
    Start();
    ASSERT_EQ(DatabaseDir, "C:\\VK_DB");
    // Closing the database before quitting is what leaves the next start with nothing to open.
    // Quitting with it open would keep its name in the file, as
    // StartOpensTheLastDatabaseWithoutTheNotice checks.
    frmMain->mnuCloseDatabaseClick(nullptr);
    bool canClose = false;
    frmMain->FormCloseQuery(frmMain.get(), canClose);
    ASSERT_TRUE(canClose);
    // The forms of the first run are released so that the second Start builds its own and can take
    // its state from the settings file alone.
    FreeForms();

    Start();
    EXPECT_EQ(DatabaseDir, "");
    EXPECT_EQ(frmMain->Menu(), frmMain->SecondMenu);
    // The entry is loaded into the list box although its menu items stay hidden, so the list's
    // count and the items' visibility are checked apart.
    ASSERT_EQ(frmMain->lstLastBases->Count(), 1);
    for (TMenuItem* item :
         {frmMain->mnuLB1Tiret, frmMain->mnuLB1Nom1, frmMain->mnuLB2Tiret, frmMain->mnuLB2Nom1})
        EXPECT_FALSE(item->Visible()) << item->Name();

    // The handler is called directly because the menu item is still hidden. Opening the entry then
    // reveals it with its number and path, while the second entry stays hidden because the list
    // holds one name.
    frmMain->mnuLB1Nom1Click(nullptr);
    EXPECT_EQ(DatabaseDir, "C:\\VK_DB");
    EXPECT_EQ(frmMain->Menu(), frmMain->MainMenu);
    EXPECT_TRUE(frmMain->mnuLB1Tiret->Visible());
    EXPECT_EQ(frmMain->mnuLB1Nom1->Caption(), "&1 C:\\VK_DB");
    EXPECT_FALSE(frmMain->mnuLB1Nom2->Visible());
}

TEST_F(StartupTest, SavedGeometryMinimisedStateAndUnknownLayout) {
    RegisterBde();
    // The first element spells out std::pair to fix the element type of the list; the plain braces
    // after it convert to that type.
    for (auto [key, value] : {std::pair{"WindowLeft", "12"},
                              {"WindowTop", "34"},
                              {"WindowWidth", "640"},
                              {"WindowHeight", "420"},
                              {"OutlineWidth", "150"},
                              {"WindowState", "2"},
                              {"SplitType", "7"}})
        WriteSetting(key, value);
    Start();

    // State 2 starts the window minimised, and the unknown layout 7 falls back to layout 1 with
    // both panels, which is then also what gets saved.
    EXPECT_EQ(frmMain->WindowState(), wsMinimized);
    EXPECT_EQ(frmMain->PanelLeft->Width(), 150);
    EXPECT_TRUE(frmMain->btnBothPanel->Down());
    EXPECT_EQ(SplitType, 1);

    SaveSettings(*frmMain);
    EXPECT_EQ(ReadSetting("SplitType"), "1");
    // The rectangle written back is the normal one, 12 and 640 as read, although the window is
    // still minimised at this moment.
    EXPECT_EQ(ReadSetting("WindowLeft"), "12");
    EXPECT_EQ(ReadSetting("WindowWidth"), "640");
    // 2 is only ever read: a window saved while it started minimised restarts normal.
    EXPECT_EQ(ReadSetting("WindowState"), "0");
}

TEST_F(StartupTest, SavedMaximisedWindowReturnsToItsRectangleWhenMadeNormal) {
    RegisterBde();
    for (auto [key, value] : {std::pair{"WindowLeft", "50"},
                              {"WindowTop", "60"},
                              {"WindowWidth", "500"},
                              {"WindowHeight", "350"},
                              {"WindowState", "1"}})
        WriteSetting(key, value);
    Start();
    frmMain->Show();
    EXPECT_EQ(frmMain->WindowState(), wsMaximized);
    // Leaving the maximised state must bring back the stored 500 by 350. That works only if the
    // start applied the saved rectangle as the normal bounds as well as maximising the window.
    frmMain->SetWindowState(wsNormal);
    EXPECT_EQ(frmMain->Width(), 500);
    EXPECT_EQ(frmMain->Height(), 350);
}

TEST_F(StartupTest, WithoutBdeTheProgramEndsBeforeAnyFileIsTouched) {
    // Zero is a marker that loading could not leave behind: the file below says 12 and the default
    // is 10. If FontSize is still 0 at the end, the settings were not read.
    FontSize = 0;
    win16::WritePrivateProfileString("VELKARO", "FontSize", "12", "VELKARO.INI");
    std::string before = SettingsFileBytes();
    // The name fits the pattern that a normal start deletes, so its survival shows that the
    // program ended before the clean-up of temporary files.
    std::string stale = win16::GetTempDirectory() + "\\~VKR0001.TMP";
    win16::HFILE handle;
    ASSERT_EQ(win16::DosCreate(stale, handle), 0);
    win16::DosClose(handle);

    // The test leaves out RegisterBde, which makes the engine check fail. The message has to be
    // expected before Start, since it is answered during that call.
    user.expectMessage("Cannot start VELKARO: BDE not installed.", mtError, {mbOK, mbHelp}, hcNoEngine)
        .answer(mrOk);
    // The program ends by throwing EHalt out of Start, so the test can go on to inspect the files
    // and globals.
    EXPECT_THROW(Start(), EHalt);
    user.verifyAllConsumed();
    EXPECT_EQ(SettingsFileBytes(), before);
    EXPECT_EQ(FontSize, 0) << "no setting was read";
    EXPECT_TRUE(win16::FileExists(stale));
    EXPECT_EQ(frmPresentation, nullptr);
}

TEST_F(StartupTest, StaleTemporaryFilesOfVelkaroGoAndOthersStay) {
    RegisterBde();
    std::string temp = win16::GetTempDirectory() + "\\";
    // The first two names match in different letter case. Each of the others breaks one part of
    // the pattern: the letters after the tilde, the extension, or the tilde itself.
    const char* names[] = {"~VKR1A2B.TMP", "~vkrffff.tmp", "~XXX0001.TMP", "~VKR0002.TXT",
                           "VKR0003.TMP"};
    for (const char* name : names) {
        win16::HFILE handle;
        ASSERT_EQ(win16::DosCreate(temp + name, handle), 0);
        win16::DosClose(handle);
    }
    Start();
    EXPECT_FALSE(win16::FileExists(temp + "~VKR1A2B.TMP"));
    EXPECT_FALSE(win16::FileExists(temp + "~vkrffff.tmp"));
    EXPECT_TRUE(win16::FileExists(temp + "~XXX0001.TMP"));
    EXPECT_TRUE(win16::FileExists(temp + "~VKR0002.TXT"));
    EXPECT_TRUE(win16::FileExists(temp + "VKR0003.TMP"));
    // TempDir keeps its trailing backslash, so a file name can be appended to it directly, as
    // QuitClosesThroughTheCloseQuery does.
    EXPECT_EQ(TempDir, temp);
}

// --- Reading and writing the settings file ----------------------------------------------------

struct ReadCase {
    // Becomes the last part of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* name;
    // Key and value pairs written to the settings file before loading; an empty list writes
    // nothing.
    std::vector<std::pair<const char*, const char*>> keys;
    // Runs after LoadSettings and compares the global variables with what the keys should have
    // produced.
    std::function<void()> check;
};

class SettingsReading : public StartupTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(SettingsReading, ReadsAsTheProgramDoes) {
    // LoadSettings is called here without Start, so the test sets the file name and the default
    // rectangle itself. They must be in place before loading, because they are the fallback for
    // missing window keys.
    IniFileName = "VELKARO.INI";
    DefaultLeft = 10;
    DefaultTop = 20;
    DefaultWidth = 700;
    DefaultHeight = 500;
    for (auto [key, value] : GetParam().keys)
        WriteSetting(key, value);
    LoadSettings();
    GetParam().check();
}

// Each case pairs the keys in the file with the globals expected after loading. In
// SystemColourKeepsAllBits, -2147483640 is the signed 32-bit reading of 0x80000008, so the top bit
// must survive the conversion. An empty FontName is kept as it is, while an empty number falls
// back to its default. The last lambda names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Keys, SettingsReading,
    ::testing::Values(
        ReadCase{"NoFileGivesDefaults",
                 {},
                 [] {
                     EXPECT_EQ(WindowLeft, 10);
                     EXPECT_EQ(WindowTop, 20);
                     EXPECT_EQ(WindowWidth, 700);
                     EXPECT_EQ(WindowHeight, 500);
                     // A third of the default width: 700 / 3 = 233. The next case shows that the
                     // width just read from the file is used when there is one, 900 / 3 = 300.
                     EXPECT_EQ(OutlineWidth, 233);
                     EXPECT_EQ(::WindowState, 0);
                     EXPECT_EQ(SplitType, 1);
                     EXPECT_EQ(OutlineItem, "");
                 }},
        ReadCase{"OutlineWidthFollowsWidthJustRead",
                 {{"WindowWidth", "900"}},
                 [] { EXPECT_EQ(OutlineWidth, 300); }},
        ReadCase{"AnyNonZeroIsTrue",
                 {{"FontBold", "7"}, {"ShowHint", "0"}},
                 [] {
                     EXPECT_TRUE(FontBold);
                     EXPECT_FALSE(::ShowHint);
                 }},
        ReadCase{"NotANumberGivesTheDefault",
                 {{"FontSize", "abc"}, {"SplitType", ""}, {"FirstTime", "yes"}},
                 [] {
                     // Text that is not a number and an empty value both count as absent, so the
                     // defaults 10, 1 and true apply.
                     EXPECT_EQ(FontSize, 10);
                     EXPECT_EQ(SplitType, 1);
                     EXPECT_TRUE(FirstTime);
                 }},
        ReadCase{"HexadecimalAndNegative",
                 {{"FontColor", "0xFF0000"}, {"WindowLeft", "-4"}},
                 [] {
                     // A 0x prefix is read as hexadecimal, and a negative position is kept as it
                     // is and not raised to zero.
                     EXPECT_EQ(FontColor, 0xFF0000);
                     EXPECT_EQ(WindowLeft, -4);
                 }},
        ReadCase{"SystemColourKeepsAllBits",
                 {{"FontColor", "-2147483640"}},
                 [] { EXPECT_EQ(FontColor, static_cast<int32_t>(0x80000008u)); }},
        ReadCase{"EmptyFontNameIsKept", {{"FontName", ""}}, [] { EXPECT_EQ(FontName, ""); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupTest, DatabaseNameLosesOneTrailingBackslash) {
    IniFileName = "VELKARO.INI";
    WriteSetting("DatabaseName", "C:\\VK_DB\\", "DATABASE");
    LoadSettings();
    EXPECT_EQ(DatabaseDir, "C:\\VK_DB");
    // Writes the global, which has already lost its backslash, so the file ends up with the
    // shortened form too.
    SaveDatabaseName();
    EXPECT_EQ(ReadSetting("DatabaseName", "DATABASE"), "C:\\VK_DB");
}

TEST_F(StartupTest, FontKeysAreWrittenBackAsTheGlobalsHoldThem) {
    RegisterBde();
    WriteSetting("FontBold", "7");
    Start();
    // The activation handler is run by hand. It leaves the font keys in the file as the globals
    // hold them, so a 7 that was read as true comes back as 1, and it gives the memo the same
    // font.
    frmMain->FormActivate(frmMain.get());
    EXPECT_EQ(ReadSetting("FontBold"), "1");
    EXPECT_EQ(ReadSetting("FontName"), "Courier New");
    EXPECT_EQ(ReadSetting("FontSize"), "10");
    EXPECT_EQ(ReadSetting("FontColor"), "0");
    EXPECT_EQ(frmMain->Memo->Font().Name(), "Courier New");
    EXPECT_EQ(frmMain->Memo->Font().Style(), static_cast<TFontStyles>(fsBold));
}

TEST_F(StartupTest, SaveSettingsWritesLayoutKeysOnlyAndFolderForPlaceholder) {
    RegisterBde();
    Start();
    FillOutline();
    // The outline is filled by hand, so the directory is set by hand as well: SaveSettings stores
    // the selected item only while DatabaseDir is not empty.
    DatabaseDir = "C:\\VK_DB";
    // The placeholder stands for a folder without topics and is no topic itself, so the name saved
    // is that of its folder, "Empty".
    frmMain->Outline->SetSelectedItem(ItemIndex("< no topic >"));
    frmMain->mnuSaveConfigNowClick(nullptr);
    EXPECT_EQ(ReadSetting("OutlineItem"), "Empty");
    EXPECT_EQ(ReadSetting("FirstTime"), "<missing>");
    // As the start-up without a database wrote it: saving the layout leaves the name alone.
    EXPECT_EQ(ReadSetting("DatabaseName", "DATABASE"), "");

    frmMain->Outline->SetSelectedItem(ItemIndex("Soup"));
    SaveSettings(*frmMain);
    EXPECT_EQ(ReadSetting("OutlineItem"), "Soup");

    // With no database open, the item still selected in the outline is not saved; the key is
    // written empty.
    DatabaseDir.clear();
    SaveSettings(*frmMain);
    EXPECT_EQ(ReadSetting("OutlineItem"), "");
}

TEST_F(StartupTest, ARefusedWriteStopsTheSaveAndReachesTheCaller) {
    RegisterBde();
    Start();
    std::string before = SettingsFileBytes();
    // Attribute 1 is the DOS read-only flag. The start has already created the file, so it exists
    // to be flagged, and every later write to it is refused.
    ASSERT_EQ(win16::SetFileAttributes(win16::GetWindowsDirectory() + "\\VELKARO.INI", 1), 0);
    EXPECT_THROW(frmMain->mnuSaveConfigNowClick(nullptr), EInOutError);
    EXPECT_EQ(SettingsFileBytes(), before);
}

TEST_F(StartupTest, ClosingTheWindowSavesLayoutAndMaximisedState) {
    RegisterBde();
    Start();
    frmMain->SetBounds(30, 40, 700, 500);
    // The resize handler is called by hand so that the program records 30, 40, 700 and 500 before
    // the window is maximised. The saved rectangle must be this one and not the maximised size.
    frmMain->FormResize(frmMain.get());
    frmMain->SetWindowState(wsMaximized);
    bool canClose = false;
    frmMain->FormCloseQuery(frmMain.get(), canClose);
    EXPECT_TRUE(canClose);
    EXPECT_EQ(ReadSetting("WindowState"), "1");
    EXPECT_EQ(ReadSetting("WindowLeft"), "30");
    EXPECT_EQ(ReadSetting("WindowWidth"), "700");
    EXPECT_EQ(ReadSetting("ShowHint"), "1");
    EXPECT_EQ(Screen->Cursor(), crDefault); // closing the database ends the busy cursor
}

TEST_F(StartupTest, QuitClosesThroughTheCloseQuery) {
    RegisterBde();
    Start();
    frmMain->Show();
    // Created after Start, which would have deleted it, so its absence at the end shows that
    // quitting cleans up too.
    std::string stale = TempDir + "~VKR00AA.TMP";
    win16::HFILE handle;
    ASSERT_EQ(win16::DosCreate(stale, handle), 0);
    win16::DosClose(handle);
    frmMain->mnuQuitter2->Click();
    EXPECT_FALSE(frmMain->Visible());
    // The layout keys are saved by the close query, so finding WindowWidth in the file shows that
    // the menu item went through it and did not just hide the window.
    EXPECT_NE(ReadSetting("WindowWidth"), "<missing>");
    EXPECT_FALSE(win16::FileExists(stale));
}

// --- Options dialog and fonts -------------------------------------------------------------------

TEST_F(StartupTest, OptionsDialogOkChangesAndSavesCancelChangesNothing) {
    RegisterBde();
    Start();
    user.onModal<TfrmEnvironnement>([](TfrmEnvironnement& d) {
        // Only a to z are folded.
        EXPECT_EQ(d.lblDatabaseDir->Caption(), "C:\\VK_DB\\\xc9T\xe9");
        EXPECT_TRUE(d.chkDelTopic->Checked());
        EXPECT_TRUE(d.chkHint->Checked());
        d.chkDelTopic->SetChecked(false);
        d.chkHint->SetChecked(false);
        d.btnOK->Click();
    });
    // The handler above runs when the dialog opens, so it already sees this path. The t becomes T
    // in the label, while the bytes C9 and E9 stay as they are.
    DatabaseDir = "C:\\vk_db\\\xc9t\xe9";
    frmMain->mnuEnvironnementClick(nullptr);
    user.verifyAllConsumed();
    EXPECT_FALSE(ConfirmDelTopic);
    EXPECT_FALSE(::ShowHint);
    EXPECT_TRUE(ConfirmDelFolder);
    // OK also passes the new hint setting on to the panels at once, without a restart.
    EXPECT_FALSE(frmMain->PanelTool->ShowHint());
    EXPECT_FALSE(frmMain->PanelTopic->ShowHint());
    EXPECT_EQ(ReadSetting("ConfirmDelTopic"), "0");
    EXPECT_EQ(ReadSetting("ShowHint"), "0");

    std::string before = SettingsFileBytes();
    // The boxes are changed before Cancel, so the test would notice if a click on a box altered a
    // global directly and did not wait for OK.
    user.onModal<TfrmEnvironnement>([](TfrmEnvironnement& d) {
        d.chkMoveItem->SetChecked(false);
        d.chkHint->SetChecked(true);
        d.btnAnnuler->Click();
    });
    frmMain->mnuEnvironnementClick(nullptr);
    user.verifyAllConsumed();
    EXPECT_TRUE(ConfirmMoveItem);
    EXPECT_FALSE(::ShowHint);
    EXPECT_EQ(SettingsFileBytes(), before);
}

TEST_F(StartupTest, OptionsDialogHelpOpensItsContext) {
    RegisterBde();
    Start();
    user.onModal<TfrmEnvironnement>([](TfrmEnvironnement& d) {
        d.btnAide->Click();
        // Help leaves the dialog open, so the script has to cancel it to end the modal loop.
        d.btnAnnuler->Click();
    });
    user.expectHelp(hcOptions);
    frmMain->mnuEnvironnementClick(nullptr);
    user.verifyAllConsumed();
}

TEST_F(StartupTest, FontDialogOkKeepsChosenFontCancelKeepsOld) {
    RegisterBde();
    WriteSetting("FontItalic", "1");
    Start();
    // The dialog opens with the program's current font, including the italic read from the file.
    // Returning true stands for OK and false for Cancel.
    user.onDialog<TFontDialog>([](TFontDialog& d) {
        EXPECT_EQ(d.Font().Name(), "Courier New");
        EXPECT_EQ(d.Font().Style(), static_cast<TFontStyles>(fsItalic));
        d.Font().SetName("Arial");
        d.Font().SetSize(14);
        d.Font().SetColor(clBlue);
        d.Font().SetStyle(fsBold | fsStrikeOut);
        return true;
    });
    frmMain->mnuModifierPoliceClick(nullptr);
    user.verifyAllConsumed();
    EXPECT_EQ(FontName, "Arial");
    EXPECT_EQ(FontSize, 14);
    EXPECT_EQ(FontColor, clBlue);
    EXPECT_TRUE(FontBold && FontStrikeout);
    EXPECT_FALSE(FontItalic || FontUnderline);
    // Colours are written in decimal. clBlue has its blue part in the third byte, so 0xFF0000
    // becomes 16711680.
    EXPECT_EQ(ReadSetting("FontColor"), "16711680");
    EXPECT_EQ(ReadSetting("FontItalic"), "0");
    // The font has to reach the memos of three different forms, not just the one in the main
    // window.
    for (TMemo* memo : {frmMain->Memo, textEdit->Memo, frmGestArticle->MemoItem}) {
        EXPECT_EQ(memo->Font().Name(), "Arial");
        EXPECT_EQ(memo->Font().Size(), 14);
        EXPECT_EQ(memo->Font().Color(), clBlue);
        EXPECT_EQ(memo->Font().Style(), static_cast<TFontStyles>(fsBold | fsStrikeOut));
    }

    std::string before = SettingsFileBytes();
    user.onDialog<TFontDialog>([](TFontDialog& d) {
        d.Font().SetName("Times New Roman");
        return false;
    });
    frmMain->mnuModifierPoliceClick(nullptr);
    user.verifyAllConsumed();
    EXPECT_EQ(FontName, "Arial");
    EXPECT_EQ(SettingsFileBytes(), before);
}

TEST_F(StartupTest, FontKeysAreWrittenAgainWhenADialogHasClosed) {
    RegisterBde();
    Start();
    frmMain->Show();
    // The key is removed while the window is already up, so finding it again later means that it
    // was rewritten after the dialog closed.
    win16::DeletePrivateProfileKey("VELKARO", "FontName", "VELKARO.INI");
    user.onModal<TfrmAbout>([](TfrmAbout& d) { d.btnOK->Click(); });
    frmMain->mnuAboutClick(nullptr);
    user.verifyAllConsumed();
    EXPECT_EQ(ReadSetting("FontName"), "Courier New");
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(StartupTest, PrinterFontTakesTheTextFontAndWritesNothing) {
    // Start is not called here. The file name is set so that a write by ApplyPrinterFont would
    // land in the file whose absence is checked at the end.
    IniFileName = "VELKARO.INI";
    FontName = "Times New Roman";
    FontSize = 12;
    FontBold = FontItalic = FontStrikeout = false;
    FontUnderline = true;
    FontColor = clMaroon;
    ApplyPrinterFont();
    TFont& font = Printer()->Canvas()->Font();
    EXPECT_EQ(font.Name(), "Times New Roman");
    EXPECT_EQ(font.Size(), 12);
    EXPECT_EQ(font.Color(), clMaroon);
    EXPECT_EQ(font.Style(), static_cast<TFontStyles>(fsUnderline));
    EXPECT_FALSE(SettingsFileExists());
}

TEST_F(StartupTest, DefaultFontResetsAndWrites) {
    RegisterBde();
    WriteSetting("FontName", "Arial");
    WriteSetting("FontUnderline", "1");
    Start();
    // The reset has to replace the stored Arial and underline in the file and in the memo, without
    // any dialog.
    frmMain->mnuPoliceParDefautClick(nullptr);
    EXPECT_EQ(ReadSetting("FontName"), "Courier New");
    EXPECT_EQ(ReadSetting("FontUnderline"), "0");
    EXPECT_EQ(frmMain->Memo->Font().Name(), "Courier New");
}

} // namespace
