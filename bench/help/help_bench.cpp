// Times the reading of links in help topic bodies of 640 KB, well formed and damaged (full of
// braces that open no link). Each figure is printed next to a baseline measured in the same
// run (one copy of the body, character by character, into a new string) and the ratio
// between the two: a reading in one pass stays within a small factor of it.
//
//   help_bench [repetitions]

#include "help/helpfile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kBodySize = 640 * 1024;

std::string Repeat(const std::string& piece) {
    std::string body;
    while (body.size() < kBodySize)
        body += piece;
    return body;
}

double Median(int repetitions, const std::function<void()>& run) {
    std::vector<double> times;
    for (int r = 0; r < repetitions; ++r) {
        const auto start = Clock::now();
        run();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const struct {
        const char* name;
        std::string body;
    } bodies[] = {
        {"links", Repeat("See {Printing|1020} and {Setup|1030}.\n")},
        {"open braces", Repeat("{")},
        {"unclosed braces", Repeat("{x")},
        {"braces before one close", Repeat("{ab|") + "1}"},
        {"braces and bars", Repeat("{|")},
    };
    std::printf("%-26s %12s %12s %8s\n", "body (640 KB)", "parse ms", "baseline ms", "ratio");
    std::size_t sink = 0;
    for (const auto& b : bodies) {
        const double parse = Median(repetitions, [&] { sink += help::Paragraphs(b.body).size(); });
        const double baseline = Median(repetitions, [&] {
            std::string copy;
            for (char c : b.body)
                copy += c;
            sink += copy.size();
        });
        std::printf("%-26s %12.2f %12.2f %8.1f\n", b.name, parse, baseline,
                    baseline > 0 ? parse / baseline : 0.0);
    }
    return sink == 0 ? 1 : 0;
}
