#include "knowledge_base/database/export.h"

#include "knowledge_base/forms/main.h"
#include "knowledge_base/globals.h"

#include "dbe/dbtables.h"
#include "vcl/inifiles.h"
#include "vcl/outline.h"
#include "vcl/sysutils.h"
#include "vcl/textfile.h"
#include "win16/files.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>
#include <vector>

namespace {

const char* const kMonthNames[] = {"January", "February", "March",     "April",
                                   "May",     "June",     "July",      "August",
                                   "September", "October", "November", "December"};
const char* const kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};

std::string TwoDigits(int n) {
    return Format("%02d", n % 100);
}

// The text of one run of the same pattern letter.
std::string DatePart(char letter, size_t run, const std::tm& date) {
    switch (letter) {
    case 'd':
        if (run >= 4) return kDayNames[date.tm_wday];
        if (run == 3) return std::string(kDayNames[date.tm_wday], 3);
        return run == 2 ? TwoDigits(date.tm_mday) : std::to_string(date.tm_mday);
    case 'm':
        if (run >= 4) return kMonthNames[date.tm_mon];
        if (run == 3) return std::string(kMonthNames[date.tm_mon], 3);
        return run == 2 ? TwoDigits(date.tm_mon + 1) : std::to_string(date.tm_mon + 1);
    default: // 'y'
        return run >= 3 ? std::to_string(date.tm_year + 1900) : TwoDigits(date.tm_year);
    }
}

// Where the file stood before its last line, so that a failure while that line is written
// can take back a part of it: a file that ends in "@END_FILE" is a complete export.
class LastLineGuard {
public:
    explicit LastLineGuard(const std::string& fileName) : fileName_(fileName) {
        win16::GetFileSize(fileName_, size_);
    }
    void CutBack() const noexcept {
        win16::HFILE handle = win16::HFILE_ERROR;
        if (win16::DosOpen(fileName_, win16::fmOpenReadWrite, handle) != 0) return;
        int64_t position = 0;
        if (win16::DosSeek(handle, size_, win16::SEEK_FROM_BEGIN, position) == 0)
            win16::DosTruncate(handle);
        win16::DosClose(handle);
    }

private:
    std::string fileName_;
    int64_t size_ = 0;
};

// What the file holds of one topic row.
struct TopicRows {
    int32_t key = 0;
    std::string memo;
    std::vector<std::string> keywords;
    std::vector<std::string> annexes; // "original,internal,title"
};

// The values of a batch as one JSON array, handed to the engine as one bound parameter.
std::string JsonArray(const std::vector<std::string>& texts) {
    std::string json = "[";
    for (const std::string& text : texts) {
        json += json.size() > 1 ? ",\"" : "\"";
        for (const char c : text) {
            if (c == '"' || c == '\\')
                json += {'\\', c};
            else if (static_cast<unsigned char>(c) < 0x20)
                json += Format("\\u%04x", c);
            else
                json += c;
        }
        json += '"';
    }
    return json + "]";
}

std::string JsonArray(const std::vector<int32_t>& keys) {
    std::string json = "[";
    for (const int32_t key : keys)
        json += (json.size() > 1 ? "," : "") + std::to_string(key);
    return json + "]";
}

// The rows of a batch of leaves, read in three queries instead of a title lookup and two
// queries per topic, so that an export costs little more than reading its rows. The rows and
// their order are those of the per-topic reads: a title finds the first row of the title
// index that equals it (letters a to z folded; ties by key), and the keyword and annex rows
// of a key come in the order of their topic-key index, key then row.
class BatchReader {
public:
    static constexpr size_t kBatch = 1000;

    // every row: the whole tables at once, for an export of most of the tree, where one pass
    // over each table costs less than a lookup for each leaf.
    explicit BatchReader(bool everyRow) : everyRow_(everyRow) {
        Prepare(topics_, "SELECT TopicKey, TopicTitle, TopicMemo FROM TOPIC",
                "TopicTitle", "ORDER BY TopicTitle, TopicKey");
        Prepare(keywords_, "SELECT KeywordTopicKey, KeywordTitle FROM KEYWORD",
                "KeywordTopicKey", "ORDER BY KeywordTopicKey, rowid");
        Prepare(annexes_,
                "SELECT AnnexTopicKey, AnnexOriginalName, AnnexInternalName, AnnexTitle "
                "FROM ANNEX",
                "AnnexTopicKey", "ORDER BY AnnexTopicKey, rowid");
    }

