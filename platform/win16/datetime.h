#pragma once

#include <cstdint>
#include <ctime>

// The packed DOS date-time: date in the high word (bits 9-15 year-1980, 5-8 month, 0-4 day),
// time in the low word (bits 11-15 hour, 5-10 minute, 0-4 seconds/2). Local time.
namespace win16 {

struct DosDateTime {
    int Year = 1980; // 1980..2107
    int Month = 1;   // 1..12
    int Day = 1;     // 1..31
    int Hour = 0;
    int Minute = 0;
    int Second = 0; // kept to an even number when packed
};

uint32_t PackDosDateTime(const DosDateTime& dt);
DosDateTime UnpackDosDateTime(uint32_t packed);
// Whether the fields lie in their ranges (and the day exists in that month).
bool IsValidDosDateTime(const DosDateTime& dt);

// Host time <-> packed stamp, in local time. Times before 1980 clamp to 1980-01-01 00:00:00,
// times after 2107 to 2107-12-31 23:59:58. Odd seconds round down.
uint32_t DosDateTimeFromTime(std::time_t t);
std::time_t TimeFromDosDateTime(uint32_t packed);

} // namespace win16
