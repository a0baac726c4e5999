/*
 * Opens documents through the WIN.INI extension entries and checks which program starts, with
 * which arguments, and what the wait window shows. Recorder programs stand in for the real ones
 * and keep the arguments they were given. Opening blocks in the modal wait window, so a timer
 * ticking inside it notes the captions and stops the recorder, which lets the call return. Profile
 * entries, files and the expected windows must therefore be in place before the call. The
 * remaining tests cover the error messages and the rules for naming copies.
 */
#include "child_process.h"
#include "fake_desktop.h"

#include "components/helpers.h"
#include "knowledge_base/helpcontext.h"
#include "knowledge_base/commands/openfile.h"
#include "knowledge_base/forms/waitendapp.h"
#include "knowledge_base/globals.h"
#include "vcl/stdctrls.h"
#include "vcl/testing/scripted_user.h"
#include "vcl/testmain.h"
#include "win16/ansi.h"
#include "win16/files.h"
#include "win16/paths.h"
#include "win16/profile.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using shelltest::Recorders;

namespace {

// Arguments of the last program started, with the two captions the wait window had at that moment.
struct Seen {
    std::vector<std::string> args;
    std::string application, parameters;
};

// While it lives: a desktop of the test's own whose application for text is a recorder, and
// our opener on the search path, as a fresh machine's WIN.INI expects it.
class OpenerBesideTheDesktop {
public:
    // An unset PATH gives a null pointer, which a std::string must not be built from, hence the
    // test before it. The opener's directory goes in front, so it is found before anything of the
    // same name further along.
    explicit OpenerBesideTheDesktop(const Recorders& recorders)
        : desktop_(vcl_test::MachineRoot() + "/desktop"),
          oldPath_(std::getenv("PATH") ? std::getenv("PATH") : "") {
        const std::string app = vcl_test::MachineRoot() + "/bin/viewer";
        recorders.InstallAtHost(app);
        desktop_.DefaultForText(app);
        const std::string openerDir = fs::path(VK_OPENER_PATH).parent_path().string();
        ::setenv("PATH", (openerDir + ":" + oldPath_).c_str(), 1);
    }
    ~OpenerBesideTheDesktop() { ::setenv("PATH", oldPath_.c_str(), 1); }
    // PATH belongs to the whole process; a copy's destructor would put the old one back while the
    // first object still needs its own.
    OpenerBesideTheDesktop(const OpenerBesideTheDesktop&) = delete;
    OpenerBesideTheDesktop& operator=(const OpenerBesideTheDesktop&) = delete;

private:
    shelltest::FakeDesktop desktop_;
    std::string oldPath_;
};

class OpenFileTest : public ::testing::Test {
protected:
    Recorders recorders;
    ScriptedUser user;
    // Declared after the recorders and so destroyed before them: no tick can reach recorders that
    // are gone.
    QTimer watcher;
    Seen seen;
    // Number of recorder starts already noted and stopped; a test that opens several files keeps
    // counting up.
    int started = 0;

    void SetUp() override {
        if (frmWaitEndApp == nullptr) Application->CreateForm(frmWaitEndApp);
        ASSERT_EQ(win16::CreateDirectory("C:\\APPS"), 0);
        ASSERT_EQ(win16::CreateDirectory("C:\\DOCS"), 0);
        recorders.InstallAt("C:\\APPS\\VIEW.EXE");
        // While the wait window waits: note what it shows and what the program was given,
        // then end the program, as its user would.
        watcher.setInterval(5);
        QObject::connect(&watcher, &QTimer::timeout, [this] {
            const auto recs = recorders.Current();
            // Nothing new since the last tick. At the second opening there are two records against
            // a count of 1, so the tick goes on and raises it to 2; later ticks return here.
            if (static_cast<int>(recs.size()) <= started) return;
            // The captions are read before the program is stopped, while the window still belongs
            // to this start.
            seen = {recs.back().args, frmWaitEndApp->lblApplication->Caption(),
                    frmWaitEndApp->lblParametres->Caption()};
            ++started;
            recorders.Stop(recs.back().pid);
        });
        watcher.start();
    }

