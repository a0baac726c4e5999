#pragma once

#include <cstdint>
#include <string>

// Large databases for the benchmarks: a random tree of folders with topics, keywords and
// annex rows, written through the engine into a database unpacked from "DB.BIN".
struct GeneratedDatabase {
    int folders = 10000;
    int topics = 100000;
    int keywordsPerTopic = 2;
    int distinctKeywords = 5000;
    // One topic in annexEvery gets an annex row (0: none).
    int annexEvery = 50;
    uint32_t seed = 1;
};

// dosDir must exist; ProgramDir must name the directory of "DB.BIN".
void GenerateDatabase(const std::string& dosDir, const GeneratedDatabase& plan);

// Titles as the generator writes them, so that benchmarks can look items up.
std::string GeneratedFolderTitle(int n); // n from 1
std::string GeneratedTopicTitle(int n);

// The start of a benchmark's main, under the machine root it holds: Qt offscreen, the
// application, ProgramDir on the host directory of the built "DB.BIN", and TempDir.
void StartBenchmark(int argc, char** argv, const std::string& programHostDir);
// A new directory dosDir holding the generated database; prints what it holds and the time.
void GenerateBenchDatabase(const std::string& dosDir, const GeneratedDatabase& plan);
