// The table cursor against raw SQLite loops doing the same work, on the generated database
// (100,000 topics in 10,000 folders, two keywords a topic), in one run:
//   - a walk of TOPIC on its primary index and on ixTopicTitle, reading every column but
//     the memo;
//   - FindKey + Next over KEYWORD on ixKwTitle, once for every distinct keyword;
//   - GotoKey by title, every topic once.
// Each figure is the median of several runs (engine and raw in turns), with its spread,
// beside its goal.
//   bench_dbe [topics]

#include "bench_report.h"
#include "dbgen.h"

#include "knowledge_base/globals.h"

#include "dbe/dbtables.h"
#include "vcl/forms.h"
#include "vcl/sysutils.h"
#include "win16/files.h"
#include "win16/machine.h"
#include "win16/paths.h"
#include "win16/testing.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// An odd count gives a true middle: Summarize takes element size/2 of the sorted timings, so of 7
// runs it is the fourth, with three on either side.
constexpr int kRuns = 7;
// The highest ratio of engine median to raw median that still counts as met: 15 ms beside 10 ms
// gives 1.5 and passes.
constexpr double kGoal = 1.5;

// The engine and the raw loop in turns; both must hand back the same checksum.
void Compare(const char* what, const std::function<long long()>& engine,
             const std::function<long long()>& raw) {
    // Each run overwrites these, so the check after the timing compares the sums of the last run
    // of each side.
    long long a = 0, b = 0;
    const auto [measured, baseline] =
        bench::TimePair(kRuns, [&](int) { a = engine(); }, [&](int) { b = raw(); });
    bench::ReportRatio(what, measured, baseline, kGoal);
    // A mismatch only adds this line under the figure; the later comparisons still run and the
    // exit code is unchanged.
    if (a != b) std::printf("  the engine and the raw loop gave different results\n");
}

// The same tables as the engine sees them, opened as the engine opens them.
struct Raw {
    sqlite3* db = nullptr;
    // The main database stays in memory and empty. Each table file is attached under its table's
    // name, hence the doubled names such as TOPIC.TOPIC in the queries.
    explicit Raw(const std::string& hostDir) {
        sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        for (const char* name : {"TOPIC", "KEYWORD"}) {
            const std::string sql = "ATTACH DATABASE '" + hostDir + "/" + name + ".DB' AS " + name;
            sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        }
    }
    ~Raw() { sqlite3_close(db); }
    // The caller owns the statement and must finalize it. An error ends the program, also when a
    // table's file could not be attached, so callers use the result unchecked.
    sqlite3_stmt* Prepare(const char* sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "bench_dbe: %s\n", sqlite3_errmsg(db));
            std::exit(1);
        }
        return s;
    }
};

// Copies the bytes, because SQLite's own pointer lasts only until the statement is stepped or
// reset.
std::string Text(sqlite3_stmt* s, int col) {
    return std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, col)),
                       size_t(sqlite3_column_bytes(s, col)));
}

// What a walk hands its caller for each topic: the key, the folder, the title, the flag.
long long TopicSum(long long key, long long folder, const std::string& title, long long flag) {
    // Key 12 in folder 3 with a 10-byte title and the flag set gives 26. Being a plain sum, it
    // does not depend on the order in which the rows come.
    return key + folder + (long long)title.size() + flag;
}

// First rewinds the cursor, so one open table serves every run, in the order of whichever index is
// set at the time.
long long EngineWalk(TTable& t) {
    long long sum = 0;
    for (t.First(); !t.Eof(); t.Next())
        sum += TopicSum(t.FieldByName("TopicKey").AsInteger(),
                        t.FieldByName("TopicFolderKey").AsInteger(),
                        t.FieldByName("TopicTitle").AsString(),
                        t.FieldByName("TopicHasAnnex").AsBoolean());
    return sum;
}

// Expects the columns rowid, key, folder, title, flag in that order; the rowid in column 0 is left
// out of the sum.
long long RawWalk(sqlite3_stmt* s) {
    long long sum = 0;
    while (sqlite3_step(s) == SQLITE_ROW)
        sum += TopicSum(sqlite3_column_int64(s, 1), sqlite3_column_int64(s, 2), Text(s, 3),
                        sqlite3_column_int64(s, 4));
    sqlite3_reset(s);
    return sum;
}

std::vector<std::string> DistinctKeywords(sqlite3* db) {
    std::vector<std::string> words;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT DISTINCT KeywordTitle FROM KEYWORD.KEYWORD", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW)
        words.push_back(Text(s, 0));
    sqlite3_finalize(s);
    // The fixed seed repeats the same order at each start, and the shuffle makes the lookups jump
    // about the index instead of moving along it.
    std::shuffle(words.begin(), words.end(), std::mt19937(7));
    return words;
}

} // namespace

