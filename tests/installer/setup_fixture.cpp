/*
 * Builds a small two-drive machine under the test's root, puts an installation set in D:\DISK1 and
 * drives the installer's forms against it. SetUp puts the drives and the program's own path in
 * place; WriteSet then fills `expanded`, the reference bytes for both the set's files and the
 * comparison after a run. Start and RunSequence turn an EHalt exception into a return value, so a
 * test can tell how the run ended. Dialog answers are queued on `user` before the call that opens
 * the dialog, because that call blocks until the dialog closes.
 */
#include "setup_fixture.h"

#include "installer/canclstp.h"
#include "installer/getpath.h"
#include "installer/program.h"
#include "installer/progress.h"

#include "host_files.h"
#include "lz/lzexpand.h"
#include "progman/ddeman.h"
#include "vcl/buttons.h"
#include "vcl/extctrls.h"
#include "vcl/stdctrls.h"
#include "vcl/testmain.h"
#include "win16/files.h"
#include "win16/machine.h"
#include "win16/paths.h"
#include "win16/profile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Repeatable filler: equal size and seed give equal bytes. Indexes divisible by 7 hold a space,
// the others a letter from A to H.
std::string Pattern(size_t size, unsigned seed) {
    std::string s;
    for (size_t i = 0; i < size; ++i) {
        seed = seed * 1103515245u + 12345u;
        s += static_cast<char>((i % 7 == 0) ? ' ' : 'A' + (seed >> 16) % 8);
    }
    return s;
}

} // namespace

// targetDir must end in a backslash, as the file names are appended directly. Only the first
// command carries CR LF, and the tests compare the strings exactly.
std::vector<std::string> GroupCommands(const std::string& targetDir) {
    return {"[CreateGroup(\"Velkaro\")]\r\n",
            "[DeleteItem(\"Velkaro\")]",
            "[AddItem(\"" + targetDir + "VELKARO.EXE\",\"Velkaro\")]",
            "[DeleteItem(\"README.TXT\")]",
            "[AddItem(\"" + targetDir + "README.TXT\",\"README.TXT\")]"};
}

void SetupTest::SetUp() {
    const std::string root = vcl_test::MachineRoot();
    xdg = root + "/xdg";
    setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    fs::create_directories(root + "/drive_d");
    // The drive table must be on disk before the reset, and D:\DISK1 can be made only after it.
    // The temporary stream closes at the end of this statement.
    std::ofstream(root + "/drives.ini", std::ios::binary) << "[Drives]\r\nC=drive_c\r\nD=drive_d\r\nZ=/\r\n";
    vcl_test::ResetSystemLayer();
    ASSERT_EQ(win16::CreateDirectory("D:\\DISK1"), 0);
    Application->SetExeNameForTest("D:\\DISK1\\INSTALL.EXE");
    SetDdeExecuteObserver([this](const std::string& cmd, bool ok) {
        (ok ? commands : refused).push_back(cmd);
    });
    SourceDir.clear();
    SourceDrive.clear();
    TargetDir.clear();
    TotalInstallSize = 0;
}

void SetupTest::TearDown() {
    // The observer holds `this`, so it must go before the fixture does.
    SetDdeExecuteObserver(nullptr);
    FreeSetupForms();
}

void SetupTest::WriteSetFile(const std::string& name, const std::string& bytes) {
    const std::string host = win16::HostPath("D:\\DISK1\\" + name);
    std::ofstream(host, std::ios::binary | std::ios::trunc) << bytes;
}

