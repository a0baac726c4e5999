#pragma once
// The judge of the soak's logs: the steps the copies committed, replayed in counter order.

#include <cstdint>
#include <string>
#include <vector>

// One committed change: the ENVIRNMT counter it wrote, the copy, what its command meant to do
// (see Commands::Intent) and the tree it left, as edges (see ShownEdges).
struct SoakStep {
    int32_t counter = 0;
    std::string copy;
    std::string kind;
    std::vector<std::string> titles;
    std::vector<std::string> edges;
};

// A step as one line of a copy's log, and back; false for a line that is not a step.
std::string StepLine(const SoakStep& step);
bool ParseStepLine(const std::string& line, SoakStep& step);

// Edges as one field of a log line, and back.
std::string JoinEdges(const std::vector<std::string>& edges);
std::vector<std::string> SplitEdges(const std::string& field);

// The steps (in any order) replayed from the empty tree of a new database whose counter was
// `counterBefore`: each step must come one counter after the one before, be the only one
// with its counter, and leave the tree its command meant to leave; the last tree must be
// `tablesAtEnd`. One line per disagreement; empty when every change is accounted for.
std::vector<std::string> JudgeSteps(std::vector<SoakStep> steps, int32_t counterBefore,
                                    const std::vector<std::string>& tablesAtEnd);
