// Export folder of the root of a generated database (100,000 topics in 10,000 folders, with
// keywords, annexes and texts) beside a raw baseline measured in the same run: the same rows
// read straight from the table files (one query a table), the same walk of the outline, the
// same bytes written to a file. Medians of several runs; the two files must be equal.
//
//   export_bench [repetitions]

#include "bench_report.h"
#include "dbgen.h"

#include "knowledge_base/database/dblayer.h"
#include "knowledge_base/database/export.h"
#include "knowledge_base/database/outline_rebuild.h"
#include "knowledge_base/forms/main.h"
#include "knowledge_base/globals.h"

#include "vcl/forms.h"
#include "vcl/outline.h"
#include "vcl/sysutils.h"
#include "win16/machine.h"
#include "win16/paths.h"
#include "win16/testing.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

std::string Text(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, column)))
                : std::string();
}

// The rows of every topic, read raw the plainest fast way: one query a table over the table
// files, in one read transaction as the export has, into maps. A lookup a topic (a title
// query and two key queries for each of 100,000 leaves) would cost more than the export
// itself and hide what it costs.
class RawRows {
public:
    struct Topic {
        std::string memo;
        std::vector<std::string> keywords, annexes;
    };

    explicit RawRows(const std::string& hostDir) {
        sqlite3_open_v2((hostDir + "/TOPIC.DB").c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
        for (const char* name : {"KEYWORD", "ANNEX"}) {
            const std::string attach =
                "ATTACH '" + hostDir + "/" + name + ".DB' AS " + name + "_FILE";
            sqlite3_exec(db_, attach.c_str(), nullptr, nullptr, nullptr);
        }
        sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
        // A title names the first row of the title index that equals it, letters a to z
        // folded, ties by key.
        Each("SELECT TopicKey, TopicTitle, TopicMemo FROM TOPIC ORDER BY TopicTitle, TopicKey",
             [&](sqlite3_stmt* s) {
                 auto [at, added] = byTitle_.try_emplace(UpperCase(Text(s, 1)));
                 if (!added) return;
                 at->second.memo = Text(s, 2);
                 byKey_[sqlite3_column_int(s, 0)] = &at->second;
             });
        Lines("SELECT KeywordTopicKey, KeywordTitle FROM KEYWORD_FILE.KEYWORD "
              "ORDER BY KeywordTopicKey, rowid",
              &Topic::keywords);
        Lines("SELECT AnnexTopicKey, AnnexOriginalName, AnnexInternalName, AnnexTitle "
              "FROM ANNEX_FILE.ANNEX ORDER BY AnnexTopicKey, rowid",
              &Topic::annexes);
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    }
    ~RawRows() { sqlite3_close(db_); }
    RawRows(const RawRows&) = delete;
    RawRows& operator=(const RawRows&) = delete;

    // Null when no row bears the title.
    const Topic* Find(const std::string& title) const {
        const auto at = byTitle_.find(UpperCase(title));
        return at == byTitle_.end() ? nullptr : &at->second;
    }

private:
    template <class Row> void Each(const char* sql, Row&& row) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "export_bench: %s\n", sqlite3_errmsg(db_));
            std::exit(1);
        }
        while (sqlite3_step(s) == SQLITE_ROW)
            row(s);
        sqlite3_finalize(s);
    }
    // The rows by the topic key in their first column: the other columns joined by commas.
    void Lines(const char* sql, std::vector<std::string> Topic::*lines) {
        Each(sql, [&](sqlite3_stmt* s) {
            const auto at = byKey_.find(sqlite3_column_int(s, 0));
            if (at == byKey_.end()) return;
            std::string line = Text(s, 1);
            for (int c = 2; c < sqlite3_column_count(s); ++c) {
                line += ',';
                line += Text(s, c);
            }
            (at->second->*lines).push_back(std::move(line));
        });
    }

    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, Topic> byTitle_; // by the title folded a to z
    std::unordered_map<int32_t, Topic*> byKey_;
};

void Block(const char* open, const std::vector<std::string>& lines, const char* close,
           std::string& out) {
    if (lines.empty()) return;
    out += std::string(open) + "\r\n";
    for (const std::string& line : lines)
        out += line + "\r\n";
    out += std::string(close) + "\r\n";
}

// The same file without the program: the rows read raw, the outline walked, one write.
void RawExport(TOutline& outline, const std::string& hostDir, const std::string& hostFile,
               const std::string& date) {
    const RawRows rows(hostDir);
    std::string out = "@VERSION=A\r\n@FILE_TITLE=Bench\r\n@FILE_DATE=" + date + "\r\n";
    for (int32_t i = 1; i <= outline.ItemCount(); ++i) {
        const TOutlineNode& node = outline.Items(i);
        if (node.HasItems()) {
            out += Format("@FOLDER%02d=", node.Level()) + node.Text() + "\r\n";
            continue;
        }
        out += "@TOPIC=" + node.Text() + "\r\n";
        if (const RawRows::Topic* topic = rows.Find(node.Text())) {
            Block("@KEYWORD", topic->keywords, "@END_KEYWORD", out);
            Block("@ANNEX", topic->annexes, "@END_ANNEX", out);
            if (!topic->memo.empty()) Block("@TEXT", SplitTextLines(topic->memo), "@END_TEXT", out);
        }
        out += "@END_TOPIC\r\n";
    }
    out += "@END_FILE\r\n";
    std::ofstream(hostFile, std::ios::binary) << out;
}

} // namespace

int main(int argc, char** argv) {
    const int reps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    win16::ScopedMachineRoot root;
    StartBenchmark(argc, argv, VK_PROGRAM_DIR);
    const std::string dir = "C:\\BENCHDB";
    CreateDir(dir);
    GeneratedDatabase plan;
    GenerateDatabase(dir, plan);

    auto* frm = new TfrmMain(Application);
    DatabaseDir = dir;
    OpenDatabase(*frm);
    if (DatabaseDir.empty()) {
        std::fprintf(stderr, "export_bench: the generated database does not open\n");
        return 1;
    }
    const std::string date = "12/31/26";
    const std::string exported = "C:\\EXPORT.VKX";
    const std::string hostDir = win16::HostPath(dir);
    const std::string rawFile = win16::HostPath("C:\\") + "/RAW.VKX";

    // The two alternate, so that both meet the same state of the host's caches.
    const auto [measured, raw] = bench::TimePair(
        reps, [&](int) { WriteFolderExport(*frm, exported, 1, "Bench", date); },
        [&](int) { RawExport(*frm->Outline, hostDir, rawFile, date); });
    const std::string bytes = bench::ReadHostFile(win16::HostPath(exported));
    const bool same = bytes == bench::ReadHostFile(rawFile);

    std::printf("export of %d items (%d topics), %zu bytes, median of %d runs\n",
                frm->Outline->ItemCount(), plan.topics, bytes.size(), reps);
    bench::ReportRatio("WriteFolderExport of ROOT", measured, raw, 1.5);
    if (!same) std::printf("the export and the baseline wrote different bytes\n");
    CloseDatabase(*frm);
    return 0;
}