void SetupTest::WriteSet(bool withSetBde) {
    // Replaces the whole map first, since the writes below and ExpandedTotal read from it.
    expanded = {{"DB.BIN", Pattern(5000, 1)},
                {"README.TXT", "VELKARO 1.3\r\nRead me first.\r\n"},
                {"FILE_ID.DIZ", "VELKARO 1.3 - knowledge base\r\n"},
                {"VELKARO.EXE", "#!/bin/sh\necho velkaro\n" + Pattern(3000, 2)},
                {"VELKARO.HLP", Pattern(4097, 3)}};
    // The letter passed is the last one of the real name, which the set's file name replaces with
    // an underscore.
    WriteSetFile("DB.BI_", lz::CompressSzdd(expanded["DB.BIN"], 'N'));
    WriteSetFile("README.TXT", expanded["README.TXT"]);
    WriteSetFile("FILE_ID.DIZ", expanded["FILE_ID.DIZ"]);
    WriteSetFile("VELKARO.EX_", lz::CompressSzdd(expanded["VELKARO.EXE"], 'E'));
    WriteSetFile("VELKARO.HL_", lz::CompressSzdd(expanded["VELKARO.HLP"], 'P'));
    // The sum is 5000 + 29 + 30 + 3023 + 4097 = 12179. SIZE.DA_ itself and SETBDE.EXE are not
    // counted.
    WriteSetFile("SIZE.DA_", "  " + std::to_string(ExpandedTotal()) + "\r\n");
    if (withSetBde) {
        // Stands for the engine's setup program: tells where it ran, then registers it.
        const std::string marker = vcl_test::MachineRoot() + "/setbde-ran";
        // The marker gets its final name only once it is complete, so a test polling for it cannot
        // read half a line.
        WriteSetFile("SETBDE.EXE", "#!/bin/sh\npwd > '" + marker + ".part'\nmv '" + marker +
                                       ".part' '" + marker + "'\n");
        fs::permissions(win16::HostPath("D:\\DISK1\\SETBDE.EXE"), fs::perms::owner_all);
    }
}

void SetupTest::RegisterBde() {
    win16::WriteProfileString("IDAPI", "DLLPATH", "C:\\IDAPI");
}

SetupTest::End SetupTest::Start() {
    try {
        CreateSetupForms();
    } catch (const EHalt&) {
        return End::Halted;
    }
    return End::Running;
}

SetupTest::End SetupTest::RunSequence() {
    try {
        frmMain->TimProcTimer(frmMain->TimProc);
    } catch (const EHalt&) {
        return End::Halted;
    }
    return Application->Terminated() ? End::Closed : End::Running;
}

SetupTest::End SetupTest::Install() {
    End end = Start();
    if (end != End::Running) return end;
    // EXPECT and not ASSERT, because a function that returns a value cannot use the fatal form.
    EXPECT_TRUE(frmMain->TimProc->Enabled());
    return RunSequence();
}

// Leaves `commands` and `refused` as they are, so a second run appends to them.
void SetupTest::Restart() {
    FreeSetupForms();
    Application->ResetForTest();
    Application->SetExeNameForTest("D:\\DISK1\\INSTALL.EXE");
}

void SetupTest::AnswerPath(const std::string& path) {
    // The path is captured by value, since the handler runs after this function has returned.
    user.onModal<TfrmGetPath>([path](TfrmGetPath& d) {
        EXPECT_EQ(d.txtPath->Text(), "C:\\VELKARO");
        d.txtPath->SetText(path);
        d.btnContinuer->Click();
    });
}

void SetupTest::QuitPathDialog() {
    user.onModal<TfrmGetPath>([](TfrmGetPath& d) { d.btnQuitter->Click(); });
}

void SetupTest::ExpectFailureNotice() {
    user.onModal<TfrmCancelSetup>([](TfrmCancelSetup& d) {
        EXPECT_EQ(d.Caption(), "VELKARO Installation");
        EXPECT_FALSE(frmProgresse->Visible());
        d.BitBtn1->Click();
    });
}

void SetupTest::ExpectError(const std::string& text) {
    user.expectMessage(text, mtError, {mbOK}, 0).answer(mrOk);
}

long SetupTest::ExpandedTotal() const {
    long total = 0;
    for (const auto& [name, bytes] : expanded)
        total += static_cast<long>(bytes.size());
    return total;
}

std::string SetupTest::HostBytes(const std::string& dos) const {
    return HostFileBytes(win16::HostPath(dos));
}
