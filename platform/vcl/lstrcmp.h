#pragma once

#include <string>

// The system's comparison of two texts in the user's language without regard to case, as
// Windows' lstrcmpi: <0, 0 or >0. Unlike CompareText it orders accented letters with their
// base letters and folds every letter of the character set, not only a to z.
int lstrcmpi(const std::string& a, const std::string& b);
