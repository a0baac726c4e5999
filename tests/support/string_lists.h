#pragma once
// What a string list holds, as a vector, for comparing in one expectation.

#include "vcl/classes.h"

#include <string>
#include <vector>

inline std::vector<std::string> LinesOf(const TStrings& list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list.Count(); ++i)
        lines.push_back(list.Strings(i));
    return lines;
}
