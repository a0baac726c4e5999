// Export folder of the root of a generated database (100,000 topics in 10,000 folders, with
// keywords, annexes and texts) beside a raw baseline measured in the same run: the same walk
// of the outline, the same rows read with prepared statements straight from the table files,
// the same bytes written to a file. Medians of several runs; the two files must be equal.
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
#include <vector>

namespace {

// The tables read with plain prepared statements on one connection to the table files.
class RawTables {
public:
    explicit RawTables(const std::string& hostDir) {
        sqlite3_open_v2((hostDir + "/TOPIC.DB").c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
        for (const char* name : {"KEYWORD", "ANNEX"}) {
            const std::string attach =
                "ATTACH '" + hostDir + "/" + name + ".DB' AS " + name + "_FILE";
            sqlite3_exec(db_, attach.c_str(), nullptr, nullptr, nullptr);
        }
        topic_ = Prepare("SELECT TopicKey, TopicMemo FROM TOPIC WHERE TopicTitle = ?1 "
                         "ORDER BY TopicTitle, rowid LIMIT 1");
        keywords_ = Prepare("SELECT KeywordTitle FROM KEYWORD_FILE.KEYWORD "
                            "WHERE KeywordTopicKey = ?1");
        annexes_ = Prepare("SELECT AnnexOriginalName, AnnexInternalName, AnnexTitle "
                           "FROM ANNEX_FILE.ANNEX WHERE AnnexTopicKey = ?1");
    }
    ~RawTables() {
        for (sqlite3_stmt* s : {topic_, keywords_, annexes_})
            sqlite3_finalize(s);
        sqlite3_close(db_);
    }

    // One read transaction over the walk, as the export has.
    void Begin() { sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr); }
    void Commit() { sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr); }

    // The topic block of one leaf, as the export writes it.
    void TopicBlock(const std::string& title, std::string& out) {
        out += "@TOPIC=" + title + "\r\n";
        sqlite3_bind_text(topic_, 1, title.c_str(), static_cast<int>(title.size()), SQLITE_STATIC);
        if (sqlite3_step(topic_) == SQLITE_ROW) {
            const int key = sqlite3_column_int(topic_, 0);
            Block(keywords_, key, "@KEYWORD", "@END_KEYWORD", out);
            Block(annexes_, key, "@ANNEX", "@END_ANNEX", out);
            const std::string memo = Text(topic_, 1);
            if (!memo.empty()) {
                out += "@TEXT\r\n";
                for (const std::string& line : SplitTextLines(memo))
                    out += line + "\r\n";
                out += "@END_TEXT\r\n";
            }
        }
        sqlite3_reset(topic_);
        out += "@END_TOPIC\r\n";
    }

private:
    sqlite3_stmt* Prepare(const char* sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "export_bench: %s\n", sqlite3_errmsg(db_));
            std::exit(1);
        }
        return s;
    }
    static std::string Text(sqlite3_stmt* s, int column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
        return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, column)))
                    : std::string();
    }
    static void Block(sqlite3_stmt* s, int key, const char* open, const char* close,
                      std::string& out) {
        sqlite3_bind_int(s, 1, key);
        bool any = false;
        while (sqlite3_step(s) == SQLITE_ROW) {
            if (!any) out += std::string(open) + "\r\n";
            any = true;
            std::string line = Text(s, 0);
            for (int c = 1; c < sqlite3_column_count(s); ++c) {
                line += ',';
                line += Text(s, c);
            }
            out += line + "\r\n";
        }
        sqlite3_reset(s);
        if (any) out += std::string(close) + "\r\n";
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* topic_ = nullptr;
    sqlite3_stmt* keywords_ = nullptr;
    sqlite3_stmt* annexes_ = nullptr;
};

// The same file without the program: the outline walked, the rows read raw, one write.
void RawExport(TOutline& outline, const std::string& hostDir, const std::string& hostFile,
               const std::string& date) {
    RawTables tables(hostDir);
    tables.Begin();
    std::string out = "@VERSION=A\r\n@FILE_TITLE=Bench\r\n@FILE_DATE=" + date + "\r\n";
    for (int32_t i = 1; i <= outline.ItemCount(); ++i) {
        const TOutlineNode& node = outline.Items(i);
        if (node.HasItems())
            out += Format("@FOLDER%02d=", node.Level()) + node.Text() + "\r\n";
        else
            tables.TopicBlock(node.Text(), out);
    }
    tables.Commit();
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
