/*
 * Checks the list of recently opened databases: cleaning it after loading, and putting the newest
 * directory on top with at most five kept.
 */
#include "knowledge_base/database/recentlist.h"

#include <gtest/gtest.h>

using Lines = std::vector<std::string>;

TEST(RecentList, LoadDropsEmptyLinesAndKeepsFive) {
    // Two blanks are not an empty line, so they take one of the five places and C:\E to C:\G fall
    // off.
    EXPECT_EQ(CleanRecentList({"", "C:\\A", "", "  ", "C:\\B", "C:\\C", "", "C:\\D", "C:\\E",
                               "C:\\F", "C:\\G"}),
              (Lines{"C:\\A", "  ", "C:\\B", "C:\\C", "C:\\D"}));
}

TEST(RecentList, PushRules) {
    struct Case {
        const char* what;
        Lines before;
        const char* dir;
        Lines after;
    } cases[] = {
        {"first open", {}, "C:\\A", {"C:\\A"}},
        {"reopen moves to top", {"C:\\A", "C:\\B", "C:\\C"}, "C:\\B", {"C:\\B", "C:\\A", "C:\\C"}},
        {"other case is another entry", {"C:\\A"}, "c:\\a", {"c:\\a", "C:\\A"}},
        {"sixth pushes out the oldest",
         {"C:\\1", "C:\\2", "C:\\3", "C:\\4", "C:\\5"},
         "C:\\6",
         {"C:\\6", "C:\\1", "C:\\2", "C:\\3", "C:\\4"}},
        {"only the first equal entry goes", {"C:\\A", "C:\\A"}, "C:\\A", {"C:\\A", "C:\\A"}},
    };
    for (Case& c : cases) {
        // Changes the list in place. One equal entry is removed before the insertion, so two
        // copies of C:\A remain two.
        PushRecentDatabase(c.before, c.dir);
        EXPECT_EQ(c.before, c.after) << c.what;
    }
}
