// The table cursor against a raw SQLite loop doing the same work, in one run:
//   - a full walk of a 100,000-row TOPIC table on ixTopicTitle;
//   - 100,000 key lookups by title.
// Prints each time beside its baseline and the ratio (goal: within 2 times).
//   bench_dbe [rows]

#include "dbe/dbtables.h"
#include "dbe/engine.h"

#include "win16/files.h"
#include "win16/paths.h"
#include "win16/testing.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Title(int i) {
    return "Topic " + std::to_string((i * 7919L) % 1000003) + " of the bench";
}

// The fastest of three runs, in milliseconds.
double Time(const std::function<long long()>& work, long long& checksum) {
    double best = 1e300;
    for (int run = 0; run < 3; ++run) {
        auto start = std::chrono::steady_clock::now();
        checksum = work();
        std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

void Report(const char* what, double engine, double raw, long long a, long long b) {
    std::printf("%-34s engine %9.1f ms   raw sqlite3 %9.1f ms   ratio %.2f%s\n", what, engine, raw,
                engine / raw, a == b ? "" : "   (results differ!)");
}

struct Raw {
    sqlite3* db = nullptr;
    explicit Raw(const std::string& file) {
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    }
    ~Raw() { sqlite3_close(db); }
    sqlite3_stmt* Prepare(const char* sql) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        return s;
    }
};

void Fill(const std::string& dir, int rows) {
    TTable t(nullptr);
    t.SetDatabaseName(dir);
    t.SetTableName("TOPIC");
    t.Open();
    Session->StartTransaction(dir);
    std::string memo(200, 'm');
    for (int i = 0; i < rows; ++i) {
        t.Append();
        t.FieldByName("TopicFolderKey").SetAsInteger(i % 10000);
        t.FieldByName("TopicTitle").SetAsString(Title(i));
        t.FieldByName("TopicMemo").SetAsString(memo);
        t.Post();
    }
    Session->Commit(dir);
}

} // namespace

int main(int argc, char** argv) {
    int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    win16::ScopedMachineRoot root;
    std::string dir = "C:\\BENCH";
    win16::CreateDirectory(dir);
    std::string host = win16::HostPath(dir) + "/TOPIC.DB";
    dbe::CreateTableFile(host, "TOPIC", ReadFile(VK_SCHEMA_DIR "/TOPIC.sql"));
    Fill(dir, rows);
    std::printf("TOPIC table of %d rows\n", rows);

    TTable t(nullptr);
    t.SetDatabaseName(dir);
    t.SetTableName("TOPIC");
    t.SetIndexName("ixTopicTitle");
    t.Open();
    Raw raw(host);

    long long a = 0, b = 0;
    double engine = Time(
        [&] {
            long long sum = 0;
            for (t.First(); !t.Eof(); t.Next())
                sum += t.FieldByName("TopicKey").AsInteger() +
                       t.FieldByName("TopicTitle").AsString().size();
            return sum;
        },
        a);
    sqlite3_stmt* walk = raw.Prepare("SELECT rowid, * FROM TOPIC ORDER BY TopicTitle, rowid");
    double baseline = Time(
        [&] {
            long long sum = 0;
            while (sqlite3_step(walk) == SQLITE_ROW)
                sum +=
                    sqlite3_column_int64(walk, 1) +
                    std::string(reinterpret_cast<const char*>(sqlite3_column_text(walk, 3))).size();
            sqlite3_reset(walk);
            return sum;
        },
        b);
    Report("full walk on ixTopicTitle", engine, baseline, a, b);

    std::vector<std::string> keys;
    for (int i = 0; i < rows; ++i)
        keys.push_back(Title(i));
    std::shuffle(keys.begin(), keys.end(), std::mt19937(42));
    engine = Time(
        [&] {
            long long sum = 0;
            for (const std::string& key : keys) {
                t.SetKey();
                t.FieldByName("TopicTitle").SetAsString(key);
                if (t.GotoKey()) sum += t.FieldByName("TopicKey").AsInteger();
            }
            return sum;
        },
        a);
    sqlite3_stmt* seek =
        raw.Prepare("SELECT rowid, * FROM TOPIC WHERE TopicTitle = ?1 ORDER BY rowid LIMIT 1");
    baseline = Time(
        [&] {
            long long sum = 0;
            for (const std::string& key : keys) {
                sqlite3_bind_text(seek, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
                if (sqlite3_step(seek) == SQLITE_ROW) sum += sqlite3_column_int64(seek, 1);
                sqlite3_reset(seek);
            }
            return sum;
        },
        b);
    Report("GotoKey by title (each row once)", engine, baseline, a, b);
    sqlite3_finalize(walk);
    sqlite3_finalize(seek);
    return 0;
}
