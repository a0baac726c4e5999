#include "knowledge_base/database/outline_rebuild.h"

#include "vcl/sysutils.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <unordered_map>

namespace {

const char* const kMissingTitle = "?????";

int32_t ParseInt32(const std::string& text) {
    long value = StrToInt(text);
    if (value < INT32_MIN || value > INT32_MAX)
        throw EConvertError("'" + text + "' is not a valid integer value");
    return static_cast<int32_t>(value);
}

// A line's sort key in a sorted list box: letters a to z folded, everything else by its code;
// hashed as it is folded, without a copy of the line.
uint64_t SortKeyHash(std::string_view line) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : line) {
        if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
        hash = (hash ^ c) * 1099511628211ull;
    }
    return hash;
}

// The lines grouped by the hash of their sort key, each group in the lines' first order.
// Two sorted lists hold the same line at every position when, for every sort key, they hold
// the same lines with that key in the same order; lines whose keys share a hash are then
// compared in their first order as well, so a collision can only make equal lists differ.
template <class Line>
std::vector<std::pair<uint64_t, uint32_t>> GroupedBySortKey(const std::vector<Line>& lines) {
    std::vector<std::pair<uint64_t, uint32_t>> order;
    order.reserve(lines.size());
    for (uint32_t i = 0; i < lines.size(); ++i)
        order.emplace_back(SortKeyHash(lines[i]), i);
    std::sort(order.begin(), order.end());
    return order;
}

template <class Line>
bool LinesAgree(const std::vector<Line>& current, const std::vector<Line>& cached) {
    if (current.size() != cached.size()) return false;
    auto a = GroupedBySortKey(current), b = GroupedBySortKey(cached);
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].first != b[i].first || current[a[i].second] != cached[b[i].second]) return false;
    return true;
}

// The lines of a text as views into it.
std::vector<std::string_view> LineViews(std::string_view text) {
    text = text.substr(0, text.find('\x1a'));
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
        if (end < text.size() && text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
    return lines;
}

// The rows of one parent, in table order: its topics, then its folders, as two runs of one
// shared array; nextFolder is the first folder not yet taken.
struct Children {
    uint32_t topics = 0, folders = 0; // their counts, then their ends in the shared array
    uint32_t topicBegin = 0, folderBegin = 0, nextFolder = 0;
    bool topicsTaken = false;
};

// Every parent's children, laid out in one array in two passes, without a list per parent.
class ChildrenByParent {
public:
    explicit ChildrenByParent(const std::vector<NodeRow>& rows) : rows_(rows) {
        std::vector<uint32_t> slotOfRow(rows.size(), kNone);
        for (size_t i = 0; i < rows.size(); ++i) {
            const NodeRow& row = rows[i];
            if (row.kind != kKindTopic && row.kind != kKindFolder) continue;
            auto [it, added] =
                slotOf_.try_emplace(row.parent, static_cast<uint32_t>(slots_.size()));
            if (added) slots_.emplace_back();
            slotOfRow[i] = it->second;
            ++(row.kind == kKindTopic ? slots_[it->second].topics : slots_[it->second].folders);
        }
        uint32_t at = 0;
        for (Children& c : slots_) {
            c.topicBegin = at;
            at += c.topics;
            c.folderBegin = c.nextFolder = at;
            at += c.folders;
            c.topics = c.topicBegin;
            c.folders = c.folderBegin;
        }
        members_.resize(at);
        for (size_t i = 0; i < rows.size(); ++i) {
            if (slotOfRow[i] == kNone) continue;
            Children& c = slots_[slotOfRow[i]];
            members_[rows[i].kind == kKindTopic ? c.topics++ : c.folders++] =
                static_cast<uint32_t>(i);
        }
    }

    Children* Of(int32_t key) {
        auto it = slotOf_.find(key);
        return it == slotOf_.end() ? nullptr : &slots_[it->second];
    }
    const NodeRow& Member(uint32_t at) const { return rows_[members_[at]]; }

private:
    static constexpr uint32_t kNone = UINT32_MAX;
    const std::vector<NodeRow>& rows_;
    std::unordered_map<int32_t, uint32_t> slotOf_;
    std::vector<Children> slots_;
    std::vector<uint32_t> members_; // indexes into rows_
};

void Append(OrderedRows& out, const NodeRow& row, int32_t depth) {
    out.rows.push_back(row);
    out.depths.push_back(depth);
}

void TakeTopics(const ChildrenByParent& all, Children* children, int32_t depth, OrderedRows& out) {
    if (!children || children->topicsTaken) return;
    children->topicsTaken = true;
    for (uint32_t at = children->topicBegin; at < children->topics; ++at)
        Append(out, all.Member(at), depth);
}

} // namespace

