// The soak's judge: a history where every change is accounted for passes; a lost change, a
// step committed twice or by nobody, a command that did more or less than it meant, and tables
// that end elsewhere are each named.

#include "soak_judge.h"

#include <functional>

#include <gmock/gmock.h>

using ::testing::IsEmpty;
using Edges = std::vector<std::string>;

namespace {

// ROOT gets folder F1 with T1 and T2; F1 is renamed F2, T1 moved to ROOT, F2 deleted.
std::vector<SoakStep> History() {
    // Each edge list is the whole tree after its step, not the change, in sorted order, and a
    // folder below its parent ends in a backslash where a topic does not. Step 3 adds T2 with the
    // topic T1 named as its place, so T2 lands in F1 beside T1; step 4 leaves the tree as it was.
    return {
        {1, "1", "add-folder", {"F1", "ROOT"}, {"ROOT > F1\\"}},
        {2, "2", "add-topic", {"T1", "F1"}, {"F1 > T1", "ROOT > F1\\"}},
        {3, "1", "add-topic", {"T2", "T1"}, {"F1 > T1", "F1 > T2", "ROOT > F1\\"}},
        {4, "2", "modify-topic", {"T2", ""}, {"F1 > T1", "F1 > T2", "ROOT > F1\\"}},
        {5, "3", "rename-folder", {"F1", "F2"}, {"F2 > T1", "F2 > T2", "ROOT > F2\\"}},
        {6, "1", "move", {"T1", "ROOT"}, {"F2 > T2", "ROOT > F2\\", "ROOT > T1"}},
        {7, "3", "delete-folder", {"F2", ""}, {"ROOT > T1"}},
    };
}

// T1 alone outlives step 7, because step 6 moved it out of F2 before the delete took F2 and T2.
const Edges kEnd = {"ROOT > T1"};

} // namespace

TEST(SoakJudge, AHistoryWhoseStepsAreAllAccountedForPasses) {
    std::vector<SoakStep> steps = History();
    // Counter 6 now comes first and counter 1 sixth, so this passes only if the judge orders by
    // counter before replaying.
    std::swap(steps[0], steps[5]); // the logs of several copies, in any order
    EXPECT_THAT(JudgeSteps(steps, 0, kEnd), IsEmpty());
    // With no steps there is no gap after counter 9, and empty tables match the empty starting
    // tree.
    EXPECT_THAT(JudgeSteps({}, 9, {}), IsEmpty());
}

TEST(SoakJudge, EachWayOfLosingOrInventingAChangeIsNamed) {
    // A gap is reported at the step that follows it: without step 4 the counters run 3, 5, so step
    // 5 is named, with 3 as the last good counter. Of two steps with counter 3, the one listed
    // later, from copy 2, gets the blame.
    const struct {
        const char* what;
        std::function<void(std::vector<SoakStep>&, Edges&)> spoil;
        std::string named; // the first problem begins so
    } cases[] = {
        {"a copy saves its tree without the change of the step before",
         [](auto& s, auto&) { s[2].edges = {"F1 > T2", "ROOT > F1\\"}; },
         "step 3 (copy 1, add-topic T2 T1): not the tree"},
        {"two copies commit the same step",
         [](auto& s, auto&) { s[3].counter = 3; },
         "step 3 (copy 2, modify-topic T2): a second commit"},
        {"a step committed by no logged command",
         [](auto& s, auto&) { s.erase(s.begin() + 3); },
         "step 5 (copy 3, rename-folder F1 F2): the steps after 3"},
        {"the first step is not the one after the counter of the new database",
         [](auto& s, auto&) { s.erase(s.begin()); },
         "step 2 (copy 2, add-topic T1 F1): the steps after 0"},
        {"a rename keeps the old title beside the new one",
         [](auto& s, auto&) { s[4].edges.push_back("ROOT > F1\\"); },
         "step 5 (copy 3, rename-folder F1 F2): not the tree"},
        {"a folder deleted without what it held",
         [](auto& s, auto&) { s[6].edges = {"F2 > T2", "ROOT > T1"}; },
         "step 7 (copy 3, delete-folder F2): not the tree"},
        {"a move that takes the wrong folder",
         [](auto& s, auto&) { s[5].edges = {"F2 > T1", "F2 > T2", "ROOT > F2\\"}; },
         "step 6 (copy 1, move T1 ROOT): not the tree"},
        {"a topic added into the topic rather than its folder",
         [](auto& s, auto&) { s[2].edges = {"F1 > T1", "ROOT > F1\\", "T1 > T2"}; },
         "step 3 (copy 1, add-topic T2 T1): not the tree"},
        {"the tables end elsewhere than the last step",
         [](auto&, auto& end) { end.clear(); },
         "the tables at the end are not the tree of the last step"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SoakStep> steps = History();
        Edges end = kEnd;
        c.spoil(steps, end);
        // Every case starts from a fresh history, so one case's damage cannot reach the next.
        const std::vector<std::string> problems = JudgeSteps(steps, 0, end);
        // This must stop the test, since front() on an empty vector is undefined.
        ASSERT_FALSE(problems.empty());
        // Only the opening of the first problem is compared, which leaves the rest of the wording
        // free and ignores follow-on problems.
        EXPECT_EQ(problems.front().substr(0, c.named.size()), c.named);
    }
}

TEST(SoakJudge, AStepReadsBackFromItsLogLine) {
    // These edges are deliberately not sorted, so the round trip must also keep their order.
    const SoakStep step{42, "3", "rename-topic", {"R3T1", "R3T9"}, {"ROOT > F\\", "F > R3T9"}};
    SoakStep read;
    ASSERT_TRUE(ParseStepLine(StepLine(step), read));
    EXPECT_EQ(read.counter, 42);
    EXPECT_EQ(read.copy, "3");
    EXPECT_EQ(read.kind, "rename-topic");
    EXPECT_EQ(read.titles, step.titles);
    EXPECT_EQ(read.edges, step.edges);
    // An empty last title must come back as a second title, not vanish, and no edges must not read
    // as one empty edge. The reused `read` still holds two edges, so parsing has to replace them.
    SoakStep empty{7, "1", "delete-folder", {"ROOT", ""}, {}};
    ASSERT_TRUE(ParseStepLine(StepLine(empty), read));
    EXPECT_EQ(read.titles, empty.titles);
    EXPECT_THAT(read.edges, IsEmpty());
    // The edge text is well formed, but the line as a whole is no step.
    EXPECT_FALSE(ParseStepLine("F\tROOT > T1", read));
}
