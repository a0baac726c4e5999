// Search first topic containing text, from the first item, for a text that only the last
// topic of the outline holds, on a database of 100,000 topics in 10,000 folders; beside a
// raw baseline of the same run: one query reading every memo and a search in each, after
// the same folding of a to z.

#include "bench_report.h"
#include "dbgen.h"

#include "knowledge_base/database/dblayer.h"
#include "knowledge_base/commands/textsearch.h"
#include "knowledge_base/forms/continuesearchtext.h"
#include "knowledge_base/forms/main.h"
#include "knowledge_base/globals.h"

#include "dbe/dbtables.h"
#include "vcl/forms.h"
#include "vcl/outline.h"
#include "vcl/sysutils.h"
#include "win16/paths.h"
#include "win16/testing.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const int kRuns = 15;
const char* const kNeedle = "quartz-needle";

// The title of the last topic in the outline's order.
std::string LastTopicTitle(TOutline& outline) {
    for (int32_t i = outline.ItemCount(); i >= 1; --i)
        if (!outline.Items(i).HasItems()) return outline.Items(i).Text();
    return "";
}

void AppendToMemo(const std::string& dir, const std::string& title, const std::string& text) {
    TTable topics(nullptr);
    topics.SetDatabaseName(dir);
    topics.SetTableName("TOPIC");
    topics.SetIndexName("ixTopicTitle");
    topics.Open();
    if (!topics.FindKey({title})) return;
    topics.Edit();
    topics.FieldByName("TopicMemo")
        .SetAsString(topics.FieldByName("TopicMemo").AsString() + "\r\n" + text);
    topics.Post();
}

// One query over every memo, each folded a to z and searched; the rows holding the text.
int RawSearch(const std::string& hostFile, const std::string& folded) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(hostFile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    int hits = 0;
    if (sqlite3_prepare_v2(db, "SELECT TopicTitle, TopicMemo FROM TOPIC", -1, &stmt, nullptr) ==
        SQLITE_OK) {
        std::string memo;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            memo.assign(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)),
                        static_cast<size_t>(sqlite3_column_bytes(stmt, 1)));
            for (char& c : memo)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            if (memo.find(folded) != std::string::npos) ++hits;
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return hits;
}

} // namespace

int main(int argc, char** argv) {
    win16::ScopedMachineRoot root;
    StartBenchmark(argc, argv, VK_PROGRAM_DIR);
    const std::string dir = "C:\\BENCHDB";
    GenerateBenchDatabase(dir, GeneratedDatabase{});

    frmMain.reset(new TfrmMain(Application));
    frmContinueSearchText.reset(NewForm<TfrmContinueSearchText>(Application));
    TfrmMain& frm = *frmMain;
    DatabaseDir = dir;
    OpenDatabase(frm);
    const std::string last = LastTopicTitle(*frm.Outline);
    AppendToMemo(dir, last, std::string("Only here: ") + kNeedle);

    SearchText = kNeedle;
    SearchIgnoreCase = true;
    // The command shows a message box when nothing is found, which nobody would answer here.
    TextHit hit;
    if (!FindNextTextHit(
            frm, TextPattern(SearchText, true), 1, [] {}, hit)) {
        std::printf("the text was not found in %s\n", last.c_str());
        return 1;
    }
    std::string found;
    int rawHits = 0;
    const std::string folded = UpperCase(kNeedle);
    const std::string topicFile = win16::HostPath(dir) + "/TOPIC.DB";
    // The two alternate, so that a change in the machine's load weighs on both alike.
    const auto [search, raw] = bench::TimePair(
        kRuns,
        [&](int) {
            frm.btnSearchTextNextClick(nullptr);
            found = frm.Outline->Items(frm.Outline->SelectedItem()).Text();
        },
        [&](int) { rawHits = RawSearch(topicFile, folded); },
        [&](int) {
            ForgetLastHit();
            frm.Outline->SetSelectedItem(1);
        });
    std::printf("search from the first item to the last topic (%s%s), baseline %d hit, "
                "median of %d runs\n",
                found.c_str(), found == last && SearchFound ? "" : ", NOT FOUND", rawHits, kRuns);
    bench::ReportRatio("search text next", search, raw, 1.5);
    CloseDatabase(frm);
    return 0;
}