bool IsRootText(const std::string& text) {
    return text == kRootText || text == kRootTextFrench;
}

bool IsPlaceholderText(const std::string& text) {
    return text == kNoTopicText || text == kNoTopicTextFrench;
}

std::string MakeNodeKey(int32_t key, int32_t parent, int32_t kind) {
    return std::to_string(key) + "/" + std::to_string(parent) + "%" + std::to_string(kind);
}

void ParseNodeKey(const std::string& nodeKey, int32_t& key, int32_t& parent, int32_t& kind) {
    size_t slash = nodeKey.find('/');
    size_t percent = slash == std::string::npos ? std::string::npos : nodeKey.find('%', slash + 1);
    if (percent == std::string::npos)
        throw EConvertError("'" + nodeKey + "' is not a valid node key");
    key = ParseInt32(nodeKey.substr(0, slash));
    parent = ParseInt32(nodeKey.substr(slash + 1, percent - slash - 1));
    kind = ParseInt32(nodeKey.substr(percent + 1));
}

OrderedRows OrderChildren(const std::vector<NodeRow>& tableOrder, int32_t parentKey) {
    ChildrenByParent all(tableOrder);
    // An explicit stack instead of recursion: a chain of nested folders may be very deep.
    struct Frame {
        Children* children;
        int32_t depth;
    };
    OrderedRows out;
    out.rows.reserve(tableOrder.size());
    out.depths.reserve(tableOrder.size());
    std::vector<Frame> stack{{all.Of(parentKey), 1}};
    TakeTopics(all, stack.back().children, 1, out);
    while (!stack.empty()) {
        Frame frame = stack.back();
        if (!frame.children || frame.children->nextFolder >= frame.children->folders) {
            stack.pop_back();
            continue;
        }
        NodeRow folder = all.Member(frame.children->nextFolder++);
        Append(out, folder, frame.depth);
        Children* inner = all.Of(folder.key);
        TakeTopics(all, inner, frame.depth + 1, out);
        stack.push_back({inner, frame.depth + 1});
    }
    return out;
}

std::string RebuildText(const OrderedRows& order, const RowTitleLookup& titleOf) {
    std::string text;
    text.reserve(order.rows.size() * 32); // a guess at a line's length: one allocation or two
    auto line = [&text](int32_t level, const std::string& title) {
        text.append(static_cast<size_t>(level), ' ').append(title).append("\r\n");
    };
    const std::string missing = kMissingTitle, placeholder = kNoTopicText;
    line(0, kRootText);
    int32_t prevKind = kKindFolder;
    int32_t prevLevel = 0;
    for (size_t i = 0; i < order.rows.size(); ++i) {
        const NodeRow& row = order.rows[i];
        int32_t level = order.depths[i];
        if (row.kind == kKindFolder && prevKind == kKindFolder && level <= prevLevel)
            line(prevLevel + 1, placeholder);
        const std::string* title = titleOf(row.kind, row.key);
        line(level, title ? *title : missing);
        prevLevel = level;
        prevKind = row.kind;
    }
    if (prevKind == kKindFolder) line(prevLevel + 1, placeholder);
    return text;
}

std::vector<std::string> SplitTextLines(std::string_view text) {
    std::vector<std::string_view> lines = LineViews(text);
    return {lines.begin(), lines.end()};
}

bool OutlineLinesAgree(const std::vector<std::string>& current,
                       const std::vector<std::string>& cached) {
    return LinesAgree(current, cached);
}

bool OutlineTextsAgree(std::string_view current, std::string_view cached) {
    return LinesAgree(LineViews(current), LineViews(cached));
}
