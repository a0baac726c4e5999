// "Copy file(s)" of the annex viewer: one file through the save dialog, several into the
// directory of the path-copy dialog; missing annexes and failing targets.

#include "annexview_fixture.h"

#include "knowledge_base/helpcontext.h"
#include "knowledge_base/forms/gestannexe.h"
#include "knowledge_base/forms/pathcopy.h"

#include "components/tablist.h"
#include "vcl/dialogs.h"
#include "vcl/filectrl.h"
#include "vcl/stdctrls.h"
#include "vcl/sysutils.h"
#include "win16/files.h"

#include <algorithm>
#include <csignal>
#include <functional>
#include <filesystem>
#include <sys/resource.h>

namespace {

// Both directory names contain a blank, so the copies run with blanks in the path.
const char* const kTarget = "C:\\MY FILES\\TARGET DIR";

// Dialog answers are queued in `user` before the click that opens the dialogs, because Click comes
// back only after the modal dialogs have closed. verifyAllConsumed then shows that each queued
// dialog really appeared.
class CopyOutTest : public AnnexViewTest {
protected:
    void SetUp() override {
        AnnexViewTest::SetUp();
        // TargetFiles needs this directory even when nothing was copied: directory_iterator throws
        // on a path that does not exist.
        std::filesystem::create_directories(Host(kTarget));
        OpenAnnexSample();
    }
    static std::string Target(const std::string& name) { return std::string(kTarget) + "\\" + name; }
    // A directory iterator gives no fixed order, so the names are sorted for comparison with
    // literal lists. The order is by byte value: "Beach copy.bmp" comes before "long.txt" because
    // capitals sort first.
    static std::vector<std::string> TargetFiles() {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(Host(kTarget)))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The path-copy dialog is shown; the user goes to `directory` and confirms (or cancels).
    void ScriptPathCopy(const std::string& directory, bool confirm = true) {
        // The lambda runs when the dialog opens, after this function has returned, so both
        // parameters are captured by value.
        user.onModal<TfrmPathCopy>([directory, confirm](TfrmPathCopy& p) {
            EXPECT_EQ(p.Caption(), "Copy annex files");
            EXPECT_EQ(p.HelpContext(), hcPathCopy);
            EXPECT_EQ(p.ActiveControl(), p.btnOK);
            EXPECT_FALSE(p.FileListBox1->Enabled());
            // The label is read after the directory is set, which shows that it follows the list
            // box.
            p.DirectoryListBox1->SetDirectory(directory);
            EXPECT_EQ(p.lblDestPath->Caption(), p.DirectoryListBox1->Directory());
            (confirm ? p.btnOK : p.btnAnnuler)->Click();
        });
    }
    // All entries selected, Copy file(s) into kTarget; `later` states what comes after the
    // path-copy dialog.
    void CopyAll(TfrmGestAnnexe& d, const std::function<void()>& later = {}) {
        d.btnSelectAllClick(nullptr);
        ScriptPathCopy(kTarget);
        if (later) later();
        d.btnCopier->Click();
        user.verifyAllConsumed();
    }
};

// Entries 1 and 2 of the sample are both called notes.txt but differ in content; entry 2 holds
// "older". Picking entry 2 therefore shows that the copy goes by selected entry and not by name.
TEST_F(CopyOutTest, OneSelectedFileGoesThroughTheSaveDialog) {
    // The name has 94 characters and the dialog offers the first 79. These are all 'n', so the
    // extension is lost from the offered name, while the copy under the chosen name still gets the
    // full content.
    const std::string longName = std::string(90, 'n') + ".txt";
    // The row must exist before the viewer opens, since the cases below select it as entry 3.
    AddAnnexRow(photos, "_0000004.TXT", longName, "Long name", "long");
    InViewer("Photos", [&](TfrmGestAnnexe& d) {
        struct Case {
            int entry;
            std::string offered; // the save dialog's file name
            std::string chosen;  // empty: the user cancels
            std::string bytes;
        } cases[] = {
            {0, "beach.bmp", Target("Beach copy.bmp"), beachBmp},
            {2, "notes.txt", Target("older.txt"), "older\r\n"},
            {3, longName.substr(0, 79), Target("long.txt"), "long"},
            {1, "notes.txt", "", ""},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.offered);
            SelectOnly(d, c.entry);
            user.onDialog<TSaveDialog>([&](TSaveDialog& s) {
                EXPECT_EQ(s.FileName(), c.offered);
                EXPECT_EQ(s.Title(), "Copy file");
                EXPECT_EQ(s.Filter(), "All files (*.*)|*.*");
                EXPECT_EQ(s.HelpContext(), hcPathCopy);
                EXPECT_TRUE(s.Options() & ofOverwritePrompt);
                EXPECT_TRUE(s.Options() & ofShowHelp);
                // For the cancelled case this sets an empty name and the script returns false,
                // which stands for Cancel.
                s.SetFileName(c.chosen);
                return !c.chosen.empty();
            });
            d.btnCopier->Click();
            user.verifyAllConsumed();
            if (!c.chosen.empty()) {
                EXPECT_EQ(ReadFile(c.chosen), c.bytes);
            }
        }
    });
    // Four cases leave three files: the cancelled one adds none.
    EXPECT_EQ(TargetFiles(), (std::vector<std::string>{"Beach copy.bmp", "long.txt", "older.txt"}));
}