    bool EveryRow() const { return everyRow_; }

    // Reads the rows of up to kBatch titles (of every row: whatever the titles); the rows of
    // the batch before are forgotten.
    void Read(const std::vector<std::string>& titles) {
        byTitle_.clear();
        byKey_.clear();
        if (titles.empty() && !everyRow_) return;
        if (!everyRow_) topics_.ParamByName("Values").SetAsString(JsonArray(titles));
        topics_.Open();
        for (; !topics_.Eof(); topics_.Next()) {
            auto [at, added] = byTitle_.try_emplace(UpperCase(topics_.Fields(1).AsString()));
            if (!added) continue;
            at->second.key = topics_.Fields(0).AsInteger();
            at->second.memo = topics_.Fields(2).AsString();
            byKey_[at->second.key] = &at->second;
        }
        topics_.Close();
        if (byKey_.empty()) return;
        std::vector<int32_t> keys;
        if (!everyRow_)
            for (const auto& [key, rows] : byKey_)
                keys.push_back(key);
        const std::string keyList = everyRow_ ? std::string() : JsonArray(keys);
        ReadLines(keywords_, keyList, [](TopicRows& rows) { return &rows.keywords; });
        ReadLines(annexes_, keyList, [](TopicRows& rows) { return &rows.annexes; });
    }

    // Null when no row bears the title.
    const TopicRows* Find(const std::string& title) const {
        const auto at = byTitle_.find(UpperCase(title));
        return at == byTitle_.end() ? nullptr : &at->second;
    }

private:
    // The values compare as the column does (its collation), through its index.
    void Prepare(TQuery& query, const char* select, const char* column, const char* order) {
        query.SetDatabaseName(DatabaseDir);
        query.SQL().Add(select);
        if (!everyRow_)
            query.SQL().Add(std::string("    WHERE ") + column +
                            " IN (SELECT value FROM json_each(:Values))");
        query.SQL().Add(std::string("    ") + order);
    }

    // The rows of the query, by their topic key in the first field: the other fields joined
    // by commas, one line a row.
    template <class LinesOf>
    void ReadLines(TQuery& query, const std::string& keyList, const LinesOf& linesOf) {
        if (!everyRow_) query.ParamByName("Values").SetAsString(keyList);
        query.Open();
        const int fields = query.FieldCount();
        for (; !query.Eof(); query.Next()) {
            const auto at = byKey_.find(query.Fields(0).AsInteger());
            if (at == byKey_.end()) continue;
            std::string line = query.Fields(1).AsString();
            for (int f = 2; f < fields; ++f)
                line += "," + query.Fields(f).AsString();
            linesOf(*at->second)->push_back(std::move(line));
        }
        query.Close();
    }

    bool everyRow_;
    TQuery topics_{nullptr};
    TQuery keywords_{nullptr};
    TQuery annexes_{nullptr};
    std::unordered_map<std::string, TopicRows> byTitle_; // by the title folded a to z
    std::unordered_map<int32_t, TopicRows*> byKey_;
};

class ExportWriter {
public:
    explicit ExportWriter(TextFile& file) : file_(file) {}

    void Folder(int level, const std::string& title) {
        // Two digits at least: 01 to 09, then 10, 11 and on.
        Writeln(file_, Format("@FOLDER%02d=", level) + title);
    }

    // A leaf: its keyword, annex and text blocks when a row bears its title.
    void Topic(const std::string& title, const TopicRows* rows) {
        Writeln(file_, "@TOPIC=" + title);
        if (rows) {
            Block("@KEYWORD", rows->keywords, "@END_KEYWORD");
            Block("@ANNEX", rows->annexes, "@END_ANNEX");
            TextBlock(rows->memo);
        }
        Writeln(file_, "@END_TOPIC");
    }

private:
    void Block(const char* open, const std::vector<std::string>& lines, const char* close) {
        if (lines.empty()) return;
        Writeln(file_, open);
        for (const std::string& line : lines)
            Writeln(file_, line);
        Writeln(file_, close);
    }

