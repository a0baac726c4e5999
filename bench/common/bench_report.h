#pragma once
// What every benchmark shares: timing a piece of work several times, its median with the
// spread of the runs, and one line per figure beside its goal. A measured side and its
// baseline are timed in turns, so that a change of the machine's load meets both alike.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace bench {

struct Figure {
    double median = 0, low = 0, high = 0; // milliseconds
};

inline Figure Summarize(std::vector<double> ms) {
    if (ms.empty()) return {};
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.front(), ms.back()};
}

template <class Work> double Milliseconds(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

struct NoPrepare {
    void operator()(int) const {}
};

// `runs` timings of work(run), each after an untimed prepare(run).
template <class Work, class Prepare = NoPrepare>
Figure Time(int runs, Work&& work, Prepare&& prepare = {}) {
    std::vector<double> ms;
    for (int run = 0; run < runs; ++run) {
        prepare(run);
        ms.push_back(Milliseconds([&] { work(run); }));
    }
    return Summarize(std::move(ms));
}

// The measured work and its baseline in turns: measured, baseline, measured, ...; prepare(run)
// runs untimed before each measured run.
template <class Measured, class Baseline, class Prepare = NoPrepare>
std::pair<Figure, Figure> TimePair(int runs, Measured&& measured, Baseline&& baseline,
                                   Prepare&& prepare = {}) {
    std::vector<double> a, b;
    for (int run = 0; run < runs; ++run) {
        prepare(run);
        a.push_back(Milliseconds([&] { measured(run); }));
        b.push_back(Milliseconds([&] { baseline(run); }));
    }
    return {Summarize(std::move(a)), Summarize(std::move(b))};
}

// The bytes of a host file, empty when it cannot be read.
inline std::string ReadHostFile(const std::string& hostPath) {
    std::ifstream in(hostPath, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void PrintFigure(const Figure& f) {
    std::printf("%9.2f ms (%.2f-%.2f)", f.median, f.low, f.high);
}

// "what  <median> ms (low-high)  baseline <median> ms (low-high)  ratio r  goal g x met"; a
// goal of 0 prints none. A limit above 0 adds "goal within <limit> ms met" for the median.
inline void ReportRatio(const char* what, const Figure& measured, const Figure& baseline,
                        double goal, double limitMs = 0) {
    const double ratio = baseline.median > 0 ? measured.median / baseline.median : 0;
    std::printf("%-40s", what);
    PrintFigure(measured);
    std::printf("  baseline");
    PrintFigure(baseline);
    std::printf("  ratio %5.2f", ratio);
    if (goal > 0) std::printf("  goal %.1fx %s", goal, ratio <= goal ? "met" : "missed");
    if (limitMs > 0)
        std::printf("  goal within %.0f ms %s", limitMs,
                    measured.median <= limitMs ? "met" : "missed");
    std::printf("\n");
}

// "what  <median> ms (low-high)  goal within <limit> ms met"; a limit of 0 prints none.
inline void ReportTime(const char* what, const Figure& measured, double limitMs) {
    std::printf("%-40s", what);
    PrintFigure(measured);
    if (limitMs > 0)
        std::printf("  goal within %.0f ms %s", limitMs,
                    measured.median <= limitMs ? "met" : "missed");
    std::printf("\n");
}

} // namespace bench
