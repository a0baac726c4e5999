/*
 * Checks the packed 32-bit DOS stamp, with the date in the high word and the time in the low word,
 * against its fields, host times and the limits of the format. Seconds are stored halved, so odd
 * ones lose one.
 */
#include "win16/datetime.h"

#include <gtest/gtest.h>

using namespace win16;

TEST(DosDateTime, PacksFieldsIntoTheirBits) {
    // 1994-03-15 13:45:30 -> date (14<<9 | 3<<5 | 15), time (13<<11 | 45<<5 | 15)
    const DosDateTime dt{1994, 3, 15, 13, 45, 30};
    // Years count from 1980, so 1994 is stored as 14, and 30 seconds are stored as 15.
    EXPECT_EQ(PackDosDateTime(dt), (0x1C6Fu << 16) | 0x6DAFu);
    const DosDateTime back = UnpackDosDateTime(PackDosDateTime(dt));
    EXPECT_EQ(back.Year, 1994);
    EXPECT_EQ(back.Month, 3);
    EXPECT_EQ(back.Day, 15);
    EXPECT_EQ(back.Hour, 13);
    EXPECT_EQ(back.Minute, 45);
    EXPECT_EQ(back.Second, 30);
}

TEST(DosDateTime, OddSecondsRoundDown) {
    EXPECT_EQ(UnpackDosDateTime(PackDosDateTime({2000, 1, 1, 0, 0, 59})).Second, 58);
}

TEST(DosDateTime, HostTimeRoundTripsAtTwoSecondResolution) {
    std::tm tm{};
    tm.tm_year = 2024 - 1900, tm.tm_mon = 1, tm.tm_mday = 29, tm.tm_hour = 23;
    tm.tm_min = 59, tm.tm_sec = 57, tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    const uint32_t packed = DosDateTimeFromTime(t);
    // Second 57 is packed as 28 and comes back as 56, one second before t.
    EXPECT_EQ(TimeFromDosDateTime(packed), t - 1);
    const DosDateTime dt = UnpackDosDateTime(packed);
    EXPECT_EQ(dt.Month, 2);
    EXPECT_EQ(dt.Day, 29);
}

TEST(DosDateTime, TimesOutsideTheRangeClamp) {
    // Time 0 lies around 1970, before the first DOS year. At the other end seven year bits reach
    // 1980 + 127 = 2107, and the last even second is 58.
    EXPECT_EQ(DosDateTimeFromTime(0), PackDosDateTime({1980, 1, 1, 0, 0, 0}));
    std::tm tm{};
    tm.tm_year = 2200 - 1900, tm.tm_mday = 1, tm.tm_isdst = -1;
    EXPECT_EQ(DosDateTimeFromTime(std::mktime(&tm)), PackDosDateTime({2107, 12, 31, 23, 59, 58}));
}

TEST(DosDateTime, Validity) {
    EXPECT_TRUE(IsValidDosDateTime({2000, 2, 29, 0, 0, 0}));
    EXPECT_FALSE(IsValidDosDateTime({1900, 2, 29, 0, 0, 0}));
    EXPECT_FALSE(IsValidDosDateTime({2001, 2, 29, 0, 0, 0}));
    EXPECT_FALSE(IsValidDosDateTime({1979, 12, 31, 0, 0, 0}));
    EXPECT_FALSE(IsValidDosDateTime({2000, 4, 31, 0, 0, 0}));
}
