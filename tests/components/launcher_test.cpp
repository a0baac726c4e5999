/*
 * Runs TExecFile on recorder programs inside a scratch machine root and checks what a started
 * program receives and how long Execute stays. The fixture installs a recorder as VIEW.EXE and
 * points the component at it, so a test sets just what it is about. Recorders report each start
 * with its arguments, directory and show command, and can be stopped from the test. The waiting
 * tests do that from Qt timers, which have to fire while Execute is still inside its wait.
 */
#include "child_process.h"

#include "components/execfile.h"
#include "vcl/forms.h"
#include "win16/files.h"
#include "win16/shell.h"
#include "win16/testing.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <chrono>
#include <map>

using shelltest::Recorders;

namespace {

class LauncherTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the machine root is there
    // before the recorders and the component and outlives both.
    win16::ScopedMachineRoot root;
    Recorders recorders;
    TExecFile exec{nullptr};

    void SetUp() override {
        // The directory has to exist before a recorder can be installed in it; a result of 0 means
        // success.
        ASSERT_EQ(win16::CreateDirectory("C:\\APPS"), 0);
        recorders.InstallAt("C:\\APPS\\VIEW.EXE");
        exec.SetFileName("C:\\APPS\\VIEW.EXE");
    }
};

TEST_F(LauncherTest, AFailedStartCallsOnFailAndWaitsForNothing) {
    for (const char* file : {"C:\\APPS\\MISSING.EXE", "C:\\WINDOWS\\WIN.QQQ"}) {
        SCOPED_TRACE(file);
        TObject* sender = nullptr;
        exec.OnFail = [&](TObject* s) { sender = s; };
        exec.SetFileName(file);
        // Waiting is switched on to show that a failed start returns at once instead of waiting
        // for a program that is not there.
        exec.SetWait(true);
        EXPECT_FALSE(exec.Execute());
        EXPECT_EQ(sender, &exec);
        // By the Windows convention a value up to 32 is an error code, and a started program gives
        // a greater one.
        EXPECT_GE(exec.GetInstance(), 0);
        EXPECT_LE(exec.GetInstance(), 32);
    }
    EXPECT_TRUE(recorders.Current().empty());
}

TEST_F(LauncherTest, WithoutWaitTheProgramRunsOnByItself) {
    EXPECT_EQ(exec.GetInstance(), 0);
    exec.SetWait(false);
    bool failed = false;
    exec.OnFail = [&](TObject*) { failed = true; };
    ASSERT_TRUE(exec.Execute());
    EXPECT_FALSE(failed);
    EXPECT_GT(exec.GetInstance(), 32);
    // The instance must fit 16 bits, or the cast to HINSTANCE16 below would lose part of it.
    EXPECT_LE(exec.GetInstance(), 65535);
    // The recorder has to report first, so that the usage count is read with the program running.
    recorders.WaitFor(1);
    EXPECT_EQ(win16::GetModuleUsage(static_cast<win16::HINSTANCE16>(exec.GetInstance())), 1);
}

// The waited program and an earlier copy of it are ended from timers: the timers must run
// during the wait, and Execute must return only once both copies have gone.
TEST_F(LauncherTest, WaitReturnsOnlyAfterEveryCopyOfTheProgramEnded) {
    ASSERT_GT(RunProgram("C:\\APPS\\VIEW.EXE", "earlier", "", 1), 32);
    exec.SetParameters("waited");
    exec.SetWait(true);
    // Shared by both timers: the first fills it by argument, the second looks up "earlier" in it
    // 300 ms after the start.
    std::map<std::string, pid_t> pids;
    bool earlierStopped = false;
    QTimer::singleShot(0, [&] {
        for (const auto& r : recorders.WaitFor(2))
            pids[r.args.at(0)] = r.pid;
        recorders.Stop(pids["waited"]);
    });
    QTimer::singleShot(300, [&] {
        recorders.Stop(pids["earlier"]);
        earlierStopped = true;
    });
    ASSERT_TRUE(exec.Execute());
    // Had Execute returned at the end of the waited copy, the second timer would not have fired
    // and this flag would still be false.
    EXPECT_TRUE(earlierStopped);
    EXPECT_EQ(pids.size(), 2u);
    EXPECT_EQ(win16::GetModuleUsage(static_cast<win16::HINSTANCE16>(exec.GetInstance())), 0);
}

TEST_F(LauncherTest, WindowStylesGiveTheirShowCommands) {
    const std::pair<TWindowStyle, const char*> cases[] = {
        {TWindowStyle::wsNormal, "1"},        {TWindowStyle::wsMinimize, "2"},
        {TWindowStyle::wsMaximize, "3"},      {TWindowStyle::wsHide, "0"},
        {TWindowStyle::wsMinNoActivate, "7"}, {TWindowStyle::wsShowNoActivate, "8"},
    };
    EXPECT_EQ(exec.WindowStyle(), TWindowStyle::wsNormal);
    // The list of recorded starts grows through the loop, so the last of the first n records
    // belongs to the n-th start.
    size_t count = 0;
    for (const auto& [style, show] : cases) {
        exec.SetWindowStyle(style);
        ASSERT_TRUE(exec.Execute());
        EXPECT_EQ(recorders.WaitFor(++count).back().show, show);
    }
}

TEST_F(LauncherTest, LongNamesParametersAndDirectoriesArePassedWhole) {
    // 79 characters each, and longer: the host has no 80-byte buffers.
    const std::string dir79 = "C:\\" + std::string(76, 'D');
    const std::string dirLong = "C:\\" + std::string(120, 'E');
    // The 12 characters taken off are the 8 of the directory part and the 4 of the extension: 8 +
    // 67 + 4 = 79.
    const std::string file79 = "C:\\APPS\\" + std::string(79 - 12, 'F') + ".EXE";
    ASSERT_EQ(file79.size(), 79u);
    ASSERT_EQ(dir79.size(), 79u);
    ASSERT_EQ(win16::CreateDirectory(dir79), 0);
    ASSERT_EQ(win16::CreateDirectory(dirLong), 0);
    recorders.InstallAt(file79);

    struct Case {
        std::string file, params, dir;
    } cases[] = {
        {file79, std::string(79, 'p'), dir79},
        {file79, std::string(200, 'q'), dirLong},
    };
    size_t count = 0;
    for (const auto& c : cases) {
        exec.SetFileName(c.file);
        exec.SetParameters(c.params);
        exec.SetFilePath(c.dir);
        ASSERT_TRUE(exec.Execute());
        const auto rec = recorders.WaitFor(++count).back();
        EXPECT_EQ(rec.args, (std::vector<std::string>{c.params}));
        // The recorder reports a host path, so its last part is compared with the DOS directory
        // without the 3 characters of "C:\".
        EXPECT_EQ(rec.cwd.substr(rec.cwd.rfind('/') + 1), c.dir.substr(3));
    }
}

TEST_F(LauncherTest, QuittingDuringTheWaitEndsTheProgramWithItsExitCode) {
    exec.SetWait(true);
    // The timer fires inside the wait, and Execute must then leave by throwing EHalt.
    QTimer::singleShot(50, [] { Application->Terminate(); });
    bool halted = false;
    try {
        exec.Execute();
    } catch (const EHalt& h) {
        halted = true;
        EXPECT_EQ(h.ExitCode, 0);
    }
    EXPECT_TRUE(halted) << "the wait must not return after the program was told to end";
    // Application is shared by the tests of this process; without the reset its ended state would
    // reach the next one.
    Application->ResetForTest();
}

} // namespace
