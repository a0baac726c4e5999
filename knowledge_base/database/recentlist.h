#pragma once

#include <string>
#include <vector>

inline constexpr size_t kMaxRecentDatabases = 5;

// The lines of "VELKARO.LSB" as the list keeps them: empty lines dropped (a line of blanks
// stays), at most five.
std::vector<std::string> CleanRecentList(std::vector<std::string> lines);

// Puts dir (already without its trailing backslash) at the top: the first of the first five
// entries that equals it exactly, with case, goes, and a sixth entry drops out.
void PushRecentDatabase(std::vector<std::string>& list, const std::string& dir);
