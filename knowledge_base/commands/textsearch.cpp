#include "knowledge_base/commands/textsearch.h"

#include "knowledge_base/database/dblayer.h"
#include "knowledge_base/commands/navigation.h"
#include "knowledge_base/database/outline_rebuild.h"
#include "knowledge_base/forms/main.h"
#include "knowledge_base/globals.h"

#include "components/helpers.h"

#include "dbe/dbctrls.h"
#include "dbe/dbtables.h"
#include "vcl/outline.h"
#include "vcl/stdctrls.h"
#include "vcl/sysutils.h"

#include <unordered_set>

std::string SearchText;
bool SearchIgnoreCase = true;
bool SearchFound = false;
int32_t LastHitLine = -1;
int32_t LastHitPos = 0;

void ForgetLastHit() {
    LastHitItem = -1;
    LastHitLine = -1;
    LastHitPos = 0;
}

TextPattern::TextPattern(const std::string& searchText, bool ignore)
    : text(searchText), ignoreCase(ignore), folded(UpperCase(searchText)) {}

int32_t TextPattern::FindIn(const std::string& line) const {
    if (text.empty()) return 0;
    const size_t at = ignoreCase ? UpperCase(line).find(folded) : line.find(text);
    return at == std::string::npos ? 0 : static_cast<int32_t>(at) + 1;
}

namespace {

// The text as a LIKE pattern that matches it anywhere: its own "%", "_" and "\" stand for
// themselves.
std::string ContainsPattern(const std::string& text) {
    std::string like = "%";
    for (char c : text) {
        if (c == '%' || c == '_' || c == '\\') like += '\\';
        like += c;
    }
    return like + "%";
}

// The upper-cased titles of the topics whose text holds the pattern somewhere, read in one
// query over every memo: a topic outside this set has no line to find, so the walk reads
// only the memos of these. The engine's LIKE folds a to z and nothing else, as the search
// does, and the text searched for holds no line end, so an occurrence in the whole memo is
// an occurrence in one of its lines.
std::unordered_set<std::string> TopicsHoldingText(const TextPattern& pattern) {
    TQuery query(nullptr);
    query.SetDatabaseName(DatabaseDir);
    query.SQL().Add("SELECT TopicTitle FROM TOPIC");
    query.SQL().Add(pattern.ignoreCase ? "     WHERE TopicMemo LIKE :Param1 ESCAPE '\\'"
                                       : "     WHERE instr(TopicMemo, :Param1) > 0");
    query.ParamByName("Param1").SetAsString(pattern.ignoreCase ? ContainsPattern(pattern.text)
                                                               : pattern.text);
    query.Open();
    std::unordered_set<std::string> titles;
    TField& title = query.Fields(0);
    for (; !query.Eof(); query.Next())
        titles.insert(UpperCase(title.AsString()));
    query.Close();
    return titles;
}

// In the item of the last hit only what lies after that hit counts. Skipping that one place
// alone would find an earlier line of the same topic again at the next run, and search next
// would go back and forth between two lines of one topic without ever reaching the next one.
bool IsAfterLastHit(const TextHit& hit) {
    if (hit.item != LastHitItem) return true;
    return hit.line > LastHitLine || (hit.line == LastHitLine && hit.pos > LastHitPos);
}

// The lines of the current topic row, through the hidden data-aware memo.
bool FindHitInMemo(TfrmMain& frm, const TextPattern& pattern, int32_t item, TextHit& hit) {
    struct MemoLink {
        TDataSource& source;
        explicit MemoLink(TDataSource& s) : source(s) { source.SetEnabled(true); }
        ~MemoLink() { source.SetEnabled(false); }
    } link(*frm.DataSourceTopic);
    TStrings& lines = frm.DBMemoTopic->Lines();
    TextHit candidate;
    candidate.item = item;
    const int count = lines.Count();
    for (int j = 0; j < count; ++j) {
        const std::string line = lines.Strings(j);
        candidate.line = j;
        candidate.pos = pattern.FindIn(line);
        if (candidate.pos > 0 && IsAfterLastHit(candidate)) {
            hit = candidate;
            return true;
        }
        candidate.offset += static_cast<int32_t>(line.size()) + 2;
    }
    return false;
}

} // namespace

bool FindNextTextHit(TfrmMain& frm, const TextPattern& pattern, int32_t start,
                     const std::function<void()>& step, TextHit& hit) {
    TOutline& outline = *frm.Outline;
    const int32_t last = outline.ItemCount();
    if (start > last || pattern.text.empty()) return false;
    const std::unordered_set<std::string> candidates = TopicsHoldingText(pattern);
    std::string folded; // one buffer for every title: the walk visits every item
    for (int32_t i = start; i <= last; ++i) {
        step();
        const TOutlineNode& node = outline.Items(i);
        if (node.HasItems() || candidates.empty()) continue;
        const std::string& title = node.Text();
        folded.assign(title);
        for (char& c : folded)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (!candidates.contains(folded) || IsPlaceholderText(title)) continue;
        if (!FindTopicByTitle(frm, title)) continue;
        if (FindHitInMemo(frm, pattern, i, hit)) return true;
    }
    return false;
}

void ShowTextHit(TfrmMain& frm, const TextHit& hit) {
    TOutline& outline = *frm.Outline;
    if (!outline.Items(hit.item).IsVisible()) outline.FullExpand();
    outline.SetSelectedItem(hit.item);
    ProcessPendingMessages();
    frm.Memo->SetSelStart(hit.offset + hit.pos - 1);
    frm.Memo->SetSelLength(static_cast<int>(SearchText.size()));
    LastHitItem = hit.item;
    LastHitLine = hit.line;
    LastHitPos = hit.pos;
}