    // The memo's lines as the hidden memo shows them: a line ends at CR LF, CR or LF, and a
    // line end after the last line opens no further line. Every line is written whole,
    // however long: the text must not lose a character on its way out.
    void TextBlock(const std::string& memo) {
        if (memo.empty()) return;
        Writeln(file_, "@TEXT");
        size_t start = 0;
        while (start < memo.size()) {
            const size_t end = memo.find_first_of("\r\n", start);
            if (end == std::string::npos) {
                Writeln(file_, memo.substr(start));
                break;
            }
            Writeln(file_, memo.substr(start, end - start));
            const bool crlf = memo[end] == '\r' && end + 1 < memo.size() && memo[end + 1] == '\n';
            start = end + (crlf ? 2 : 1);
        }
        Writeln(file_, "@END_TEXT");
    }

    TextFile& file_;
};

// The rows as of one moment: a change another copy commits meanwhile waits for the end of the
// walk, so the file never mixes the states before and after it. Reading in one transaction
// also spares the engine a lock and a check of the files for every row read.
template <class Work> void InReadTransaction(Work&& work) {
    const bool start = !Session->InTransaction(DatabaseDir);
    if (start) Session->StartReadTransaction(DatabaseDir);
    try {
        work();
    } catch (...) {
        if (start) Session->Rollback(DatabaseDir);
        throw;
    }
    if (start) Session->Commit(DatabaseDir);
}

} // namespace

std::string SystemShortDateFormat() {
    return TIniFile("WIN.INI").ReadString("intl", "sShortDate", "m/d/yy");
}

std::string FormatShortDate(const std::string& pattern, std::time_t when) {
    std::tm date{};
    localtime_r(&when, &date);
    std::string out;
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (c == '\'' || c == '"') {
            const size_t close = pattern.find(c, i + 1);
            const size_t end = close == std::string::npos ? pattern.size() : close;
            out += pattern.substr(i + 1, end - i - 1);
            i = end + 1;
        } else if (letter == 'd' || letter == 'm' || letter == 'y') {
            size_t run = 1;
            while (i + run < pattern.size() &&
                   std::tolower(static_cast<unsigned char>(pattern[i + run])) == letter)
                ++run;
            out += DatePart(letter, run, date);
            i += run;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

void WriteFolderExport(TfrmMain& frm, const std::string& fileName, int32_t start,
                       const std::string& fileTitle, const std::string& date) {
    TOutline& outline = *frm.Outline;
    const int startLevel = outline.Items(start).Level();

    TextFile file;
    AssignFile(file, fileName);
    Rewrite(file);
    Writeln(file, "@VERSION=A");
    Writeln(file, ("@FILE_TITLE=" + fileTitle).substr(0, 255));
    Writeln(file, "@FILE_DATE=" + date);

    // The subtree: the start and every item after it that lies deeper.
    int32_t end = start + 1;
    while (end <= outline.ItemCount() && outline.Items(end).Level() > startLevel)
        ++end;
    ExportWriter writer(file);
    // Most of the tree's leaves: every row read at once.
    int32_t leaves = 0, allLeaves = 0;
    for (int32_t i = 1; i <= outline.ItemCount(); ++i)
        if (!outline.Items(i).HasItems()) {
            ++allLeaves;
            if (i >= start && i < end) ++leaves;
        }
    InReadTransaction([&] {
        BatchReader reader(leaves > static_cast<int32_t>(BatchReader::kBatch) &&
                           leaves * 3 >= allLeaves);
        std::vector<std::string> titles;
        int32_t i = start;
        while (i < end) {
            // The items up to the next kBatch leaves, then their rows, then their lines.
            titles.clear();
            int32_t last = i;
            // Every row read at once: one read for the whole subtree, no titles needed.
            for (; last < end && titles.size() < BatchReader::kBatch; ++last)
                if (!reader.EveryRow() && !outline.Items(last).HasItems())
                    titles.push_back(outline.Items(last).Text());
            reader.Read(titles);
            for (; i < last; ++i) {
                const TOutlineNode& node = outline.Items(i);
                if (node.HasItems())
                    writer.Folder(node.Level() - startLevel + 1, node.Text());
                else
                    writer.Topic(node.Text(), reader.Find(node.Text()));
            }
        }
    });

    Flush(file);
    const LastLineGuard guard(fileName);
    try {
        Writeln(file, "@END_FILE");
        CloseFile(file);
    } catch (const EInOutError&) {
        guard.CutBack();
        throw;
    }
}
