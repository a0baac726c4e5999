// "View annex": which items open the viewer, what it lists, the repair of a topic marked
// with annexes it does not have, View and Execute.

#include "annexview_fixture.h"
#include "child_process.h"

#include "knowledge_base/helpcontext.h"
#include "knowledge_base/commands/navigation.h"
#include "knowledge_base/database/outline_rebuild.h"
#include "knowledge_base/forms/bmpedit.h"
#include "knowledge_base/forms/gestannexe.h"
#include "knowledge_base/forms/textedit.h"
#include "knowledge_base/forms/waitendapp.h"
#include "knowledge_base/globals.h"

#include "components/tablist.h"
#include "dbe/dbtables.h"
#include "vcl/buttons.h"
#include "vcl/extctrls.h"
#include "vcl/menus.h"
#include "vcl/outline.h"
#include "vcl/stdctrls.h"
#include "vcl/sysutils.h"
#include "win16/files.h"
#include "win16/profile.h"

#include <QTimer>

#include <fstream>

namespace {

// Each entry is the annex's file name, a tab and its description, as in "beach.bmp", tab, "The
// beach".
std::vector<std::string> Entries(TTabListBox& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.Items().Count(); ++i)
        out.push_back(list.Items().Strings(i));
    return out;
}

std::vector<std::string> Lines(TStrings& strings) {
    std::vector<std::string> out;
    for (int i = 0; i < strings.Count(); ++i)
        out.push_back(strings.Strings(i));
    return out;
}

TEST_F(AnnexViewTest, ItemsWithoutAnnexesDisableTheButtonAndShowNothing) {
    OpenAnnexSample();
    // The outline shows an empty folder with one placeholder line under it, so that line is the
    // item right after the folder. The assertion below guards this reckoning.
    const int32_t placeholder = FindOutlineItem(*frm, "Empty") + 1;
    struct Case {
        const char* what;
        int32_t item;
    } cases[] = {
        {"the root", 1},
        {"a folder", FindOutlineItem(*frm, "Trips")},
        {"an empty folder's placeholder", placeholder},
        {"a topic without annexes", FindOutlineItem(*frm, "Plain")},
    };
    ASSERT_TRUE(IsPlaceholderText(frm->Outline->Items(placeholder).Text()));
    const std::string before = Snapshot();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        frm->Outline->SetSelectedItem(c.item);
        // Enabled by hand for each item, so that finding it disabled afterwards is the command's
        // own doing.
        frm->btnAnnexe->SetEnabled(true);
        frm->btnAnnexeClick(nullptr); // an unexpected dialog fails the test
        user.verifyAllConsumed();
        EXPECT_FALSE(frm->btnAnnexe->Enabled());
        // Opening the Topic menu works out the state of its items, so the handler is called before
        // that state is checked.
        frm->mnuArticleClick(nullptr);
        EXPECT_FALSE(frm->mnuAnnexe->Enabled());
    }
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(AnnexViewTest, ATopicWhoseRowHasGoneIsReportedAndDisablesTheButton) {
    OpenAnnexSample();
    // The row goes after the database was opened, so the outline still shows the topic and it can
    // be selected, while the lookup in the table fails.
    ASSERT_TRUE(DeleteRowBehind("TOPIC", "ixTopicTitle", "Photos"));
    Select("Photos");
    frm->btnAnnexe->SetEnabled(true);
    user.expectMessage("Topic inaccessible.", mtError, {mbOK, mbHelp}, 0).answer(mrOk);
    frm->btnAnnexeClick(nullptr);
    user.verifyAllConsumed();
    EXPECT_FALSE(frm->btnAnnexe->Enabled());
}

