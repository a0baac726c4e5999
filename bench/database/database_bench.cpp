// Opening a database of 100,000 topics in 10,000 folders on its cache path and on its rebuild
// path, reloading the tree, and finding the last item; each beside a baseline of the same run.

#include "dbgen.h"

#include "knowledge_base/data/dblayer.h"
#include "knowledge_base/data/navigation.h"
#include "knowledge_base/data/outline_engine.h"
#include "knowledge_base/forms/main.h"
#include "knowledge_base/globals.h"

#include "dbe/dbtables.h"
#include "vcl/forms.h"
#include "vcl/outline.h"
#include "vcl/sysutils.h"
#include "win16/machine.h"
#include "win16/paths.h"
#include "win16/testing.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

namespace {

const int kRepeats = 3;

double Seconds(const std::function<void()>& work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The best of a few runs; prepare runs before each, untimed.
double Best(const std::function<void()>& prepare, const std::function<void()>& work) {
    double best = 1e30;
    for (int i = 0; i < kRepeats; ++i) {
        prepare();
        best = std::min(best, Seconds(work));
    }
    return best;
}

void Report(const char* what, double measured, double baseline, double goal) {
    double ratio = measured / baseline;
    std::printf("%-34s %9.1f ms   baseline %9.1f ms   ratio %5.2f", what, measured * 1000,
                baseline * 1000, ratio);
    if (goal > 0) std::printf("   goal %.0fx %s", goal, ratio <= goal ? "met" : "missed");
    std::printf("\n");
}

std::vector<std::string> ReadLines(const std::string& hostPath) {
    std::ifstream in(hostPath, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Every key, parent and title of one table file, read with a raw prepared statement.
size_t RawScan(const std::string& hostFile, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(hostFile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    size_t rows = 0;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
        std::vector<std::tuple<int, int, std::string>> out;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            out.emplace_back(sqlite3_column_int(stmt, 0), sqlite3_column_int(stmt, 1),
                             reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2)));
            ++rows;
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

void OpenFiveTables(const std::string& dir) {
    std::vector<std::unique_ptr<TTable>> tables;
    for (const char* name : {"FOLDER", "TOPIC", "KEYWORD", "ANNEX", "ENVIRNMT"}) {
        tables.push_back(std::make_unique<TTable>(nullptr));
        tables.back()->SetDatabaseName(dir);
        tables.back()->SetTableName(name);
        tables.back()->Open();
    }
}

void SetChangeDate(const std::string& dir, int32_t stamp) {
    TTable env(nullptr);
    env.SetDatabaseName(dir);
    env.SetTableName("ENVIRNMT");
    env.Open();
    env.Edit();
    env.FieldByName("ChangeDate").SetAsInteger(stamp);
    env.Post();
}

bool FoldedEqual(const std::string& a, const std::string& b) {
    return SameText(a, b);
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    win16::ScopedMachineRoot root;
    Application->Initialize(argc, argv);
    ProgramDir = win16::DosPath(VK_PROGRAM_DIR) + "\\";
    TempDir = win16::GetTempDirectory() + "\\";
    const std::string dir = "C:\\BENCHDB";
    CreateDir(dir);
    const std::string hostDir = win16::HostPath(dir);

    GeneratedDatabase plan;
    double generated = Seconds([&] { GenerateDatabase(dir, plan); });
    std::printf("generated %d folders, %d topics, %d keywords in %.1f s\n", plan.folders,
                plan.topics, plan.topics * plan.keywordsPerTopic, generated);

    auto* frm = new TfrmMain(Application);
    auto open = [&] {
        DatabaseDir = dir;
        OpenDatabase(*frm);
    };
    auto close = [&] { CloseDatabase(*frm); };

    double rebuild = Best(
        [&] {
            close();
            DeleteFile(dir + "\\OUTLINE.VKO");
        },
        open);
    double rawQuery = Best([] {},
                           [&] {
                               RawScan(hostDir + "/FOLDER.DB",
                                       "SELECT FolderKey, FolderParent, FolderTitle FROM FOLDER");
                               RawScan(hostDir + "/TOPIC.DB",
                                       "SELECT TopicKey, TopicFolderKey, TopicTitle FROM TOPIC");
                           });
    Report("OpenDatabase, rebuild path", rebuild, rawQuery, 5);

    SaveOutlineCache(*frm);
    double cached = Best(close, open);
    const std::string cacheHost = win16::HostPath(OutlineCachePath());
    double readCache = Best([] {},
                            [&] {
                                ReadLines(cacheHost);
                                OpenFiveTables(dir);
                            });
    Report("OpenDatabase, cache path", cached, readCache, 3);
    // A cache whose stamp no longer matches: rebuilt, then compared with the cache.
    double stale = Best(
        [&] {
            close();
            SetChangeDate(dir, 0);
        },
        open);
    Report("OpenDatabase, rebuild, stale cache", stale, rawQuery, 0);
    SaveOutlineCache(*frm);

    // The opens fill the keyword list, which no baseline holds.
    double keywords = Best([] {}, [&] { FillKeywordList(*frm); });
    std::printf("  of which FillKeywordList (%d rows, %d titles) %9.1f ms; the opens without it: "
                "rebuild ratio %.2f, cache ratio %.2f\n",
                plan.topics * plan.keywordsPerTopic, frm->lstKeyword->Count(), keywords * 1000,
                (rebuild - keywords) / rawQuery, (cached - keywords) / readCache);

    double reload = Best([] { KnownUpdateCount -= 1; }, [&] { ReloadOutlineIfChanged(*frm); });
    double readLines = Best([] {}, [&] { ReadLines(cacheHost); });
    Report("ReloadOutlineIfChanged", reload, readLines, 0);

    std::string last = frm->Outline->Items(frm->Outline->ItemCount()).Text();
    std::vector<std::string> lines = ReadLines(cacheHost);
    volatile int32_t found = 0;
    double find = Best([] {}, [&] { found = FindOutlineItem(*frm, last); });
    double scan = Best([] {},
                       [&] {
                           for (size_t i = 0; i < lines.size(); ++i)
                               if (FoldedEqual(lines[i], last)) break;
                       });
    Report("FindOutlineItem of the last item", find, scan, 0);
    close();
    return 0;
}
