// The setup sequence: start checks, target paths, expansion with the gauge, the three engine
// branches, the Program Manager group, and every way the run ends early.

#include "setup_fixture.h"

#include "installer/bdeabsen.h"
#include "installer/bdenotdk.h"
#include "installer/bdepres.h"
#include "installer/canclstp.h"
#include "installer/getpath.h"
#include "installer/progress.h"

#include "lz/lzexpand.h"
#include "progman/desktop.h"
#include "progman/progman.h"
#include "host_files.h"
#include "vcl/buttons.h"
#include "vcl/gauges.h"
#include "vcl/stdctrls.h"
#include "vcl/testmain.h"
#include "components/execfile.h"
#include "progman/ddeman.h"
#include "vcl/extctrls.h"
#include "win16/files.h"
#include "win16/machine.h"
#include "win16/paths.h"
#include "win16/profile.h"

#include <QThread>
#include <QTimer>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Target names in the order the sequence expands them, also the keys into `expanded`. The order
// shows when a run breaks off: without VELKARO.HL_ the first four are installed.
const char* const kFiles[] = {"DB.BIN", "README.TXT", "FILE_ID.DIZ", "VELKARO.EXE",
                              "VELKARO.HLP"};

// Rewrites machine.ini whole and then resets the system layer, in that order, so that the new
// version takes effect. Files already written to the drives stay, which lets a test call this
// after WriteSet.
void SetWindowsVersion(const std::string& version) {
    std::ofstream(vcl_test::MachineRoot() + "/machine.ini", std::ios::binary)
        << "[version]\r\nWindows=" << version << "\r\nDOS=6.22\r\n";
    vcl_test::ResetSystemLayer();
}

TEST_F(SetupTest, WindowsVersionTest) {
    // 3.10 is the lowest version accepted. 2.11 fails although its minor number is above 10, and
    // 4.00 passes although its minor number is below, so neither part can be judged alone.
    const std::vector<std::pair<const char*, bool>> cases = {
        {"3.00", false}, {"2.11", false}, {"3.10", true}, {"3.95", true}, {"4.00", true}};
    for (const auto& [version, ok] : cases) {
        SetWindowsVersion(version);
        EXPECT_EQ(IsWindows31OrLater(), ok) << version;
    }
}

TEST_F(SetupTest, Windows30GetsTheVersionMessageOnly) {
    // The set is complete, which leaves the version as the only reason to stop.
    WriteSet();
    SetWindowsVersion("3.00");
    ExpectError("This application needs at least WINDOWS 3.1");
    EXPECT_EQ(Start(), End::Halted);
    user.verifyAllConsumed();
    // The main form exists by now but the path dialog was never created: the halt came in the
    // middle of CreateSetupForms.
    EXPECT_EQ(frmGetPath, nullptr);
    EXPECT_FALSE(frmMain->Visible());
}

TEST_F(SetupTest, WithoutSizeFileOnlyItsMessageIsShown) {
    WriteSet();
    // Deleted after WriteSet, which would otherwise write it again.
    win16::DeleteFile("D:\\DISK1\\SIZE.DA_");
    ExpectError("Cannot find file SIZE.DA_");
    EXPECT_EQ(Start(), End::Halted);
    user.verifyAllConsumed();
    EXPECT_EQ(frmGetPath, nullptr);
}

TEST_F(SetupTest, StartChecksReadTheSetAndArmTheTimer) {
    WriteSet();
    // Start only creates the forms. The sequence has not run yet, so the timer is still armed and
    // the values below are those of the start checks alone.
    ASSERT_EQ(Start(), End::Running);
    EXPECT_EQ(SourceDir, "D:\\DISK1\\");
    EXPECT_EQ(SourceDrive, "D:");
    EXPECT_EQ(TotalInstallSize, ExpandedTotal());
    EXPECT_EQ(Application->Title(), "VELKARO Installation");
    EXPECT_EQ(frmMain->lblTitre->Caption(), "VELKARO 1.3");
    EXPECT_TRUE(frmMain->TimProc->Enabled());
    EXPECT_EQ(frmMain->TimProc->Interval(), 1u);
    EXPECT_EQ(frmMain->WindowState(), wsMaximized);
    EXPECT_EQ(frmMain->BorderStyle(), bsNone);
    EXPECT_EQ(frmMain->Color(), clBlue);
}

