/*
 * Checks that ShellExecute starts host processes for programs and documents as Windows would. The
 * fixture installs a recorder program under DOS names; StartAndRecord launches it through
 * ShellExecute and waits for the record it leaves, with its arguments, directory, show command and
 * process id. A result above 32 is a handle that GetModuleUsage takes later, and the failures give
 * smaller error codes. A document finds its program through the Extensions section of WIN.INI, so
 * associations are written first. The last two tables test text helpers without starting anything.
 */
#include "child_process.h"

#include "win16/files.h"
#include "win16/machine.h"
#include "win16/paths.h"
#include "win16/profile.h"
#include "win16/shell.h"
#include "win16/testing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

namespace fs = std::filesystem;
using shelltest::Recorders;
using win16::GetModuleUsage;
using win16::ShellExecute;

namespace {

class ShellTest : public ::testing::Test {
protected:
    win16::ScopedMachineRoot root;
    Recorders recorders;

    void SetUp() override { ASSERT_EQ(win16::CreateDirectory("C:\\APPS"), 0); }

    static void WriteHostFile(const std::string& host, const std::string& text, bool exec) {
        fs::create_directories(fs::path(host).parent_path());
        std::ofstream(host) << text;
        if (exec) fs::permissions(host, fs::perms::owner_all, fs::perm_options::add);
    }
    static void Associate(const std::string& ext, const std::string& value) {
        ASSERT_TRUE(win16::WriteProfileString("Extensions", ext, value));
    }
    shelltest::Record StartAndRecord(const std::string& file, const std::string& params = "",
                                     const std::string& dir = "", int show = 1) {
        // Counted before the start, because a quick program may have left its record by the time
        // ShellExecute returns.
        const auto before = recorders.Current().size();
        const auto h = ShellExecute(0, "", file, params, dir, show);
        EXPECT_GT(h, 32) << file;
        // A fatal gtest assertion cannot be used in a function that returns a value, so this early
        // return keeps a failed start from waiting for a record that will not come.
        if (h <= 32) return {};
        return recorders.WaitFor(before + 1).back();
    }
};

TEST_F(ShellTest, ProgramsRunDirectlyWhateverTheCaseOfTheirExtension) {
    for (const char* name :
         {"C:\\APPS\\ONE.EXE", "C:\\APPS\\two.exe", "C:\\APPS\\Three.Exe", "C:\\APPS\\FOUR.COM",
          "C:\\APPS\\FIVE.BAT", "C:\\APPS\\SIX.PIF", "C:\\APPS\\SEVEN.EXEC"}) {
        SCOPED_TRACE(name);
        recorders.InstallAt(name);
        const auto rec = StartAndRecord(name, "-a b");
        EXPECT_EQ(rec.args, (std::vector<std::string>{"-a", "b"}));
    }
}

// Program files that the layer copies (an annex's temporary copy, say) can be run at once.
TEST_F(ShellTest, ProgramFilesCopiedByTheLayerCanRun) {
    // The recorder is a host file, so it is first given its DOS name for CopyFile. Nothing here
    // sets an execute bit; the copy has to come out runnable by itself.
    const std::string source = win16::DosPath(VK_RECORDER_PATH);
    for (const char* copy :
         {"C:\\APPS\\COPY1.EXE", "C:\\APPS\\copy2.Com", "C:\\APPS\\COPY3.EXEC"}) {
        SCOPED_TRACE(copy);
        ASSERT_EQ(win16::CopyFile(source, copy, false), 0);
        StartAndRecord(copy);
    }
}

TEST_F(ShellTest, DocumentStartsItsAssociatedProgramWithItselfAsOnlyArgument) {
    recorders.InstallAt("C:\\APPS\\VIEW.EXE");
    Associate("txt", "C:\\APPS\\VIEW.EXE ^.txt");
    WriteHostFile(win16::HostPath("C:\\DOCS\\NOTE.TXT"), "hello", false);

    auto rec = StartAndRecord("C:\\DOCS\\note.txt", "ignored params");
    // The document is passed on as the caller spelled it, "note.txt", though the host file is
    // NOTE.TXT, and the caller's parameters are dropped.
    EXPECT_EQ(rec.args, (std::vector<std::string>{"C:\\DOCS\\note.txt"}));

    // The program's ANSI text reaches the host program as UTF-8.
    const std::string accented = "C:\\DOCS\\CAF\xC9.TXT";
    WriteHostFile(win16::HostPath(accented), "", false);
    rec = StartAndRecord(accented);
    EXPECT_EQ(rec.args, (std::vector<std::string>{"C:\\DOCS\\CAF\u00c9.TXT"}));
}

TEST_F(ShellTest, ProgramNamedWithoutPathIsSearchedInWindowsSystemThenHostPath) {
    recorders.InstallAt("C:\\WINDOWS\\SYSTEM\\SYSVIEW.EXE");
    recorders.InstallAt("C:\\WINDOWS\\WINVIEW.EXE");
    const std::string hostBin = root.Path() + "/hostbin";
    recorders.InstallAtHost(hostBin + "/hostview");
    // The old PATH is kept and put back at the end, since the environment is shared by the tests
    // run in this process.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (hostBin + ":" + oldPath).c_str(), 1);

    Associate("aaa", "sysview.exe ^.aaa");
    Associate("bbb", "winview ^.bbb"); // ".EXE" assumed as Windows does
    Associate("ccc", "hostview ^.ccc");
    Associate("ddd", "hostview.exe ^.ddd"); // host programs have no ".EXE"
    for (const char* doc : {"C:\\D.AAA", "C:\\D.BBB", "C:\\D.CCC", "C:\\D.DDD"}) {
        SCOPED_TRACE(doc);
        WriteHostFile(win16::HostPath(doc), "", false);
        const auto rec = StartAndRecord(doc);
        EXPECT_EQ(rec.args, (std::vector<std::string>{doc}));
    }
    ::setenv("PATH", oldPath.c_str(), 1);
}

TEST_F(ShellTest, FailuresGiveTheWindowsErrorCodes) {
    WriteHostFile(win16::HostPath("C:\\DOCS\\PLAIN.QQQ"), "", false);
    WriteHostFile(win16::HostPath("C:\\DOCS\\NOEXT"), "", false);
    WriteHostFile(win16::HostPath("C:\\DOCS\\ORPHAN.ORP"), "", false);
    WriteHostFile(win16::HostPath("C:\\DOCS\\EMPTYAPP.EMP"), "", false);
    Associate("orp", "C:\\APPS\\GONE.EXE ^.orp");
    Associate("emp", "NOBLANK");
    // A program file the host cannot run, and one it may not run.
    WriteHostFile(win16::HostPath("C:\\APPS\\GARBAGE.EXE"), "\x01\x02 not a program", true);
    WriteHostFile(win16::HostPath("C:\\APPS\\LOCKED.EXE"), "#!/bin/sh\n", false);
    // Replacing the permissions with read alone leaves no execute bit, which gives 5; GARBAGE.EXE
    // has the bit but no runnable content, which gives 11.
    fs::permissions(win16::HostPath("C:\\APPS\\LOCKED.EXE"), fs::perms::owner_read);

    // Here 2 means a missing file, 3 a missing path or drive, and 31 no association. PLAIN.QQQ
    // gives 31 by itself but 3 with a missing working directory, so the directory is judged before
    // the association.
    struct Case {
        const char* file;
        const char* dir;
        int expected;
    } cases[] = {
        {"C:\\APPS\\MISSING.EXE", "", 2},
        {"C:\\NODIR\\MISSING.EXE", "", 3},
        {"Q:\\APPS\\MISSING.EXE", "", 3},
        {"C:\\DOCS\\MISSING.TXT", "", 2},
        {"C:\\DOCS\\PLAIN.QQQ", "", 31},
        {"C:\\DOCS\\NOEXT", "", 31},
        {"C:\\DOCS\\ORPHAN.ORP", "", 2},
        {"C:\\DOCS\\EMPTYAPP.EMP", "", 2},
        {"", "", 2},
        {"C:\\APPS\\GARBAGE.EXE", "", 11},
        {"C:\\APPS\\LOCKED.EXE", "", 5},
        {"C:\\DOCS\\PLAIN.QQQ", "C:\\NOWHERE", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " in " + c.dir);
        EXPECT_EQ(ShellExecute(0, "", c.file, "", c.dir, 1), c.expected);
    }
    EXPECT_TRUE(recorders.Current().empty());
}

TEST_F(ShellTest, NamesAndParametersNeverReachAShell) {
    recorders.InstallAt("C:\\APPS\\VIEW.EXE");
    Associate("txt", "C:\\APPS\\VIEW.EXE ^.txt");
    const std::string marker = root.Path() + "/injected";
    const std::string doc = "C:\\DOCS\\A;touch INJECTED;$(touch INJECTED) `x` B.TXT";
    WriteHostFile(win16::HostPath(doc), "", false);

    // The document's directory is the working directory here, so a shell running "touch INJECTED"
    // would leave its file where the last check looks.
    auto rec = StartAndRecord(doc, "", "C:\\DOCS");
    EXPECT_EQ(rec.args, (std::vector<std::string>{doc}));
    rec = StartAndRecord("C:\\APPS\\VIEW.EXE", "a;touch " + marker + " \"two words\" |x");
    // The parameter text is split at blanks, with quotes holding words together; ";" and "|" stay
    // ordinary characters.
    EXPECT_EQ(rec.args, (std::vector<std::string>{"a;touch", marker, "two words", "|x"}));
    EXPECT_FALSE(fs::exists(marker));
    EXPECT_FALSE(fs::exists(win16::HostPath("C:\\DOCS") + "/INJECTED"));
}

TEST_F(ShellTest, WorkingDirectoryShowCommandAndLongStringsReachTheProgram) {
    recorders.InstallAt("C:\\APPS\\VIEW.EXE");
    ASSERT_EQ(win16::CreateDirectory("C:\\WORK"), 0);
    const std::string longParam(300, 'p');
    const auto rec = StartAndRecord("C:\\APPS\\VIEW.EXE", longParam, "c:\\work", 7);
    // The canonical form resolves symbolic links in the root's path, so that the comparison does
    // not depend on where the root lies.
    EXPECT_EQ(rec.cwd, fs::canonical(win16::HostPath("C:\\WORK")).string());
    EXPECT_EQ(rec.show, "7");
    EXPECT_EQ(rec.args, (std::vector<std::string>{longParam}));
}

TEST_F(ShellTest, ModuleUsageCountsTheLiveCopiesOfTheStartedProgram) {
    recorders.InstallAt("C:\\APPS\\VIEW.EXE");
    recorders.InstallAt("C:\\APPS\\OTHER.EXE");
    const auto first = ShellExecute(0, "", "C:\\APPS\\VIEW.EXE", "first", "", 1);
    const auto second = ShellExecute(0, "open", "c:\\apps\\view.exe", "second", "", 1);
    const auto other = ShellExecute(0, "", "C:\\APPS\\OTHER.EXE", "other", "", 1);
    ASSERT_GT(first, 32);
    ASSERT_GT(second, 32);
    ASSERT_GT(other, 32);
    EXPECT_NE(first, second);
    std::map<std::string, pid_t> pids;
    // Records may arrive in another order than the starts, so the first argument identifies each
    // process.
    for (const auto& r : recorders.WaitFor(3))
        pids[r.args.at(0)] = r.pid;
    // The operator[] lookups below would insert pid 0 for a missing name; this check stops the
    // test first.
    ASSERT_EQ(pids.size(), 3u);

    EXPECT_EQ(GetModuleUsage(first), 2);
    EXPECT_EQ(GetModuleUsage(second), 2);
    EXPECT_EQ(GetModuleUsage(other), 1);
    // Usage is counted per program file, not per process: stopping "first" lowers the count seen
    // through both handles from 2 to 1, and its own handle can still be asked.
    recorders.Stop(pids["first"]);
    EXPECT_EQ(GetModuleUsage(first), 1);
    EXPECT_EQ(GetModuleUsage(second), 1);
    recorders.Stop(pids["second"]);
    EXPECT_EQ(GetModuleUsage(first), 0);
    EXPECT_EQ(GetModuleUsage(other), 1);
    recorders.Stop(pids["other"]);
    EXPECT_EQ(GetModuleUsage(other), 0);
    EXPECT_EQ(GetModuleUsage(12345), 0);
}

TEST(ShellOperation, AnOperationOtherThanOpenHasNoAssociation) {
    win16::ScopedMachineRoot root;
    // WIN.INI exists in a fresh root, so 31 comes from the operation and not from a missing file.
    EXPECT_EQ(ShellExecute(0, "print", "C:\\WINDOWS\\WIN.INI", "", "", 1), 31);
}

TEST(ShellSplit, CommandLinesSplitAsTheRunTimeDoes) {
    struct Case {
        const char* line;
        std::vector<std::string> args;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"a  b\tc", {"a", "b", "c"}},
        {"\"two words\" x", {"two words", "x"}},
        {"a\"b c\"d", {"ab cd"}},
        {"C:\\DIR\\FILE.TXT", {"C:\\DIR\\FILE.TXT"}},
        {"\"C:\\DIR\\\\\" next", {"C:\\DIR\\", "next"}},
        {"say \\\"hi\\\"", {"say", "\"hi\""}},
        {"\"\"", {""}},
        {"\"unclosed quote", {"unclosed quote"}},
    };
    // A backslash is ordinary unless it leads up to a quote: \" gives a literal quote, and \\"
    // gives one backslash and then ends the quoted part. A pair of quotes alone makes one empty
    // argument, while a blank line makes none.
    for (const auto& c : cases)
        EXPECT_EQ(win16::SplitCommandLine(c.line), c.args) << c.line;
}

TEST(ShellExtensionRule, LastDotOfTheNameFirstThreeLettersUpperCased) {
    struct Case {
        const char* path;
        const char* ext;
    } cases[] = {
        {"C:\\A\\B.txt", "TXT"}, {"C:\\A.DIR\\NOEXT", ""}, {"C:\\A\\B.TAR.GZ", "GZ"},
        {"B.exec", "EXE"},       {"C:NAME.Bat", "BAT"},    {"C:\\A\\B.", ""},
    };
    // The dot is looked for after the last backslash or colon, so "C:\A.DIR\NOEXT" has no
    // extension. Cutting "exec" to EXE is what lets SEVEN.EXEC above run as a program.
    for (const auto& c : cases)
        EXPECT_EQ(win16::ShellExtension(c.path), c.ext) << c.path;
}

} // namespace