TEST_F(AnnexViewTest, TheViewerListsTheTopicsAnnexesWithTheFirstSelected) {
    OpenAnnexSample();
    // The Topic menu's item and the topic bar's button run the same command.
    Select("Photos");
    frm->btnAnnexe->SetEnabled(true);
    // Stands for opening the menu, which enables the annex item for this topic. Without it the
    // click further down could meet an item in an old state.
    frm->mnuArticleClick(nullptr);
    ASSERT_TRUE(frm->mnuAnnexe->Enabled());
    // Written out instead of using InViewer, since that helper starts the command from the button
    // and closes the viewer itself.
    user.onModal<TfrmGestAnnexe>([this](TfrmGestAnnexe& d) {
        EXPECT_EQ(d.Caption(), "Annex");
        EXPECT_EQ(d.HelpContext(), hcAnnexes);
        EXPECT_EQ(Entries(*d.lstAnnexe),
                  (std::vector<std::string>{"beach.bmp\tThe beach", "notes.txt\tTrip notes",
                                            "notes.txt\tOlder notes"}));
        EXPECT_EQ(Lines(*d.lstInternalName),
                  (std::vector<std::string>{"_0000001.BMP", "_0000002.TXT", "_0000003.TXT"}));
        EXPECT_TRUE(d.lstAnnexe->MultiSelect());
        EXPECT_EQ(d.lstAnnexe->TabPercentages(), "30");
        EXPECT_EQ(d.lstAnnexe->ItemIndex(), 0);
        EXPECT_EQ(d.lstAnnexe->SelCount(), 1);
        EXPECT_TRUE(d.lstAnnexe->Selected(0));
        for (TButton* b : {d.btnVoir, d.btnExecuter, d.btnCopier, d.btnSelectAll})
            EXPECT_TRUE(b->Enabled()) << b->Caption();
        EXPECT_EQ(d.ActiveControl(), d.btnFermer);
        EXPECT_EQ(Screen->Cursor(), crDefault);
        // Selecting all changes the selection but not the focus: three entries are selected and
        // the current one is still the first.
        d.btnSelectAllClick(nullptr);
        EXPECT_EQ(d.lstAnnexe->SelCount(), 3);
        EXPECT_EQ(d.lstAnnexe->ItemIndex(), 0);
        user.expectHelp(hcAnnexes);
        d.btnAide->Click();
        d.btnFermer->Click();
        EXPECT_EQ(d.ModalResult(), mrOk);
    });
    frm->mnuAnnexe->Click();
    user.verifyAllConsumed();
    EXPECT_TRUE(frm->btnAnnexe->Enabled());
}

TEST_F(AnnexViewTest, ATopicMarkedWithAnnexesButWithoutRowsHasItsFlagRepaired) {
    OpenAnnexSample();
    // Taken before the repair, to show that it neither counts as an update of the database nor
    // rewrites the outline file.
    const int32_t updates = UpdateCount(dir);
    const std::string cache = ReadFile(dir + "\\OUTLINE.VKO");
    InViewer("Marked", [](TfrmGestAnnexe& d) {
        EXPECT_EQ(d.lstAnnexe->Items().Count(), 0);
        EXPECT_FALSE(d.btnVoir->Enabled());
        EXPECT_FALSE(d.btnExecuter->Enabled());
        EXPECT_FALSE(d.btnCopier->Enabled());
        EXPECT_TRUE(d.btnSelectAll->Enabled());
        d.btnSelectAllClick(nullptr); // nothing to select; the buttons stay disabled
        EXPECT_FALSE(d.btnCopier->Enabled());
    });
    // Compared with two topics whose state is known, Plain without annexes and Photos with them,
    // so the test does not depend on how the field writes true and false.
    EXPECT_EQ(TopicField("Marked", "TopicHasAnnex"), TopicField("Plain", "TopicHasAnnex"));
    EXPECT_NE(TopicField("Marked", "TopicHasAnnex"), TopicField("Photos", "TopicHasAnnex"));
    EXPECT_EQ(UpdateCount(dir), updates);
    EXPECT_EQ(ReadFile(dir + "\\OUTLINE.VKO"), cache);
    EXPECT_EQ(frm->tbTopic->IndexName(), "");
    // Next time the command finds the flag false.
    frm->btnAnnexeClick(nullptr);
    EXPECT_FALSE(frm->btnAnnexe->Enabled());
}

TEST_F(AnnexViewTest, ViewShowsBitmapsInTheBitmapWindowAndEverythingElseAsText) {
    OpenAnnexSample();
    // The new rows follow the three of the sample and so become entries 3, 4 and 5. The last
    // extension decides, in any letter case: Shore.BMP is a bitmap, map.bmp.txt is text.
    AddAnnexRow(photos, "_0000004.BMP", "Shore.BMP", "Upper case", beachBmp);
    // The length is given because the data holds a zero byte, at which a plain literal would end
    // after "ab". The text window must show all six bytes.
    AddAnnexRow(photos, "_0000005.BIN", "data.bin", "Binary", std::string("ab\0\x01\xFFz", 6));
    AddAnnexRow(photos, "_0000006.TXT", "map.bmp.txt", "Text after all", "a map\r\n");
    struct Case {
        int entry;
        bool bitmap;
        std::string title;
        std::vector<std::string> lines; // of the text window
    } cases[] = {
        {0, true, "beach.bmp", {}},
        {3, true, "Shore.BMP", {}},
        {1, false, "notes.txt", {"line one", "line two"}},
        {4, false, "data.bin", {std::string("ab\0\x01\xFFz", 6)}},
        {5, false, "map.bmp.txt", {"a map"}},
    };
    InViewer("Photos", [&](TfrmGestAnnexe& d) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.title);
            // With several entries selected, the one with the focus is viewed.
            d.btnSelectAllClick(nullptr);
            d.lstAnnexe->SetItemIndex(c.entry);
            if (c.bitmap) {
                // The handler refers to this round's case. That holds because the check after the
                // click ensures it has been used before the loop moves on.
                user.onModal<TBmpEdit>([&](TBmpEdit& v) {
                    EXPECT_EQ(v.Caption(), c.title);
                    EXPECT_TRUE(v.ReadOnlyView);
                    EXPECT_TRUE(v.panelRead->Visible());
                    EXPECT_FALSE(v.panelWrite->Visible());
                    // The sample picture is 4 by 3 pixels, so the size shows that the annex itself
                    // was loaded.
                    EXPECT_EQ(v.Image->Picture().Width(), 4);
                    EXPECT_EQ(v.Image->Picture().Height(), 3);
                    v.btnFermer->Click();
                });
            } else {
                user.onModal<TtextEdit>([&](TtextEdit& v) {
                    EXPECT_EQ(v.Caption(), c.title);
                    EXPECT_TRUE(v.ReadOnlyView);
                    EXPECT_EQ(Lines(v.Memo->Lines()), c.lines);
                    v.btnFermer->Click();
                });
            }
            d.btnVoir->Click();
            user.verifyAllConsumed();
            EXPECT_EQ(d.lstAnnexe->SelCount(), 6); // the viewer leaves the selection alone
        }
    });
}

