/*
 * Saves and loads string lists and streams through DOS paths, then inspects or prepares the same
 * files from the host side. HostFile maps a name on drive C to its place under drive_c, so the
 * bytes on disk can be compared without going through the code under test. The stream test writes
 * a file, closes it and reads it back.
 */
#include "vcl/classes.h"
#include "vcl/testmain.h"

#include "host_files.h"
#include "win16/machine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::string HostFile(const std::string& name) {
    win16::MachineRoot();
    return vcl_test::MachineRoot() + "/drive_c/" + name;
}

TEST(StringListFiles, SaveWritesCrLfAndLoadStopsAtCtrlZ) {
    TStringList list;
    list.Add("one");
    list.Add("");
    list.Add("th\xE9");
    list.SaveToFile("C:\\LIST.TXT");
    EXPECT_EQ(HostFileBytes(HostFile("LIST.TXT")), "one\r\n\r\nth\xE9\r\n");

    // The literal is split because a hex escape takes in following hex digits, and the "a" of
    // "after" is one.
    std::ofstream(HostFile("CTRLZ.TXT"), std::ios::binary) << "a\nb\r\nc\x1A"
                                                              "after\r\n";
    TStringList loaded;
    loaded.LoadFromFile("C:\\ctrlz.txt"); // names resolve without regard to case
    EXPECT_EQ(loaded.Text(), "a\r\nb\r\nc\r\n");
}

TEST(StringListFiles, MissingFileRaisesOpenError) {
    TStringList list;
    EXPECT_THROW(list.LoadFromFile("C:\\NOPE.TXT"), EFOpenError);
    EXPECT_THROW(list.SaveToFile("C:\\NO_DIR\\X.TXT"), EFCreateError);
}

TEST(FileStream, ReadsWritesSeeksAndCopies) {
    {
        TFileStream out("C:\\DATA.BIN", fmCreate);
        out.WriteBuffer("hello world", 11);
        EXPECT_EQ(out.Size(), 11);
    }
    TFileStream in("C:\\DATA.BIN", fmOpenRead);
    in.Seek(6, soFromBeginning);
    char buf[6] = {};
    in.ReadBuffer(buf, 5);
    EXPECT_STREQ(buf, "world");
    EXPECT_THROW(in.ReadBuffer(buf, 1), EReadError);
    TMemoryStream mem;
    // A count of 0 copies the whole source from its start: the reader stands at the end here, yet
    // all 11 bytes arrive.
    mem.CopyFrom(in, 0);
    EXPECT_EQ(std::string(mem.Memory(), 11), "hello world");
}

} // namespace
