// Opening a database of 100,000 topics in 10,000 folders on its cache path, on its rebuild
// path and with a stale cache, reloading the tree, and finding the last item; each beside a
// raw baseline doing the same work in the same run (timed in turns, medians with spread):
//   - every open: the five table files opened, ENVIRNMT read, the keyword list read and
//     sorted;
//   - cache path: the cache file read and loaded into an outline model, expanded;
//   - rebuild: FOLDER and TOPIC read, the tree built (topics, then sub-folders, under each
//     folder; a placeholder in an empty one) and loaded into an outline model, expanded;
//   - stale cache: the rebuild, then the lines of the cache compared with the tree's.
//   database_bench [topics]

#include "bench_report.h"
#include "dbgen.h"

#include "knowledge_base/database/dblayer.h"
#include "knowledge_base/commands/navigation.h"
#include "knowledge_base/database/outline_engine.h"
#include "knowledge_base/database/outline_rebuild.h"
#include "knowledge_base/forms/main.h"
#include "knowledge_base/globals.h"

#include "dbe/dbtables.h"
#include "vcl/forms.h"
#include "vcl/outline.h"
#include "vcl/outline_model.h"
#include "vcl/stdctrls.h"
#include "vcl/sysutils.h"
#include "win16/machine.h"
#include "win16/paths.h"
#include "win16/testing.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kRuns = 5;

// The database as raw SQLite sees it: the five table files attached to one connection.
class RawDatabase {
public:
    explicit RawDatabase(const std::string& hostDir) {
        sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        for (const char* name : {"FOLDER", "TOPIC", "KEYWORD", "ANNEX", "ENVIRNMT"})
            Exec("ATTACH DATABASE '" + hostDir + "/" + name + ".DB' AS " + name);
        Exec("SELECT ChangeDate, UpdateCount FROM ENVIRNMT.ENVIRNMT");
    }
    ~RawDatabase() { sqlite3_close(db_); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    template <class Row> void Each(const char* sql, Row&& row) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK) Die(sql);
        while (sqlite3_step(s) == SQLITE_ROW)
            row(s);
        sqlite3_finalize(s);
    }

private:
    void Exec(const std::string& sql) {
        Each(sql.c_str(), [](sqlite3_stmt*) {});
    }
    [[noreturn]] void Die(const char* sql) {
        std::fprintf(stderr, "database_bench: %s: %s\n", sql, sqlite3_errmsg(db_));
        std::exit(1);
    }
    sqlite3* db_ = nullptr;
};

std::string Text(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, column)))
                : std::string();
}

