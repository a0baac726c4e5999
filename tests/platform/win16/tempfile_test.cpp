#include "fixture.h"

#include "win16/files.h"
#include "win16/machine.h"
#include "win16/paths.h"
#include "win16/tempfile.h"

#include <regex>
#include <set>

using namespace win16;

class TempFiles : public MachineTest {};

TEST_F(TempFiles, NamesAreUniqueCreatedAndEmpty) {
    std::set<std::string> names;
    const std::regex form(R"(C:\\WINDOWS\\TEMP\\~VKR[0-9A-F]{1,4}\.TMP)");
    for (int i = 0; i < 200; ++i) {
        std::string name;
        const unsigned n = GetTempFileName('0', "VKR", 0, name);
        EXPECT_NE(n, 0u);
        EXPECT_TRUE(std::regex_match(name, form)) << name;
        EXPECT_TRUE(names.insert(name).second) << name;
        int64_t size = -1;
        EXPECT_EQ(GetFileSize(name, size), 0);
        EXPECT_EQ(size, 0);
    }
}

TEST_F(TempFiles, AnExistingNameIsNeverReused) {
    // Occupy every name of a prefix but one: the call must find the free one.
    const std::string dir = C("WINDOWS/TEMP/");
    char hex[8];
    const unsigned freeNumber = 0xBEEF;
    for (unsigned n = 1; n <= 0xFFFF; ++n) {
        if (n == freeNumber) continue;
        std::snprintf(hex, sizeof hex, "%X", n);
        WriteHost(dir + "~OCC" + hex + ".TMP", "taken");
    }
    std::string name;
    EXPECT_EQ(GetTempFileName('0', "OCC", 0, name), freeNumber);
    EXPECT_EQ(name, "C:\\WINDOWS\\TEMP\\~OCCBEEF.TMP");
    EXPECT_EQ(ReadHost(dir + "~OCCBEEF.TMP"), "");
    // Now every name is taken.
    EXPECT_EQ(GetTempFileName('0', "OCC", 0, name), 0u);
}

TEST_F(TempFiles, AGivenNumberFormsTheNameWithoutCreatingIt) {
    std::string name;
    EXPECT_EQ(GetTempFileName('0', "XXXLONG", 0x1A2B, name), 0x1A2Bu);
    EXPECT_EQ(name, "C:\\WINDOWS\\TEMP\\~XXX1A2B.TMP"); // prefix cut to three characters
    EXPECT_FALSE(FileExists(name));
    EXPECT_EQ(GetTempFileName('0', "", 0x12345, name), 0x2345u); // low 16 bits
    EXPECT_EQ(name, "C:\\WINDOWS\\TEMP\\~2345.TMP");
}

TEST_F(TempFiles, TheForcedDriveFlag) {
    std::string name;
    GetTempFileName(TF_FORCEDRIVE | 'C', "A", 1, name);
    EXPECT_EQ(name, "C:\\WINDOWS\\TEMP\\~A1.TMP"); // the temporary directory is on C:
    GetTempFileName(TF_FORCEDRIVE | 'Z', "A", 1, name);
    EXPECT_EQ(name, "Z:\\~A1.TMP");
    GetTempFileName('Z', "A", 1, name); // no flag: the drive letter does not matter
    EXPECT_EQ(name, "C:\\WINDOWS\\TEMP\\~A1.TMP");
}