struct PathCase {
    const char* entry;
    bool ok;
    const char* target; // TargetDir as the check leaves it
};

// One start serves all entries, because each call sets TargetDir anew, for a refused entry too.
TEST_F(SetupTest, TargetPathRules) {
    WriteSet();
    ASSERT_EQ(Start(), End::Running);
    // A closing backslash is added when there is none: "C:" becomes "C:\", while "C:\\" already
    // ends in one, stays as it is and is refused for the empty level. A path without a drive takes
    // the set's drive if it starts with a backslash, so "\APPS\VELKARO" becomes
    // "D:\APPS\VELKARO\", but plain "VELKARO" is refused. "D:APPS" gets the missing root
    // backslash. Lower case letters, blanks inside the path and the signs * ? + , ; are refused,
    // while blanks around the path are trimmed.
    const std::vector<PathCase> cases = {
        {"C:\\VELKARO", true, "C:\\VELKARO\\"},
        {"C:", true, "C:\\"},
        {"C:\\", true, "C:\\"},
        {"C:\\\\", false, "C:\\\\"},
        {"\\APPS\\VELKARO", true, "D:\\APPS\\VELKARO\\"},
        {"D:APPS", true, "D:\\APPS\\"},
        {"  C:\\TRIMMED\\  ", true, "C:\\TRIMMED\\"},
        {"", true, "D:\\"}, // nothing typed: the root of the set's drive, as the rules go
        {"C:\\MY APP", false, "C:\\MY APP\\"},
        {"C:\\A*", false, "C:\\A*\\"},
        {"C:\\A?", false, "C:\\A?\\"},
        {"C:\\A+B", false, "C:\\A+B\\"},
        {"C:\\A,B", false, "C:\\A,B\\"},
        {"C:\\A;B", false, "C:\\A;B\\"},
        {"c:\\velkaro", false, "c:\\velkaro\\"},
        {"Q:\\VELKARO", false, "Q:\\VELKARO\\"},
        {"VELKARO", false, "VELKARO\\"},
        {"C:\\!#$%&'()-@^_`{}~.\xFC\xE4\xF6\xC4\xD6\xDC\xDF", true,
         "C:\\!#$%&'()-@^_`{}~.\xFC\xE4\xF6\xC4\xD6\xDC\xDF\\"},
        {"C:\\\xE9T\xE9", false, "C:\\\xE9T\xE9\\"},
    };
    for (const PathCase& c : cases) {
        EXPECT_EQ(ValidateTargetPath(c.entry), c.ok) << c.entry;
        EXPECT_EQ(TargetDir, c.target) << c.entry;
    }
    // Repeated after the loop, whose last entry names C:, so that the drive seen next is the one
    // this call left.
    ValidateTargetPath("D:APPS");
    EXPECT_EQ(win16::GetCurrentDrive(), 'D') << "the current drive stays changed";
}