TEST_F(AnnexViewTest, ADamagedBitmapAnnexIsReportedAndTheWindowStaysClosed) {
    OpenAnnexSample();
    // Begins with the BM signature of a bitmap file, so the fault lies in what follows it.
    WriteFile(AnnexPath("_0000001.BMP"), "BM not really a bitmap");
    InViewer("Photos", [&](TfrmGestAnnexe& d) {
        // No bitmap window is scripted, just the message, so a window that opened all the same
        // would be an unexpected dialog.
        user.expectMessage("Bitmap image is not valid.", mtError, {mbOK}, 0).answer(mrOk);
        d.btnVoir->Click();
        user.verifyAllConsumed();
    });
}

TEST_F(AnnexViewTest, AMissingAnnexFileCannotBeViewedExecutedOrCopied) {
    OpenAnnexSample();
    const std::string path = AnnexPath("_0000002.TXT");
    // Only the file goes. Its row stays, so the viewer still lists the entry.
    ASSERT_EQ(win16::DeleteFile(path), 0);
    // A row naming a file outside the annex directory is treated as a missing file.
    WriteFile("C:\\SECRET.TXT", "not an annex");
    // The internal name leads two levels up from ANXFILES, and a file called SECRET.TXT has just
    // been written to C:\. The message must be the same as for a file that is not there.
    AddAnnexRow(photos, "..\\..\\SECRET.TXT", "secret.txt", "Outside", "x");
    InViewer("Photos", [&](TfrmGestAnnexe& d) {
        // Entry 1 is the deleted notes.txt and entry 3 the row just added after the sample's
        // three.
        for (int entry : {1, 3}) {
            // The message shows the path in upper case, put together from the internal name just
            // as the row holds it.
            const std::string shown = UpperCase(AnnexPath(d.lstInternalName->Strings(entry)));
            for (TButton* b : {d.btnVoir, d.btnExecuter, d.btnCopier}) {
                SCOPED_TRACE(b->Caption());
                // Chosen anew before each button, so none depends on the state the previous one
                // left.
                SelectOnly(d, entry);
                user.expectMessage("Cannot access file:\r\n\r\n" + shown, mtError,
                                   {mbOK, mbHelp}, hcCannotAccess)
                    .answer(mrOk);
                b->Click();
                user.verifyAllConsumed();
            }
        }
    });
}

// Execute hands a copy in the temporary directory to the program associated with the type,
// waits for the program's end and deletes the copy.
class ExecuteTest : public AnnexViewTest {
protected:
    shelltest::Recorders recorders;
    QTimer watcher;
    std::vector<std::string> args;
    std::string copySeen;
    // How many program starts the watcher has dealt with, which also marks the records it has
    // already seen.
    int started = 0;

    void SetUp() override {
        AnnexViewTest::SetUp();
        ASSERT_EQ(win16::CreateDirectory("C:\\APPS"), 0);
        recorders.InstallAt("C:\\APPS\\VIEW.EXE");
        // The caret in an Extensions entry stands for the file name without its extension.
        ASSERT_TRUE(win16::WriteProfileString("Extensions", "txt", "C:\\APPS\\VIEW.EXE ^.txt"));
        // While the wait window waits: what the program got, and its copy, which it changes.
        watcher.setInterval(5);
        // Execute blocks the test while the wait window is open, so the program's side is played
        // from a timer that fires during that wait.
        QObject::connect(&watcher, &QTimer::timeout, [this] {
            const auto recs = recorders.Current();
            // Goes on only when there is a new record. After the first start both numbers are 1
            // and each tick returns here until a second program makes the count 2.
            if (static_cast<int>(recs.size()) <= started) return;
            args = recs.back().args;
            const std::string copy = TempDir + "~_000000.TXT";
            // Read before the next line changes the file, so `copySeen` holds what the program was
            // given.
            copySeen = win16::FileExists(copy) ? ReadFile(copy) : "<no copy>";
            // A program may write to the file it was given. The change lets a test find out
            // whether that reached the annex.
            if (win16::FileExists(copy)) WriteFile(copy, "changed by the program");
            ++started;
            // Ends the recorded program, which is what the wait window is waiting for. Without
            // this the wait would not finish.
            recorders.Stop(recs.back().pid);
        });
        watcher.start();
    }
};

