/*
 * Tests SZDD packing and unpacking in memory, then the LZ file calls that use the format on drive
 * C. The round trips show that CompressSzdd and ExpandSzdd agree with each other; the hand-written
 * streams check the expander alone, so an error common to both would still show. The file tests go
 * through Put, Copy and Get, which write a file, run LZCopy between two handles and read the
 * result back.
 */
#include "lz/lzexpand.h"
#include "lz/szdd.h"

#include "host_files.h"
#include "win16/files.h"
#include "win16/testing.h"

#include <gtest/gtest.h>

#include <fstream>
#include <csignal>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// A fixed seed gives the same bytes on every run. A small alphabet makes repeats frequent, which
// gives the compressor something to refer back to. The alphabet must be at least 1, or the
// distribution's range is invalid.
std::string RandomBytes(std::size_t n, unsigned seed, int alphabet) {
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> pick(0, alphabet - 1);
    std::string s(n, '\0');
    for (char& c : s)
        c = char(pick(gen));
    return s;
}

// Builds the 14-byte header: eight signature bytes, the method, one more character and the size
// with its lowest byte first. A size of 1234, or 0x04D2, becomes D2 04 00 00.
std::string Header(uint32_t statedSize, char method = 'A') {
    std::string h = "SZDD\x88\xF0\x27\x33";
    h.push_back(method);
    h.push_back('X');
    for (int shift = 0; shift < 32; shift += 8)
        h.push_back(char((statedSize >> shift) & 0xFF));
    return h;
}

struct RoundTrip {
    const char* name;
    std::string data;
};

class SzddRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(SzddRoundTrip, ExpandsToTheOriginal) {
    const std::string& data = GetParam().data;
    const std::string packed = lz::CompressSzdd(data, 'E');
    ASSERT_TRUE(lz::HasSzddSignature(packed));
    EXPECT_EQ(lz::SzddStatedSize(packed), data.size());
    std::string out;
    ASSERT_EQ(lz::ExpandSzdd(packed, out), lz::SzddStatus::Ok);
    EXPECT_EQ(out, data);
}

std::vector<RoundTrip> RoundTrips() {
    std::vector<RoundTrip> cases = {{"empty", ""}, {"one", "x"}, {"blanks", std::string(5000, ' ')}};
    // The sizes lie around the format's limits: 3 bytes is the shortest reference, 18 the longest,
    // and the window holds 4096.
    for (std::size_t n : {2u, 3u, 17u, 18u, 19u, 4095u, 4096u, 4097u, 8193u})
        cases.push_back({"random", RandomBytes(n, unsigned(n), 256)});
    cases.push_back({"repetitive", RandomBytes(200000, 7, 3)});
    cases.push_back({"large_random", RandomBytes(300000, 9, 256)});
    std::string text;
    for (int i = 0; i < 3000; ++i)
        text += "Line " + std::to_string(i % 97) + " of a text that repeats itself.\r\n";
    cases.push_back({"text", text});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Sizes, SzddRoundTrip, ::testing::ValuesIn(RoundTrips()),
                         [](const auto& info) {
                             // Test names must be unique, and several cases are called "random";
                             // the size tells them apart, as in random_17 and random_18.
                             return std::string(info.param.name) + "_" +
                                    std::to_string(info.param.data.size());
                         });

TEST(SzddExpand, RepetitiveDataShrinks) {
    const std::string data(100000, 'a');
    // At best, one control byte and eight two-byte references, 17 bytes, stand for 8 * 18 = 144.
    // That makes about 11,800 bytes here, comfortably below the limit of 14,285.
    EXPECT_LT(lz::CompressSzdd(data, 'E').size(), data.size() / 7);
}