TEST_F(SetupTest, DefaultInstallWithTheEngineInstalled) {
    WriteSet();
    RegisterBde();
    AnswerPath();
    // Starts at a value the check below cannot accept, so a notice that never opened does not pass
    // as one with no commands.
    size_t commandsAtNotice = 99;
    user.onModal<TfrmBdePresent>([&](TfrmBdePresent& d) {
        commandsAtNotice = commands.size();
        EXPECT_FALSE(frmProgresse->Visible());
        d.BitBtn1->Click();
    });
    // Halted is also the normal end when the engine is present. What tells success from failure
    // here is that no failure notice was scripted or shown.
    EXPECT_EQ(Install(), End::Halted);
    user.verifyAllConsumed();

    EXPECT_EQ(commandsAtNotice, 0u) << "the group comes after the notice";
    for (const char* file : kFiles)
        EXPECT_EQ(HostBytes(std::string("C:\\VELKARO\\") + file), expanded[file]) << file;
    // These two belong to the set but are only used during setup, so they must not reach the
    // target.
    EXPECT_FALSE(win16::FileExists("C:\\VELKARO\\SIZE.DA_"));
    EXPECT_FALSE(win16::FileExists("C:\\VELKARO\\SETBDE.EXE"));
    // Masked to the owner's execute bit, so the other permission bits cannot affect the result.
    EXPECT_EQ(fs::status(win16::HostPath("C:\\VELKARO\\VELKARO.EXE")).permissions() &
                  fs::perms::owner_exec,
              fs::perms::owner_exec);
    // Each installed file has to be counted in full for the gauge to end at 12179, the total in
    // SIZE.DA_.
    EXPECT_EQ(frmProgresse->Gauge1->Progress(), TotalInstallSize);
    EXPECT_EQ(frmProgresse->Gauge1->MaxValue(), TotalInstallSize);
    EXPECT_EQ(commands, GroupCommands());
    EXPECT_TRUE(refused.empty());
    EXPECT_EQ(progman::GroupItems("Velkaro").size(), 2u);
    EXPECT_TRUE(fs::exists(xdg + "/applications/" +
                           progman::DesktopEntryFileName("Velkaro", "Velkaro")));
}

TEST_F(SetupTest, SecondInstallOverwritesAndSendsTheCommandsAgain) {
    WriteSet();
    RegisterBde();
    AnswerPath();
    user.onModal<TfrmBdePresent>([](TfrmBdePresent& d) { d.BitBtn1->Click(); });
    ASSERT_EQ(Install(), End::Halted);
    // One file is made shorter than its source and the other longer. DB.BIN grows from 5000 to
    // 5006 bytes, and an overwrite that did not cut the old file would leave the last 6 in place.
    std::ofstream(win16::HostPath("C:\\VELKARO\\VELKARO.HLP"), std::ios::trunc) << "damaged";
    std::ofstream(win16::HostPath("C:\\VELKARO\\DB.BIN"), std::ios::app) << "longer";

    Restart();
    // The first run consumed its scripted answers, so both are queued again.
    AnswerPath();
    user.onModal<TfrmBdePresent>([](TfrmBdePresent& d) { d.BitBtn1->Click(); });
    EXPECT_EQ(Install(), End::Halted);
    user.verifyAllConsumed();
    for (const char* file : kFiles)
        EXPECT_EQ(HostBytes(std::string("C:\\VELKARO\\") + file), expanded[file]) << file;
    // Restart keeps the recorded commands, so the list must hold the five of the first run
    // followed by the same five again.
    std::vector<std::string> twice = GroupCommands();
    for (const std::string& c : GroupCommands())
        twice.push_back(c);
    EXPECT_EQ(commands, twice);
    EXPECT_EQ(progman::GroupItems("Velkaro").size(), 2u) << "each add replaced its item";
}

// The set copied to the default directory and run from there: the files that keep their
// names are their own targets and must come through whole.
TEST_F(SetupTest, InstallIntoTheSetsOwnDirectoryKeepsItsFilesWhole) {
    WriteSet();
    RegisterBde();
    // README.TXT and FILE_ID.DIZ are source and target at once here. A copy that emptied its
    // target before reading the source would leave nothing of them, while the compressed files
    // expand beside their sources under other names.
    AnswerPath("D:\\DISK1");
    user.onModal<TfrmBdePresent>([](TfrmBdePresent& d) { d.BitBtn1->Click(); });
    EXPECT_EQ(Install(), End::Halted);
    user.verifyAllConsumed();
    for (const char* file : kFiles)
        EXPECT_EQ(HostBytes(std::string("D:\\DISK1\\") + file), expanded[file]) << file;
    // Files that are their own targets must still count. Without the 59 bytes of those two the
    // gauge would stop at 12120.
    EXPECT_EQ(frmProgresse->Gauge1->Progress(), TotalInstallSize);
}

