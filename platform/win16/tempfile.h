#pragma once

#include <cstdint>
#include <string>

namespace win16 {

constexpr uint8_t TF_FORCEDRIVE = 0x80;

// Forms "~" + prefix (its first three characters) + hexadecimal number + ".TMP".
// Without TF_FORCEDRIVE the file lies in the temporary directory (whatever the drive
// letter); with it, on the given drive: in the temporary directory when that lies on it,
// else in the drive's root.
// unique == 0: the layer chooses a number whose file does not exist, creates the empty file
// and returns the number. unique != 0: the name is formed with that number (its low 16 bits)
// and nothing is created. The number is returned (0 when no free number was found; the
// name then still holds the last one tried).
unsigned GetTempFileName(uint8_t driveLetter, const std::string& prefix, unsigned unique,
                         std::string& tempFileName);

} // namespace win16
