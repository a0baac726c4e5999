// Times the reading of links in help topic bodies of 640 KB, well formed and damaged (full of
// braces that open no link). Each figure is printed next to a baseline measured in the same
// run (one copy of the body, character by character, into a new string) and the ratio
// between the two: a reading in one pass stays within a small factor of it.
//
//   help_bench [repetitions]

#include "bench_report.h"

#include "help/helpfile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kBodySize = 640 * 1024;

std::string Repeat(const std::string& piece) {
    std::string body;
    while (body.size() < kBodySize)
        body += piece;
    return body;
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
    std::printf("links read from bodies of 640 KB, median of %d runs\n", repetitions);
    std::size_t sink = 0;
    for (const auto& b : bodies) {
        const auto [parse, baseline] = bench::TimePair(
            repetitions, [&](int) { sink += help::Paragraphs(b.body).size(); },
            [&](int) {
                std::string copy;
                for (char c : b.body)
                    copy += c;
                sink += copy.size();
            });
        bench::ReportRatio(b.name, parse, baseline, 0);
    }
    if (sink == 0) std::printf("nothing was read\n");
    return 0;
}