TEST_F(SetupTest, NestedTargetIsMadeLevelByLevel) {
    WriteSet();
    RegisterBde();
    // None of the three directories exists beforehand, so the installer has to make A, then B in
    // it, then C.
    AnswerPath("C:\\A\\B\\C");
    user.onModal<TfrmBdePresent>([](TfrmBdePresent& d) { d.BitBtn1->Click(); });
    EXPECT_EQ(Install(), End::Halted);
    user.verifyAllConsumed();
    EXPECT_TRUE(win16::DirectoryExists("C:\\A\\B\\C"));
    EXPECT_EQ(HostBytes("C:\\A\\B\\C\\VELKARO.EXE"), expanded["VELKARO.EXE"]);
    EXPECT_EQ(commands, GroupCommands("C:\\A\\B\\C\\"));
}

TEST_F(SetupTest, RootTargetCreatesNoDirectory) {
    WriteSet();
    RegisterBde();
    // The check turns this into "D:\", a directory that is there already and needs no creating.
    // The file names then follow the root directly.
    AnswerPath("D:");
    user.onModal<TfrmBdePresent>([](TfrmBdePresent& d) { d.BitBtn1->Click(); });
    EXPECT_EQ(Install(), End::Halted);
    EXPECT_EQ(TargetDir, "D:\\");
    EXPECT_EQ(HostBytes("D:\\VELKARO.HLP"), expanded["VELKARO.HLP"]);
    EXPECT_EQ(commands, GroupCommands("D:\\"));
}

TEST_F(SetupTest, EngineMissingWithItsSetupOnTheSet) {
    WriteSet();
    size_t commandsAtNotice = 99;
    AnswerPath();
    user.onModal<TfrmBdeAbsent>([&](TfrmBdeAbsent& d) {
        commandsAtNotice = commands.size();
        d.btnInstall->Click();
    });
    // Closed and not Halted: on this branch the program ends by closing the application after it
    // has started the engine's setup, with no EHalt.
    EXPECT_EQ(Install(), End::Closed);
    user.verifyAllConsumed();
    EXPECT_EQ(commandsAtNotice, 0u);
    EXPECT_EQ(commands, GroupCommands()) << "the group is made before the engine's setup";
    EXPECT_EQ(frmMain->ExecFile1->FileName(), "D:\\DISK1\\SETBDE.EXE");
    // The working directory is given without the closing backslash that TargetDir carries.
    EXPECT_EQ(frmMain->ExecFile1->FilePath(), "C:\\VELKARO");
    EXPECT_FALSE(frmMain->ExecFile1->Wait());
    const std::string marker = vcl_test::MachineRoot() + "/setbde-ran";
    // The installer does not wait for the engine's setup, so the script may still be running when
    // Install returns. The loop allows it up to 200 times 10 ms, two seconds in all.
    for (int i = 0; i < 200 && !fs::exists(marker); ++i)
        QThread::msleep(10);
    // The script's pwd prints the directory it ran in and a newline, which proves that it was
    // started in the target directory and not on the set.
    EXPECT_EQ(HostFileBytes(marker), win16::HostPath("C:\\VELKARO") + "\n");
}