// Files written by hand from the format's definition.
TEST(SzddExpand, HandMadeFiles) {
    struct Case {
        const char* name;
        std::string body;
        std::string expected;
    };
    // A control byte governs the next eight items, lowest bit first: 1 is a literal, 0 a two-byte
    // reference. 0x07 therefore means three literals and then references. In F0 F2 the position is
    // 0xFF0 = 4080, where writing starts, and the length is 2 + 3 = 5. In 00 03 the position is 0
    // and the length 3 + 3 = 6. Lengths are passed explicitly because the data may hold zero
    // bytes.
    const Case cases[] = {
        // Three literals, then a reference back to the first of them that overlaps what it
        // writes: "abc" + 5 bytes from 4080 = "abcabcab".
        {"overlapping reference", std::string("\x07" "abc" "\xF0\xF2", 6), "abcabcab"},
        // A reference to position 0 reads the window's initial blanks.
        {"initial blanks", std::string("\x00\x00\x03", 3), "      "},
        // The last control byte promises more than the data holds: expansion stops there.
        {"short last group", std::string("\xFF" "xy", 3), "xy"},
        {"no data", "", ""},
    };
    for (const Case& c : cases) {
        std::string out;
        // The header states 1234 bytes, which no case reaches, yet the status is Ok: the end of
        // the data ends the expansion, not the stated size.
        EXPECT_EQ(lz::ExpandSzdd(Header(1234) + c.body, out), lz::SzddStatus::Ok) << c.name;
        EXPECT_EQ(out, c.expected) << c.name;
    }
}

TEST(SzddExpand, MalformedInput) {
    std::string out;
    // Twelve bytes keep the signature but cut into the size, which is BadHeader; without the
    // signature the answer is NotCompressed.
    EXPECT_EQ(lz::ExpandSzdd(Header(10).substr(0, 12), out), lz::SzddStatus::BadHeader);
    EXPECT_EQ(lz::ExpandSzdd(Header(10, 'B') + "\xFFxyz", out), lz::SzddStatus::UnknownMethod);
    // After the literal "a" comes a reference with one of its two bytes. Data that ends inside an
    // item is an error, while data that ends between items is accepted.
    EXPECT_EQ(lz::ExpandSzdd(Header(10) + std::string("\x01" "a" "\x10", 3), out),
              lz::SzddStatus::Truncated);
    EXPECT_EQ(lz::ExpandSzdd("plain text", out), lz::SzddStatus::NotCompressed);
}

// A real compressor's file: the header says 5237 bytes, the data holds 20.
TEST(SzddExpand, FixtureFromARealCompressor) {
    const std::string dir = VK_SHARED_FIXTURES;
    std::ifstream probe(dir + "/TESTFILE.XX_");
    if (!probe)
        GTEST_SKIP() << "no shared fixtures beside the tree";
    const std::string packed = HostFileBytes(dir + "/TESTFILE.XX_");
    ASSERT_EQ(lz::SzddStatedSize(packed), 5237u);
    std::string out;
    ASSERT_EQ(lz::ExpandSzdd(packed, out), lz::SzddStatus::Ok);
    EXPECT_EQ(out, HostFileBytes(dir + "/TESTFILE.XX_.expected"));
    EXPECT_EQ(out, "This is a test file.");
}

class LzFiles : public ::testing::Test {
protected:
    win16::ScopedMachineRoot root;

    void Put(const std::string& name, const std::string& data) {
        // The temporary stream is closed at the end of the statement, so the data is on disk
        // before the file is opened again.
        std::ofstream(root.DriveC() + "/" + name, std::ios::binary) << data;
    }
    std::string Get(const std::string& name) { return HostFileBytes(root.DriveC() + "/" + name); }

    // Returns LZCopy's byte count or a negative error code. The source is opened first, so a
    // source that cannot be opened leaves the target untouched. Handles that were opened are
    // closed on each path.
    long Copy(const std::string& from, const std::string& to) {
        const int in = lz::LZOpenFile("C:\\" + from, lz::OF_READ);
        if (in < 0)
            return in;
        const int out = lz::LZOpenFile("C:\\" + to, lz::OF_CREATE | lz::OF_WRITE);
        if (out < 0) {
            lz::LZClose(in);
            return out;
        }
        const long n = lz::LZCopy(in, out);
        lz::LZClose(in);
        lz::LZClose(out);
        return n;
    }
};