// The save dialog pointed at the annex's own file, however the path is spelt: the annex is
// left whole, not emptied by the copy.
TEST_F(CopyOutTest, ACopyOntoTheAnnexItselfLeavesItWhole) {
    const std::string before = Snapshot();
    const std::string annex = AnnexPath("_0000001.BMP");
    // The same file reached through another drive letter: a host path /a/b becomes Z:\a\b. Neither
    // this nor the lower-case spelling equals the annex path as text, so comparing the strings
    // alone would not recognise the annex.
    std::string throughDriveZ = "Z:" + Host(annex);
    std::replace(throughDriveZ.begin(), throughDriveZ.end(), '/', '\\');
    InViewer("Photos", [&](TfrmGestAnnexe& d) {
        for (const std::string& spelling : {LowerCase(annex), throughDriveZ}) {
            SCOPED_TRACE(spelling);
            SelectOnly(d, 0);
            user.onDialog<TSaveDialog>([&](TSaveDialog& s) {
                s.SetFileName(spelling);
                return true;
            });
            d.btnCopier->Click();
            user.verifyAllConsumed();
            // Creating the target truncates it, so a copy onto itself would lose the source before
            // reading it. The check stands inside the loop to tie a loss to its spelling.
            EXPECT_EQ(ReadFile(annex), beachBmp);
        }
    });
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(CopyOutTest, NothingSelectedCopiesNothing) {
    InViewer("Photos", [&](TfrmGestAnnexe& d) {
        // Clearing entry 0 is enough to reach an empty selection; the assertion guards that, as
        // the test would otherwise prove nothing.
        d.lstAnnexe->SetSelected(0, false);
        ASSERT_EQ(d.lstAnnexe->SelCount(), 0);
        d.btnCopier->Click(); // no dialog: anything shown would fail the test
    });
    EXPECT_TRUE(TargetFiles().empty());
}

// The three annexes give two files, because entries 1 and 2 share the name notes.txt and entry 2
// is copied last. No question about overwriting is scripted.
TEST_F(CopyOutTest, SeveralFilesGoIntoTheChosenDirectoryTheLaterReplacingTheEarlier) {
    const std::string before = Snapshot();
    InViewer("Photos", [&](TfrmGestAnnexe& d) { CopyAll(d); });
    EXPECT_EQ(TargetFiles(), (std::vector<std::string>{"beach.bmp", "notes.txt"}));
    EXPECT_EQ(ReadFile(Target("beach.bmp")), beachBmp);
    EXPECT_EQ(ReadFile(Target("notes.txt")), "older\r\n"); // the later of the two
    EXPECT_EQ(Snapshot(), before);

    // The dialog offers the directory of last time; Cancel copies nothing.
    std::filesystem::remove(Host(Target("beach.bmp")));
    std::filesystem::remove(Host(Target("notes.txt")));
    InViewer("Photos", [&](TfrmGestAnnexe& d) {
        d.btnSelectAllClick(nullptr);
        user.onModal<TfrmPathCopy>([](TfrmPathCopy& p) {
            // Nothing in this round sets the directory, so it can only be the one confirmed in the
            // first round. Letter case is ignored in the comparison.
            EXPECT_EQ(UpperCase(p.DirectoryListBox1->Directory()), UpperCase(kTarget));
            p.btnAnnuler->Click();
        });
        d.btnCopier->Click();
        user.verifyAllConsumed();
    });
    // This can hold only because the files of the first round were removed above.
    EXPECT_TRUE(TargetFiles().empty());
}

TEST_F(CopyOutTest, AMissingAnnexAsksWhetherToGoOn) {
    // DeleteFile returns 0 on success here. The lost file belongs to entry 1, so beach.bmp is
    // copied before the question. Yes goes on to entry 2, which supplies notes.txt; No stops with
    // beach.bmp alone.
    ASSERT_EQ(win16::DeleteFile(AnnexPath("_0000002.TXT")), 0);
    const std::string question = "Cannot access file:\r\n\r\n" +
                                 UpperCase(AnnexPath("_0000002.TXT")) +
                                 "\r\n\r\nDo you want to continue ?";
    struct Case {
        int answer;
        std::vector<std::string> copied;
    } cases[] = {
        {mrYes, {"beach.bmp", "notes.txt"}},
        {mrNo, {"beach.bmp"}}, // files copied so far stay
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // TargetFiles returns a finished list, so files can be removed while looping over it.
        // Without this, the files of the Yes case would still be there in the No case.
        for (const auto& name : TargetFiles())
            std::filesystem::remove(Host(Target(name)));
        InViewer("Photos", [&](TfrmGestAnnexe& d) {
            CopyAll(d, [&] {
                user.expectMessage(question, mtWarning, {mbYes, mbNo, mbHelp}, hcCannotAccess)
                    .answer(c.answer);
            });
        });
        EXPECT_EQ(TargetFiles(), c.copied);
        if (c.answer == mrYes) {
            EXPECT_EQ(ReadFile(Target("notes.txt")), "older\r\n");
        }
    }
}

TEST_F(CopyOutTest, ATargetThatCannotBeWrittenEndsTheCopyWithTheError) {
    // A big annex for the full disk: the file-size limit stops its copy half-way.
    AddAnnexRow(photos, "_0000004.DAT", "big.dat", "Big", std::string(256 * 1024, 'b'));
    const std::string before = Snapshot();
    // By default this signal ends the process. Once ignored, a write beyond the limit fails with
    // an error instead, and the program can report it.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    struct Case {
        const char* what;
        std::function<void()> prepare, undo;
        std::string message;
        std::string notes; // what notes.txt holds afterwards
    } cases[] = {
        {"a read-only file of the same name",
         [] {
             // The copy stops at entry 1, whose target cannot be created, so entry 2 with the same
             // name is not tried and the old content stays.
             WriteFile(Target("notes.txt"), "keep me");
             win16::SetFileAttributes(Target("notes.txt"), win16::faReadOnly);
         },
         [] { win16::SetFileAttributes(Target("notes.txt"), 0); },
         "Cannot create file " + Target("notes.txt") + ".", "keep me"},
        {"a full disk",
         [&saved] {
             rlimit small = saved;
             // Only the soft limit is lowered, because an ordinary process may raise that again up
             // to the hard limit. At 64 KB the 256 KB annex fails, after entries 0 to 2 have been
             // copied; notes.txt therefore holds "older".
             small.rlim_cur = 64 * 1024;
             setrlimit(RLIMIT_FSIZE, &small);
         },
         [&saved] { setrlimit(RLIMIT_FSIZE, &saved); }, "Stream write error.", "older\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& name : TargetFiles())
            std::filesystem::remove(Host(Target(name)));
        InViewer("Photos", [&](TfrmGestAnnexe& d) {
            // The size limit applies to every file this process writes, so it is in force only
            // around the copy: set after the viewer has opened and lifted before the viewer closes
            // and the results are read.
            c.prepare();
            CopyAll(d, [&] { user.expectMessage(c.message, mtError, {mbOK}, 0).answer(mrOk); });
            c.undo();
        });
        EXPECT_EQ(ReadFile(Target("beach.bmp")), beachBmp); // copied before the failure
        EXPECT_EQ(ReadFile(Target("notes.txt")), c.notes);
        EXPECT_EQ(Snapshot(), before);
    }
}

} // namespace