int main(int argc, char** argv) {
    win16::ScopedMachineRoot root;
    StartBenchmark(argc, argv, VK_PROGRAM_DIR);
    const std::string dir = "C:\\BENCHDB";
    win16::CreateDirectory(dir);
    GeneratedDatabase plan;
    if (argc > 1) {
        // Text that is no number reads as 0 and is raised to 10 topics. Folders keep the
        // one-to-ten proportion: 2500 topics get 250.
        plan.topics = std::max(10, std::atoi(argv[1]));
        plan.folders = std::max(1, plan.topics / 10);
    }
    GenerateDatabase(dir, plan);
    std::printf("generated %d folders, %d topics, %d keyword rows\n", plan.folders, plan.topics,
                plan.topics * plan.keywordsPerTopic);
    Raw raw(win16::HostPath(dir));

    TTable topics(nullptr);
    topics.SetDatabaseName(dir);
    topics.SetTableName("TOPIC");
    topics.Open();
    sqlite3_stmt* byKey = raw.Prepare("SELECT rowid, TopicKey, TopicFolderKey, TopicTitle, "
                                      "TopicHasAnnex FROM TOPIC.TOPIC ORDER BY rowid");
    Compare("walk TOPIC, primary index", [&] { return EngineWalk(topics); },
            [&] { return RawWalk(byKey); });

    // Changes the order of the table already open. It stays in force to the end, where FindKey on
    // this same table searches by title.
    topics.SetIndexName("ixTopicTitle");
    // INDEXED BY makes the prepare fail if that index cannot be used, so the raw walk cannot
    // quietly take another path. The rowid orders equal titles.
    sqlite3_stmt* byTitle =
        raw.Prepare("SELECT rowid, TopicKey, TopicFolderKey, TopicTitle, TopicHasAnnex FROM "
                    "TOPIC.TOPIC INDEXED BY ixTopicTitle ORDER BY TopicTitle COLLATE NOCASE, rowid");
    Compare("walk TOPIC, ixTopicTitle", [&] { return EngineWalk(topics); },
            [&] { return RawWalk(byTitle); });

    const std::vector<std::string> words = DistinctKeywords(raw.db);
    TTable keywords(nullptr);
    keywords.SetDatabaseName(dir);
    keywords.SetTableName("KEYWORD");
    keywords.SetIndexName("ixKwTitle");
    keywords.Open();
    // Only the lower bound is in the query: one seek finds the start, and the loop below must stop
    // by itself where the title changes.
    sqlite3_stmt* kw = raw.Prepare(
        "SELECT rowid, KeywordTopicKey, KeywordTitle FROM KEYWORD.KEYWORD INDEXED BY ixKwTitle "
        "WHERE KeywordTitle >= ?1 ORDER BY KeywordTitle COLLATE NOCASE, rowid");
    Compare(
        "FindKey + Next, ixKwTitle",
        [&] {
            long long sum = 0;
            for (const std::string& word : words) {
                if (!keywords.FindKey({word}))
                    continue;
                // Starts from the row FindKey found, without First, which would send the cursor
                // back to the top of the table.
                for (; !keywords.Eof(); keywords.Next()) {
                    // The index keeps equal titles together, so the first different one ends the
                    // run. Both sides read that one extra row, unless the table ends first.
                    if (!SameText(keywords.FieldByName("KeywordTitle").AsString(), word))
                        break;
                    sum += keywords.FieldByName("KeywordTopicKey").AsInteger();
                }
            }
            return sum;
        },
        [&] {
            long long sum = 0;
            for (const std::string& word : words) {
                // SQLITE_STATIC makes SQLite keep the pointer instead of copying, which holds
                // because the words stay unchanged while the statement is in use.
                sqlite3_bind_text(kw, 1, word.data(), int(word.size()), SQLITE_STATIC);
                while (sqlite3_step(kw) == SQLITE_ROW) {
                    if (!SameText(Text(kw, 2), word))
                        break;
                    sum += sqlite3_column_int64(kw, 1);
                }
                // Needed before the next bind: the break leaves the statement in the middle of its
                // rows, and SQLite refuses to bind to a statement still running.
                sqlite3_reset(kw);
            }
            return sum;
        });

    std::vector<std::string> titles;
    // The titles come from the generator's numbering, 1 to the topic count, not from the table, so
    // both sides look up the same list.
    for (int n = 1; n <= plan.topics; ++n)
        titles.push_back(GeneratedTopicTitle(n));
    std::shuffle(titles.begin(), titles.end(), std::mt19937(42));
    // LIMIT 1 after ordering by rowid gives one row a title, the lowest rowid where several are
    // equal.
    sqlite3_stmt* seek = raw.Prepare(
        "SELECT rowid, TopicKey, TopicFolderKey, TopicTitle, TopicHasAnnex FROM TOPIC.TOPIC "
        "INDEXED BY ixTopicTitle WHERE TopicTitle = ?1 ORDER BY TopicTitle COLLATE NOCASE, rowid "
        "LIMIT 1");
    Compare(
        "FindKey by title (each topic once)",
        [&] {
            long long sum = 0;
            for (const std::string& title : titles)
                if (topics.FindKey({title}))
                    sum += topics.FieldByName("TopicKey").AsInteger();
            return sum;
        },
        [&] {
            long long sum = 0;
            for (const std::string& title : titles) {
                sqlite3_bind_text(seek, 1, title.data(), int(title.size()), SQLITE_STATIC);
                if (sqlite3_step(seek) == SQLITE_ROW) {
                    // The copy is dropped at once: it makes the raw side pay for fetching the
                    // title, though only the key enters the sum.
                    Text(seek, 3);
                    sum += sqlite3_column_int64(seek, 1);
                }
                sqlite3_reset(seek);
            }
            return sum;
        });
    // This must come before raw is destroyed at the end of main, since sqlite3_close refuses to
    // close a connection that still has statements.
    for (sqlite3_stmt* s : {byKey, byTitle, kw, seek})
        sqlite3_finalize(s);
    return 0;
}