TEST_F(LzFiles, ExpandsCompressedAndCopiesPlainFiles) {
    const std::string program = RandomBytes(70000, 3, 16);
    Put("PROG.EX_", lz::CompressSzdd(program, 'E'));
    Put("README.TXT", "plain\r\ntext\r\n");
    Put("OLD.EXE", "an older, longer file that must be replaced whole");
    EXPECT_EQ(Copy("PROG.EX_", "OLD.EXE"), long(program.size()));
    EXPECT_EQ(Get("OLD.EXE"), program);
    EXPECT_EQ(Copy("PROG.EX_", "NEW.EXE"), long(program.size()));
    EXPECT_EQ(Copy("README.TXT", "R.TXT"), 13);
    EXPECT_EQ(Get("R.TXT"), "plain\r\ntext\r\n");
    struct stat st {};
    ASSERT_EQ(::stat((root.DriveC() + "/NEW.EXE").c_str(), &st), 0);
    EXPECT_TRUE(st.st_mode & S_IXUSR) << "an expanded program must be runnable";
}

// Source and target one file, however spelt: a plain file stays whole, a compressed one is
// expanded in its place; an existing file created over one being read is not emptied early.
TEST_F(LzFiles, AFileCopiedOntoItselfIsNotLost) {
    const std::string text = "plain\r\ntext\r\n";
    Put("README.TXT", text);
    // The two spellings name one file. The target is opened with OF_CREATE while the source is
    // still unread, so emptying it at that moment would leave nothing to copy.
    EXPECT_EQ(Copy("README.TXT", "readme.txt"), long(text.size()));
    EXPECT_EQ(Get("README.TXT"), text);
    const std::string program = RandomBytes(9000, 5, 16);
    Put("SELF.EX_", lz::CompressSzdd(program, 'E'));
    EXPECT_EQ(Copy("SELF.EX_", "SELF.EX_"), long(program.size()));
    EXPECT_EQ(Get("SELF.EX_"), program);
    // These 49 bytes give way to 13, so an old tail left behind would show in the comparison.
    Put("OTHER.TXT", "an older, longer file that must be replaced whole");
    EXPECT_EQ(Copy("README.TXT", "OTHER.TXT"), long(text.size()));
    EXPECT_EQ(Get("OTHER.TXT"), text);
}

TEST_F(LzFiles, Errors) {
    EXPECT_LT(lz::LZOpenFile("C:\\MISSING.EX_", lz::OF_READ), 0);
    EXPECT_LT(lz::LZOpenFile("C:\\NODIR\\X.EXE", lz::OF_CREATE | lz::OF_WRITE), 0);
    // The control byte 0 announces a reference, but one byte follows, so the expander's truncation
    // surfaces as a read error.
    Put("BAD.EX_", Header(100) + std::string("\x00\x05", 2));
    EXPECT_EQ(Copy("BAD.EX_", "BAD.EXE"), lz::LZERROR_READ);
    Put("ALG.EX_", Header(100, 'Q') + "\xFFzz");
    EXPECT_EQ(Copy("ALG.EX_", "ALG.EXE"), lz::LZERROR_UNKNOWNALG);
    EXPECT_EQ(lz::LZCopy(999, 998), lz::LZERROR_BADINHANDLE);
    Put("A.TXT", "a");
    const int in = lz::LZOpenFile("C:\\A.TXT", lz::OF_READ);
    const int readOnly = lz::LZOpenFile("C:\\A.TXT", lz::OF_READ);
    // Both handles are valid, but the second was opened for reading and cannot be a target.
    EXPECT_EQ(lz::LZCopy(in, readOnly), lz::LZERROR_BADOUTHANDLE);
    lz::LZClose(in);
    lz::LZClose(readOnly);
}

TEST_F(LzFiles, FullDiskIsAWriteError) {
    Put("BIG.EX_", lz::CompressSzdd(std::string(300000, 'z'), 'E'));
    // A file size limit plays the full disk: the data expands to 300,000 bytes and the limit is
    // 100,000. SIGXFSZ would end the process by default; once it is ignored, the write fails with
    // an error instead.
    struct rlimit old {};
    ::getrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Lowering the soft limit alone lets the process raise it again afterwards without special
    // rights.
    small.rlim_cur = 100000;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const long n = Copy("BIG.EX_", "BIG.EXE");
    ::setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(n, lz::LZERROR_WRITE);
}

} // namespace