TEST_F(SetupTest, EngineMissingAndNotOnTheSet) {
    // Neither SETBDE.EXE nor the IDAPI profile entry exists, which selects the third engine
    // branch. The files were expanded before that was noticed and stay.
    WriteSet(false);
    AnswerPath();
    user.onModal<TfrmBdeNotOnDisk>([](TfrmBdeNotOnDisk& d) { d.btnOK->Click(); });
    EXPECT_EQ(Install(), End::Closed);
    user.verifyAllConsumed();
    EXPECT_TRUE(commands.empty()) << "no group without the engine";
    EXPECT_EQ(HostBytes("C:\\VELKARO\\VELKARO.EXE"), expanded["VELKARO.EXE"]);
}

TEST_F(SetupTest, CancelInThePathDialogEndsWithTheNotice) {
    WriteSet();
    // Queued in the order the dialogs open: first the path dialog, then the notice that its Quit
    // button leads to.
    QuitPathDialog();
    ExpectFailureNotice();
    EXPECT_EQ(Install(), End::Halted);
    user.verifyAllConsumed();
    EXPECT_FALSE(win16::DirectoryExists("C:\\VELKARO"));
}

TEST_F(SetupTest, CancelInTheEngineDialogKeepsTheFilesWithoutAGroup) {
    WriteSet();
    AnswerPath();
    user.onModal<TfrmBdeAbsent>([](TfrmBdeAbsent& d) { d.btnQuitter->Click(); });
    ExpectFailureNotice();
    EXPECT_EQ(Install(), End::Halted);
    user.verifyAllConsumed();
    // The engine dialog comes after the expansion and before the group, so quitting it leaves the
    // installed files but sends no command.
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(HostBytes("C:\\VELKARO\\VELKARO.HLP"), expanded["VELKARO.HLP"]);
    EXPECT_FALSE(fs::exists(vcl_test::MachineRoot() + "/setbde-ran"));
}

TEST_F(SetupTest, CancelInTheProgressWindowActsBetweenTwoFiles) {
    WriteSet();
    AnswerPath();
    ExpectFailureNotice();
    // Start and RunSequence are called separately, because the click must be queued after the
    // forms exist and before the sequence blocks. The timer then fires when the sequence first
    // lets events through.
    ASSERT_EQ(Start(), End::Running);
    // Pressed while the first file is being expanded; handled once it is done.
    QTimer::singleShot(0, [] { frmProgresse->btnAnnuler->Click(); });
    EXPECT_EQ(RunSequence(), End::Halted);
    user.verifyAllConsumed();
    // DB.BIN is the first file and README.TXT the second: one whole and the other absent places
    // the stop exactly between them.
    EXPECT_EQ(HostBytes("C:\\VELKARO\\DB.BIN"), expanded["DB.BIN"]);
    EXPECT_FALSE(win16::FileExists("C:\\VELKARO\\README.TXT"));
    EXPECT_TRUE(commands.empty());
}

