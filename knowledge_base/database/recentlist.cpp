/*
 * Keeps the recent-database list short and newest first, working purely on string vectors.
 */
#include "knowledge_base/database/recentlist.h"

#include <algorithm>

std::vector<std::string> CleanRecentList(std::vector<std::string> lines) {
    std::erase_if(lines, [](const std::string& line) { return line.empty(); });
    // The cut comes after the empty lines are gone, so an empty line among the first five lets the
    // sixth move up.
    if (lines.size() > kMaxRecentDatabases) lines.resize(kMaxRecentDatabases);
    return lines;
}

void PushRecentDatabase(std::vector<std::string>& list, const std::string& dir) {
    auto searchEnd = list.begin() + std::min(list.size(), kMaxRecentDatabases);
    auto found = std::find(list.begin(), searchEnd, dir);
    if (found != searchEnd) list.erase(found);
    list.insert(list.begin(), dir);
    if (list.size() > kMaxRecentDatabases) list.erase(list.begin() + kMaxRecentDatabases);
}