TEST_F(ExecuteTest, TheProgramGetsATemporaryCopyThatIsDeletedAfterwards) {
    OpenAnnexSample();
    const std::string before = Snapshot();
    // The name is a tilde and the internal name, cut to eight characters: _0000002 becomes
    // ~_000000. The last digit is lost, so every annex of the sample numbered this way shares one
    // base name.
    const std::string copy = TempDir + "~_000000.TXT";
    WriteFile(copy, "left by an earlier run"); // replaced by the copy
    InViewer("Photos", [&](TfrmGestAnnexe& d) {
        d.btnSelectAllClick(nullptr);
        d.lstAnnexe->SetItemIndex(1); // the entry with the focus is started
        user.letRun<TfrmWaitEndApp>(std::chrono::seconds(10), [&](TfrmWaitEndApp&) {});
        d.btnExecuter->Click();
        user.verifyAllConsumed();
        EXPECT_EQ(started, 1);
        EXPECT_EQ(args, (std::vector<std::string>{copy}));
        // The annex's own text and not the leftover written above, so the old file was really
        // replaced.
        EXPECT_EQ(copySeen, "line one\r\nline two\r\n");
        EXPECT_FALSE(win16::FileExists(copy));

        // A double click on an entry starts it too.
        SelectOnly(d, 2);
        user.letRun<TfrmWaitEndApp>();
        d.lstAnnexe->OnDblClick(d.lstAnnexe);
        user.verifyAllConsumed();
        EXPECT_EQ(started, 2);
        EXPECT_EQ(copySeen, "older\r\n");
        EXPECT_FALSE(win16::FileExists(copy));
    });
    // The watcher overwrote both copies, so an unchanged snapshot shows that the annexes were not
    // the files handed out.
    EXPECT_EQ(Snapshot(), before); // the annexes themselves are never handed out
}

// An annex whose 8.3 name cut a longer extension goes out under the full one, so that the
// program of its type takes it for what it is.
TEST_F(ExecuteTest, TheCopyCarriesTheOriginalExtensionThatTheInternalNameCut) {
    OpenAnnexSample();
    AddAnnexRow(photos, "_0000004.tex", "notes.text", "Long extension", "plain text\r\n");
    // The entry is registered under the short extension "tex", yet the argument expected below
    // ends in ".text": the program gets the real name of the copy, not one built from "^.tex".
    ASSERT_TRUE(win16::WriteProfileString("Extensions", "tex", "C:\\APPS\\VIEW.EXE ^.tex"));
    InViewer("Photos", [&](TfrmGestAnnexe& d) {
        // The added row is the fourth, after the sample's three.
        SelectOnly(d, 3);
        user.letRun<TfrmWaitEndApp>();
        d.btnExecuter->Click();
        user.verifyAllConsumed();
    });
    EXPECT_EQ(started, 1);
    EXPECT_EQ(args, (std::vector<std::string>{TempDir + "~_000000.text"}));
    EXPECT_FALSE(win16::FileExists(TempDir + "~_000000.text"));
}

TEST_F(ExecuteTest, AFailedStartStillDeletesTheCopy) {
    OpenAnnexSample();
    // Replaces the entry made in SetUp with a program that was not put in C:\APPS, so the type has
    // an association but the start fails.
    ASSERT_TRUE(win16::WriteProfileString("Extensions", "txt", "C:\\APPS\\GONE.EXE ^.txt"));
    InViewer("Photos", [&](TfrmGestAnnexe& d) {
        SelectOnly(d, 1);
        // The wait window opens even though the start fails, and the message comes after it, so
        // both are scripted in that order.
        user.letRun<TfrmWaitEndApp>();
        user.expectMessage("Application/File error.", mtError, {mbOK, mbHelp}, hcCannotStart)
            .answer(mrOk);
        d.btnExecuter->Click();
        user.verifyAllConsumed();
    });
    // No program ran, so the watcher had no record to handle and did not touch the copy. Its
    // removal is the command's own work.
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(win16::FileExists(TempDir + "~_000000.TXT"));
}

} // namespace