TEST_F(SetupTest, ExpansionFailuresEndWithTheNotice) {
    struct Case {
        const char* name;
        // Runs after WriteSet has laid down an intact set, and damages one thing in it or in the
        // target.
        std::function<void()> spoil;
        std::string message;
        std::vector<std::string> installed; // what stays expanded
    };
    // The three messages name the file differently: a read error gives the full source path, a
    // write error the full target path, and a failed expansion just the name in the set.
    const std::vector<Case> cases = {
        {"source missing",
         [] { win16::DeleteFile("D:\\DISK1\\VELKARO.HL_"); },
         "Error while reading file D:\\DISK1\\VELKARO.HL_",
         {"DB.BIN", "README.TXT", "FILE_ID.DIZ", "VELKARO.EXE"}},
        {"target not writable",
         [] {
             win16::CreateDirectory("C:\\VELKARO");
             // A directory under the file's name stops the write even for a user whom file
             // permissions do not hold back.
             win16::CreateDirectory("C:\\VELKARO\\README.TXT");
         },
         "Error while writing file C:\\VELKARO\\README.TXT",
         {"DB.BIN"}},
        {"corrupt compressed file",
         [this] {
             std::string bad = lz::CompressSzdd(expanded["VELKARO.EXE"], 'E');
             // Offset 8 is the compression method, right after the eight-byte SZDD signature, so
             // the file is still recognised as compressed.
             bad[8] = 'Q'; // not a method the library knows
             WriteSetFile("VELKARO.EX_", bad);
         },
         "Erreur while copying file VELKARO.EX_",
         {"DB.BIN", "README.TXT", "FILE_ID.DIZ"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case installed, including the directory named README.TXT, which
        // would stop every later case at the second file. WriteSet then repairs the set.
        fs::remove_all(win16::HostPath("C:\\VELKARO"));
        WriteSet();
        c.spoil();
        AnswerPath();
        ExpectError(c.message);
        ExpectFailureNotice();
        EXPECT_EQ(Install(), End::Halted);
        user.verifyAllConsumed();
        for (const std::string& file : c.installed)
            EXPECT_EQ(HostBytes("C:\\VELKARO\\" + file), expanded[file]) << file;
        // Commands add up over the cases, as Restart does not clear them, so this covers the
        // earlier ones too.
        EXPECT_TRUE(commands.empty());
        Restart();
    }
}

TEST_F(SetupTest, UndeliveredGroupCommandEndsWithTheNotice) {
    WriteSet();
    RegisterBde();
    // A directory takes the place of the file Program Manager needs for its groups, which makes
    // the first command fail.
    ASSERT_EQ(win16::CreateDirectory("C:\\WINDOWS\\PROGMAN.INI"), 0);
    AnswerPath();
    user.onModal<TfrmBdePresent>([](TfrmBdePresent& d) { d.BitBtn1->Click(); });
    ExpectError("Cannot create program group 'Velkaro'");
    ExpectFailureNotice();
    EXPECT_EQ(Install(), End::Halted);
    user.verifyAllConsumed();
    // The sequence gives up at the first refusal: the other four commands were not even tried.
    EXPECT_EQ(refused, std::vector<std::string>{"[CreateGroup(\"Velkaro\")]\r\n"});
    EXPECT_FALSE(frmMain->DdeClientConv->Connected()) << "the link is closed";
}

TEST_F(SetupTest, EngineSetupThatCannotStartEndsWithTheNotice) {
    WriteSet();
    WriteSetFile("SETBDE.EXE", "not a program");
    // Done after the write, as the file is read-only from here on. It lacks the execute bit, so it
    // exists and still cannot be started.
    fs::permissions(win16::HostPath("D:\\DISK1\\SETBDE.EXE"), fs::perms::owner_read);
    AnswerPath();
    user.onModal<TfrmBdeAbsent>([](TfrmBdeAbsent& d) { d.btnInstall->Click(); });
    ExpectError("Cannot find file D:\\DISK1\\SETBDE.EXE");
    ExpectFailureNotice();
    EXPECT_EQ(Install(), End::Halted);
    user.verifyAllConsumed();
    // The group is made before the engine's setup is started, so a failed start does not undo it.
    EXPECT_EQ(commands, GroupCommands()) << "the group exists already";
}

TEST_F(SetupTest, GaugeFollowsTheSizeFile) {
    // A total that is not the sum leaves the gauge short of (or held at) its maximum.
    WriteSet();
    RegisterBde();
    // Written after WriteSet to replace the exact total. The maximum comes from this file and the
    // progress from the bytes expanded, so the gauge ends at 12179 of 1000000.
    WriteSetFile("SIZE.DA_", "1000000\r\n");
    AnswerPath();
    user.onModal<TfrmBdePresent>([](TfrmBdePresent& d) { d.BitBtn1->Click(); });
    ASSERT_EQ(Install(), End::Halted);
    EXPECT_EQ(frmProgresse->Gauge1->MaxValue(), 1000000);
    EXPECT_EQ(frmProgresse->Gauge1->Progress(), ExpandedTotal());
}

} // namespace