    // Takes a DOS path and returns it unchanged for use in the opening call. The stream is a
    // temporary, so the file is written and closed before the return.
    static std::string MakeFile(const std::string& dos) {
        std::ofstream(win16::HostPath(dos)) << "content";
        return dos;
    }
    // The window is announced first because the opening call returns only once it has closed. The
    // final check fails if it never appeared.
    void OpenAndWait(const std::string& path) {
        user.letRun<TfrmWaitEndApp>();
        OpenFileWithApplication(path);
        user.verifyAllConsumed();
    }
};

TEST_F(OpenFileTest, AssociatedProgramGetsThePathAndTheWindowShowsBothUpperCased) {
    // The ^.txt of the entry becomes the document's path. The program receives it in its own
    // letter case; only the captions are upper-cased.
    ASSERT_TRUE(win16::WriteProfileString("Extensions", "txt", "C:\\Apps\\View.exe ^.txt"));
    const std::string doc = MakeFile("C:\\DOCS\\Note.txt");
    OpenAndWait(doc);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(seen.args, (std::vector<std::string>{doc}));
    EXPECT_EQ(seen.application, "C:\\APPS\\VIEW.EXE");
    EXPECT_EQ(seen.parameters, "C:\\DOCS\\NOTE.TXT");
    EXPECT_TRUE(recorders.Current().size() == 1u);
}

// What a fresh machine does with a text annex: WIN.INI sends it to our opener beside the
// program, which starts the desktop's application for text; the wait lasts while it runs.
TEST_F(OpenFileTest, FreshMachineOpensTextInTheDesktopsApplicationAndWaits) {
    OpenerBesideTheDesktop opener(recorders);
    const std::string doc = MakeFile("C:\\DOCS\\README.TXT");

    OpenAndWait(doc);
    EXPECT_EQ(started, 1);
    // No entry is written here, so the default one applies. The window names the opener, as
    // WIN.INI does, while the desktop's application behind it gets a host path.
    EXPECT_EQ(seen.args, (std::vector<std::string>{win16::HostPath(doc)}));
    EXPECT_EQ(seen.application, "VKOPEN.EXE");
    EXPECT_EQ(seen.parameters, "C:\\DOCS\\README.TXT");
}

// Whatever a document's name holds, it reaches the associated program as its one argument,
// unchanged, and through the opener the desktop's application as one argument holding its
// host path.
TEST_F(OpenFileTest, EveryDocumentNameArrivesAsExactlyOneArgument) {
    // Each name would break a different careless way of passing it on: splitting at blanks or
    // tabs, stripping quotes, reading a leading dash as an option, shell expansion, percent codes,
    // and bytes outside ASCII that need converting to UTF-8.
    const std::vector<std::string> names = {
        "A B.TXT",        "TWO  BLANKS.TXT", "TAB\tIN.TXT",         "Q\"UOTE.TXT",
        "\"QUOTED\".TXT", "-e X.TXT",        "--help.TXT",          "$(id);`ls`&'S'.TXT",
        "100% %f %U.TXT", " LEADING.TXT",    "CAF\xC9 NO\xCBL.TXT",
    };
    MakeFile("C:\\DOCS\\TWO BLANKS.TXT"); // the neighbour that a rejoined name would reach
    OpenerBesideTheDesktop opener(recorders);
    for (const std::string& name : names) {
        const std::string doc = "C:\\DOCS\\" + name;
        SCOPED_TRACE(doc);
        MakeFile(doc);
        // MakeFile does not check its stream, so a name that could not be created stops the test
        // here instead of looking like a failed opening.
        ASSERT_TRUE(FileExists(doc));
        // Written anew in each pass, because the second half of the pass before left the opener in
        // the entry.
        ASSERT_TRUE(win16::WriteProfileString("Extensions", "txt", "C:\\APPS\\VIEW.EXE ^.txt"));
        OpenAndWait(doc);
        EXPECT_EQ(seen.args, (std::vector<std::string>{win16::AnsiToUtf8(doc)}));
        EXPECT_EQ(seen.parameters, UpperCase(doc));

        ASSERT_TRUE(win16::WriteProfileString("Extensions", "txt", "vkopen.exe ^.txt"));
        OpenAndWait(doc);
        EXPECT_EQ(seen.args, (std::vector<std::string>{win16::HostPath(doc)}));
    }
    // Two starts for each of the 11 names make 22; one program started twice or not at all would
    // show here.
    EXPECT_EQ(started, static_cast<int>(2 * names.size()));
}

// A saved annex whose 8.3 name cut a longer extension opens, on a fresh machine, in the
// desktop's application for its original type: it goes as a copy under the full extension,
// and the copy is gone once the application has ended.
TEST_F(OpenFileTest, AnnexWithACutExtensionOpensAsACopyUnderItsFullExtension) {
    OpenerBesideTheDesktop opener(recorders);
    TempDir = GetTempDirectory();
    ASSERT_EQ(win16::CreateDirectory("C:\\DB"), 0);
    ASSERT_EQ(win16::CreateDirectory("C:\\DB\\ANXFILES"), 0);
    const std::string annex = MakeFile("C:\\DB\\ANXFILES\\_4202097.tex");

    // Two steps lead to this name: _4202097.tex takes back the extension of notes.text, then the
    // tilde goes in front and the base is cut to eight characters, tilde included, so ~_4202097
    // becomes ~_420209.
    const std::string copy = TempDir + "~_420209.text";
    user.letRun<TfrmWaitEndApp>();
    OpenSavedAnnex(annex, "notes.text");
    user.verifyAllConsumed();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(seen.args, (std::vector<std::string>{win16::HostPath(copy)}));
    EXPECT_EQ(seen.parameters, UpperCase(copy));
    EXPECT_FALSE(FileExists(copy));
    EXPECT_TRUE(FileExists(annex));
}

// The original's extension is taken, in its own letter case, only if it is longer and begins with
// the internal one, ignoring case. So .abc stays beside other.xyzw, and .gz stays because only the
// part after the last dot counts.
TEST(AnnexOpeningName, TheFullExtensionComesBackOnlyWhereTheInternalNameCutIt) {
    struct Case {
        const char *internal, *original, *expected;
    } cases[] = {
        {"_4202097.tex", "notes.text", "_4202097.text"},
        {"_7495612.jpe", "photo.jpeg", "_7495612.jpeg"},
        {"_7495612.JPE", "PHOTO.Jpeg", "_7495612.Jpeg"},
        {"_1234567.bas", ".bashrc", "_1234567.bashrc"},
        {"_1234567.txt", "a.txt", "_1234567.txt"},
        {"_1234567.gz", "backup.tar.gz", "_1234567.gz"},
        {"_1234567", "README", "_1234567"},
        {"_1234567.abc", "other.xyzw", "_1234567.abc"},
        {"_1234567.tex", "C:\\DOCS\\NOTES.TEXT", "_1234567.TEXT"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AnnexNameForOpening(c.internal, c.original), c.expected) << c.original;
}

// RUN6.EXEC runs because EXEC cut to three letters is EXE. The file is itself the program, so
// there are no arguments and the parameter caption stays empty.
TEST_F(OpenFileTest, ProgramsRunThemselvesOnTheFirstThreeLettersOfTheirExtension) {
    for (const char* name : {"C:\\APPS\\run.exe", "C:\\APPS\\RUN2.Exe", "C:\\APPS\\RUN3.COM",
                             "C:\\APPS\\RUN4.BAT", "C:\\APPS\\RUN5.PIF", "C:\\APPS\\RUN6.EXEC"}) {
        SCOPED_TRACE(name);
        recorders.InstallAt(name);
        const int before = started;
        OpenAndWait(name);
        EXPECT_EQ(started, before + 1);
        EXPECT_TRUE(seen.args.empty());
        EXPECT_EQ(seen.application, UpperCase(name));
        EXPECT_EQ(seen.parameters, "");
    }
}

TEST_F(OpenFileTest, WhatCannotBeOpenedIsReportedBeforeAnythingStarts) {
    MakeFile("C:\\DOCS\\data.qqq");
    MakeFile("C:\\DOCS\\NOEXT");
    // A missing file is reported with its path as given and without a help button; an unknown type
    // shows the path upper-cased and offers help. A file without extension counts as unknown type.
    struct Case {
        std::string path, text;
        TMsgDlgButtons buttons;
        int help;
    } cases[] = {
        {"C:\\DOCS\\missing.txt", "Cannot find file:\r\n\r\nC:\\DOCS\\missing.txt", {mbOK}, 0},
        {"C:\\DOCS\\data.qqq",
         "C:\\DOCS\\DATA.QQQ\r\n\r\nFile type unknown.",
         {mbOK, mbHelp},
         hcUnknownType},
        {"C:\\DOCS\\NOEXT", "C:\\DOCS\\NOEXT\r\n\r\nFile type unknown.", {mbOK, mbHelp}, hcUnknownType},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        user.expectMessage(c.text, mtError, c.buttons, c.help).answer(mrOk);
        OpenFileWithApplication(c.path);
        user.verifyAllConsumed();
    }
    EXPECT_EQ(started, 0);
}

TEST_F(OpenFileTest, AFailingStartIsReportedFromTheWaitWindowWhichThenCloses) {
    ASSERT_TRUE(win16::WriteProfileString("Extensions", "abc", "C:\\APPS\\GONE.EXE ^.abc"));
    // Without a blank the program name is empty, and the shell cannot start it either.
    ASSERT_TRUE(win16::WriteProfileString("Extensions", "nob", "C:\\APPS\\VIEW.EXE"));
    for (const char* doc : {"C:\\DOCS\\A.ABC", "C:\\DOCS\\B.NOB"}) {
        SCOPED_TRACE(doc);
        MakeFile(doc);
        // The wait window is already open when the start fails, so it is announced before the
        // message. No recorder runs, so the timer cannot end the wait: the window has to close by
        // itself.
        user.letRun<TfrmWaitEndApp>();
        user.expectMessage("Application/File error.", mtError, {mbOK, mbHelp}, hcCannotStart).answer(mrOk);
        OpenFileWithApplication(doc);
        user.verifyAllConsumed();
        EXPECT_FALSE(frmWaitEndApp->Showing());
    }
    EXPECT_EQ(started, 0);
}

TEST(OpenFileMessages, CannotAccessFileShowsThePathUpperCased) {
    ScriptedUser user;
    user.expectMessage("Cannot access file:\r\n\r\nC:\\DB\\ANXFILES\\_0000001.TXT", mtError,
                       {mbOK, mbHelp}, hcCannotAccess)
        .answer(mrOk);
    ShowCannotAccessFile("c:\\db\\anxfiles\\_0000001.txt");
    user.verifyAllConsumed();
}

// The eight characters include the tilde: _0000123 becomes ~_000012. Everything from the first dot
// of the name is kept whole, as in .TAR.GZ, and an empty base leaves just the tilde. Dots in a
// directory do not count, and a drive colon ends the directory part like a backslash.
TEST(TempViewName, TildeBeforeTheBaseCutToEightExtensionFromTheFirstDot) {
    struct Case {
        const char* path;
        const char* expected;
    } cases[] = {
        {"C:\\WINDOWS\\TEMP\\_0000123.TXT", "C:\\WINDOWS\\TEMP\\~_000012.TXT"},
        {"C:\\T\\README", "C:\\T\\~README"},
        {"C:\\T\\LONGFILENAME", "C:\\T\\~LONGFIL"},
        {"C:\\T\\A.TAR.GZ", "C:\\T\\~A.TAR.GZ"},
        {"C:\\T.D\\B", "C:\\T.D\\~B"},
        {"C:NAME.TXT", "C:~NAME.TXT"},
        {"NAME.TXT", "~NAME.TXT"},
        {"C:\\T\\.HIDDEN", "C:\\T\\~.HIDDEN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeTempViewName(c.path), c.expected) << c.path;
}

} // namespace