// The keyword list as the program shows it: one title per run of equal titles, sorted.
std::vector<std::string> RawKeywords(RawDatabase& db) {
    std::vector<std::string> list;
    db.Each("WITH RECURSIVE Runs(Title) AS (SELECT '' UNION ALL SELECT (SELECT KeywordTitle "
            "FROM KEYWORD.KEYWORD WHERE KeywordTitle > Runs.Title ORDER BY KeywordTitle, rowid "
            "LIMIT 1) FROM Runs WHERE Runs.Title IS NOT NULL) SELECT Title FROM Runs WHERE "
            "Title <> ''",
            [&](sqlite3_stmt* s) { list.push_back(Text(s, 0)); });
    std::sort(list.begin(), list.end(),
              [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
    return list;
}

// The tree of the FOLDER and TOPIC rows in the outline's text form, built directly.
std::string RawTree(RawDatabase& db) {
    struct Folder {
        int32_t key;
        std::string title;
        std::vector<int32_t> topics; // indexes into topicTitles
        std::vector<int32_t> folders;
    };
    std::vector<Folder> folders(1); // 0: the root
    std::unordered_map<int32_t, int32_t> index{{0, 0}};
    std::vector<std::pair<int32_t, int32_t>> parents; // folder index, parent key
    db.Each("SELECT FolderKey, FolderParent, FolderTitle FROM FOLDER.FOLDER ORDER BY FolderKey",
            [&](sqlite3_stmt* s) {
                index[sqlite3_column_int(s, 0)] = static_cast<int32_t>(folders.size());
                parents.emplace_back(static_cast<int32_t>(folders.size()),
                                     sqlite3_column_int(s, 1));
                folders.push_back({sqlite3_column_int(s, 0), Text(s, 2), {}, {}});
            });
    for (const auto& [folder, parent] : parents) {
        auto it = index.find(parent);
        if (it != index.end()) folders[static_cast<size_t>(it->second)].folders.push_back(folder);
    }
    std::vector<std::string> topicTitles;
    db.Each("SELECT TopicKey, TopicFolderKey, TopicTitle FROM TOPIC.TOPIC ORDER BY TopicKey",
            [&](sqlite3_stmt* s) {
                auto it = index.find(sqlite3_column_int(s, 1));
                if (it == index.end()) return;
                folders[static_cast<size_t>(it->second)].topics.push_back(
                    static_cast<int32_t>(topicTitles.size()));
                topicTitles.push_back(Text(s, 2));
            });
    std::string text = std::string(kRootText) + "\r\n";
    std::vector<std::pair<int32_t, int>> stack{{0, 1}}; // folder, depth of its items
    std::vector<bool> seen(folders.size(), false);
    while (!stack.empty()) {
        const auto [at, depth] = stack.back();
        stack.pop_back();
        if (seen[static_cast<size_t>(at)]) continue;
        seen[static_cast<size_t>(at)] = true;
        const Folder& f = folders[static_cast<size_t>(at)];
        if (at != 0) text.append(static_cast<size_t>(depth - 1), '\t') += f.title + "\r\n";
        for (int32_t t : f.topics)
            text.append(static_cast<size_t>(depth), '\t') +=
                topicTitles[static_cast<size_t>(t)] + "\r\n";
        if (f.topics.empty() && f.folders.empty())
            text.append(static_cast<size_t>(depth), '\t') += std::string(kNoTopicText) + "\r\n";
        for (auto it = f.folders.rbegin(); it != f.folders.rend(); ++it)
            stack.emplace_back(*it, depth + 1);
    }
    return text;
}

void LoadModel(TOutlineModel& model, const std::string& text) {
    model.LoadFromText(text);
    model.FullExpand();
}

// What every open does besides the tree: the tables opened and the keyword list.
size_t RawOpen(const std::string& hostDir, TOutlineModel& model, const std::string& tree) {
    RawDatabase db(hostDir);
    LoadModel(model, tree);
    return RawKeywords(db).size();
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

} // namespace

int main(int argc, char** argv) {
    win16::ScopedMachineRoot root;
    StartBenchmark(argc, argv, VK_PROGRAM_DIR);
    GeneratedDatabase plan;
    if (argc > 1) {
        plan.topics = std::max(10, std::atoi(argv[1]));
        plan.folders = std::max(1, plan.topics / 10);
    }
    const std::string dir = "C:\\BENCHDB";
    GenerateBenchDatabase(dir, plan);
    const std::string hostDir = win16::HostPath(dir);

    auto* frm = new TfrmMain(Application);
    auto open = [&](int) {
        DatabaseDir = dir;
        OpenDatabase(*frm);
    };
    auto close = [&] { CloseDatabase(*frm); };
    TOutlineModel model;
    size_t rawKeywords = 0;
    auto rawRebuild = [&](int) {
        RawDatabase db(hostDir);
        LoadModel(model, RawTree(db));
        rawKeywords = RawKeywords(db).size();
    };

    auto [rebuild, rebuildBase] = bench::TimePair(kRuns, open, rawRebuild, [&](int) {
        close();
        DeleteFile(dir + "\\OUTLINE.VKO");
    });
    bench::ReportRatio("OpenDatabase, rebuild path", rebuild, rebuildBase, 5);
    if (frm->Outline->ItemCount() != model.ItemCount() ||
        frm->lstKeyword->Count() != int(rawKeywords))
        std::printf("  the open and the baseline hold different trees or keyword lists\n");

    SaveOutlineCache(*frm);
    const std::string cacheHost = win16::HostPath(OutlineCachePath());
    auto [cached, cacheBase] = bench::TimePair(
        kRuns, open, [&](int) { RawOpen(hostDir, model, bench::ReadHostFile(cacheHost)); },
        [&](int) { close(); });
    bench::ReportRatio("OpenDatabase, cache path", cached, cacheBase, 3);

    // A cache whose stamp no longer matches: rebuilt, then compared with the cache.
    auto [stale, staleBase] = bench::TimePair(
        kRuns, open,
        [&](int run) {
            rawRebuild(run);
            std::vector<std::string> tree = SplitTextLines(model.SaveToText());
            std::vector<std::string> cache = SplitTextLines(bench::ReadHostFile(cacheHost));
            std::sort(tree.begin(), tree.end());
            std::sort(cache.begin(), cache.end());
            if (tree != cache) std::printf("  the cache differs from the tables\n");
        },
        [&](int) {
            close();
            SetChangeDate(dir, 0);
        });
    bench::ReportRatio("OpenDatabase, stale cache", stale, staleBase, 0);
    SaveOutlineCache(*frm);

    auto [reload, reloadBase] = bench::TimePair(
        kRuns, [&](int) { ReloadOutlineIfChanged(*frm); },
        [&](int) { LoadModel(model, bench::ReadHostFile(cacheHost)); },
        [](int) { KnownUpdateCount -= 1; });
    bench::ReportRatio("ReloadOutlineIfChanged", reload, reloadBase, 0);

    const std::string last = frm->Outline->Items(frm->Outline->ItemCount()).Text();
    // The titles alone, as the tree holds them: with their TABs every line but the top one
    // would differ in length from the title looked for, and the scan would skip them unread.
    std::vector<std::string> lines = SplitTextLines(bench::ReadHostFile(cacheHost));
    for (std::string& line : lines)
        line.erase(0, line.find_first_not_of('\t'));
    volatile int32_t found = 0;
    auto [find, scan] = bench::TimePair(
        kRuns, [&](int) { found = FindOutlineItem(*frm, last); },
        [&](int) {
            for (size_t i = 0; i < lines.size(); ++i)
                if (SameText(lines[i], last)) break;
        });
    bench::ReportRatio("FindOutlineItem of the last item", find, scan, 0);
    close();
    return 0;
}
