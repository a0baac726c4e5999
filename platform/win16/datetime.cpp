/*
 * Converts between calendar fields, the packed 32-bit DOS stamp (date in the high half, time in
 * the low) and time_t, which is read and built in local time.
 */
#include "win16/datetime.h"

namespace win16 {

namespace {

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return (m == 2 && IsLeap(y)) ? 29 : days[m - 1];
}

} // namespace

bool IsValidDosDateTime(const DosDateTime& dt) {
    // The month is checked before DaysInMonth uses it as an index.
    if (dt.Year < 1980 || dt.Year > 2107 || dt.Month < 1 || dt.Month > 12) return false;
    if (dt.Day < 1 || dt.Day > DaysInMonth(dt.Year, dt.Month)) return false;
    return dt.Hour >= 0 && dt.Hour < 24 && dt.Minute >= 0 && dt.Minute < 60 && dt.Second >= 0 &&
           dt.Second < 60;
}

// Fields are masked, not checked. 1995-03-04 13:45:31 gives date 0x1E64 and time 0x6DAF; seconds
// are stored halved, so 31 comes back as 30.
uint32_t PackDosDateTime(const DosDateTime& dt) {
    const uint32_t date = (static_cast<uint32_t>(dt.Year - 1980) & 0x7F) << 9 |
                          (static_cast<uint32_t>(dt.Month) & 0x0F) << 5 |
                          (static_cast<uint32_t>(dt.Day) & 0x1F);
    const uint32_t time = (static_cast<uint32_t>(dt.Hour) & 0x1F) << 11 |
                          (static_cast<uint32_t>(dt.Minute) & 0x3F) << 5 |
                          ((static_cast<uint32_t>(dt.Second) / 2) & 0x1F);
    return date << 16 | time;
}

DosDateTime UnpackDosDateTime(uint32_t packed) {
    const uint32_t date = packed >> 16, time = packed & 0xFFFF;
    DosDateTime dt;
    dt.Year = 1980 + static_cast<int>(date >> 9);
    dt.Month = static_cast<int>((date >> 5) & 0x0F);
    dt.Day = static_cast<int>(date & 0x1F);
    dt.Hour = static_cast<int>(time >> 11);
    dt.Minute = static_cast<int>((time >> 5) & 0x3F);
    dt.Second = static_cast<int>((time & 0x1F) * 2);
    return dt;
}

uint32_t DosDateTimeFromTime(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    // A leap second, 60, is lowered to 59. Years outside the seven-bit range from 1980 to 2107 are
    // replaced before packing, since the mask would wrap them.
    DosDateTime dt{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                   tm.tm_hour,        tm.tm_min,     tm.tm_sec > 59 ? 59 : tm.tm_sec};
    if (dt.Year < 1980) dt = DosDateTime{};
    if (dt.Year > 2107) dt = DosDateTime{2107, 12, 31, 23, 59, 58};
    return PackDosDateTime(dt);
}

std::time_t TimeFromDosDateTime(uint32_t packed) {
    const DosDateTime dt = UnpackDosDateTime(packed);
    std::tm tm{};
    tm.tm_year = dt.Year - 1900;
    tm.tm_mon = dt.Month - 1;
    tm.tm_mday = dt.Day;
    tm.tm_hour = dt.Hour;
    tm.tm_min = dt.Minute;
    tm.tm_sec = dt.Second;
    // A negative value lets mktime work out whether daylight saving applies. mktime also carries
    // out-of-range fields over, so a stamp of 0, with month and day 0, becomes 30 November 1979.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

} // namespace win16
