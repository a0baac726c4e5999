/*
 * Exercises Pascal-style text files through their full cycle of AssignFile, opening, transfer and
 * CloseFile. Contents are checked as raw host bytes after writing and prepared as raw host bytes
 * before reading. ReadLines runs the reading half and returns the lines found. The last test calls
 * the steps in the wrong state and compares the I/O error codes.
 */
#include "vcl/testmain.h"
#include "vcl/textfile.h"

#include "host_files.h"
#include "io_errors.h"
#include "win16/machine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::string HostFile(const std::string& name) {
    win16::MachineRoot();
    return vcl_test::MachineRoot() + "/drive_c/" + name;
}

std::vector<std::string> ReadLines(const std::string& dos) {
    TextFile f;
    AssignFile(f, dos);
    Reset(f);
    std::vector<std::string> lines;
    // Eof is asked before each Readln, so an empty file yields no lines and not one empty line.
    while (!Eof(f)) {
        std::string line;
        Readln(f, line);
        lines.push_back(line);
    }
    CloseFile(f);
    return lines;
}

TEST(TextFile, WritesAnsiWithCrLfAndAppends) {
    TextFile f;
    AssignFile(f, "C:\\OUT.TXT");
    Rewrite(f);
    Writeln(f, "caf\xE9");
    Write(f, "a");
    Writeln(f);
    CloseFile(f);
    // The name given to AssignFile survives CloseFile, so the file can be reopened without
    // assigning it again.
    Append(f);
    Writeln(f, "end");
    CloseFile(f);
    EXPECT_EQ(HostFileBytes(HostFile("OUT.TXT")), "caf\xE9\r\na\r\nend\r\n");
}

TEST(TextFile, ReaderTakesEveryLineEndStopsAtCtrlZAndConvertsUtf8) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\r\n\r\n", {"a", ""}},
        {"x\x1Ay\r\n", {"x"}},
        {"", {}},
        {"caf\xC3\xA9 \xE2\x82\xAC\r\n", {"caf\xE9 \x80"}}, // UTF-8 becomes ANSI
        {"\xEF\xBB\xBFna\xC3\xAFve", {"na\xEFve"}},         // and loses its byte-order mark
        {"caf\xE9\r\n", {"caf\xE9"}},                       // ANSI stays ANSI
        {"\xE2\x98\x83", {"?"}},                            // no ANSI form
    };
    for (auto& c : cases) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before ReadLines opens it.
        std::ofstream(HostFile("IN.TXT"), std::ios::binary) << c.bytes;
        EXPECT_EQ(ReadLines("C:\\IN.TXT"), c.lines) << ::testing::PrintToString(c.bytes);
    }
}

TEST(TextFile, EveryFailedStepRaisesWithItsCode) {
    TextFile f;
    AssignFile(f, "C:\\MISSING.TXT");
    EXPECT_EQ(IoErrorOf([&] { Reset(f); }), 2);
    AssignFile(f, "C:\\NO_DIR\\X.TXT");
    EXPECT_EQ(IoErrorOf([&] { Rewrite(f); }), 3);
    std::string line;
    // The failed Rewrite left f closed, hence 103. An open file used in the wrong direction gives
    // 104 for reading and 105 for writing.
    EXPECT_EQ(IoErrorOf([&] { Readln(f, line); }), 103);
    EXPECT_EQ(IoErrorOf([&] { CloseFile(f); }), 103);
    AssignFile(f, "C:\\OK.TXT");
    Rewrite(f);
    EXPECT_EQ(IoErrorOf([&] { Readln(f, line); }), 104);
    CloseFile(f);
    Reset(f);
    EXPECT_EQ(IoErrorOf([&] { Writeln(f, "x"); }), 105);
    CloseFile(f);
}

} // namespace
