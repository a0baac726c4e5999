/*
 * Turns flat table rows into the text lines of the outline and compares such line sets.
 * OrderChildren sorts the rows into tree order with a depth for each, and RebuildLines makes them
 * into lines whose leading spaces give the level, adding a placeholder below a folder that has no
 * children. OutlineLinesAgree then tells whether two sets hold the same lines, whatever their
 * order. Node keys pack key, parent and kind into one string.
 */
#include "knowledge_base/data/outline_rebuild.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <unordered_map>

namespace {

const char* const kMissingTitle = "?????";

int32_t ParseInt32(const std::string& text) {
    int32_t value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    auto [end, ec] = std::from_chars(first, last, value);
    // The whole text must be one number in range: "", "12a", " 5" and "+5" all throw.
    if (ec != std::errc() || end != last || text.empty())
        throw std::invalid_argument("'" + text + "' is not a valid integer value");
    return value;
}

unsigned char FoldAZ(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
}

// The ordering of a sorted list box: letters a to z folded, everything else by its code.
bool ListBoxLess(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return FoldAZ(static_cast<unsigned char>(x)) < FoldAZ(static_cast<unsigned char>(y));
    });
}

// The rows of one parent, in table order, with how many of each kind were already taken.
struct Children {
    std::vector<NodeRow> topics;
    std::vector<NodeRow> folders;
    // Kept with the parent and not in the stack frame, so a folder row is taken once even if the
    // same key is reached again. This also ends the walk when folders lead back to each other.
    size_t nextFolder = 0;
    bool topicsTaken = false;
};

void Append(OrderedRows& out, const NodeRow& row, int32_t depth) {
    out.rows.push_back(row);
    out.depths.push_back(depth);
}

void TakeTopics(Children* children, int32_t depth, OrderedRows& out) {
    if (!children || children->topicsTaken) return;
    children->topicsTaken = true;
    for (const NodeRow& row : children->topics)
        Append(out, row, depth);
}

std::string PlaceholderLine(int32_t level) {
    return std::string(level, ' ') + kNoTopicText;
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
    // "12/3%1" splits into key 12, parent 3 and kind 1. The percent sign is looked for only after
    // the slash.
    size_t percent = slash == std::string::npos ? std::string::npos : nodeKey.find('%', slash + 1);
    if (percent == std::string::npos)
        throw std::invalid_argument("'" + nodeKey + "' is not a valid node key");
    key = ParseInt32(nodeKey.substr(0, slash));
    parent = ParseInt32(nodeKey.substr(slash + 1, percent - slash - 1));
    kind = ParseInt32(nodeKey.substr(percent + 1));
}

// Below each parent the topics come first, then its folders, each followed at once by its own
// contents. Rows that cannot be reached from parentKey are left out, as are rows of other kinds.
OrderedRows OrderChildren(const std::vector<NodeRow>& tableOrder, int32_t parentKey) {
    std::unordered_map<int32_t, Children> byParent;
    for (const NodeRow& row : tableOrder) {
        if (row.kind == kKindTopic)
            byParent[row.parent].topics.push_back(row);
        else if (row.kind == kKindFolder)
            byParent[row.parent].folders.push_back(row);
    }
    // Uses find and not [], so the map does not grow during the walk; null stands for a folder
    // without children.
    auto childrenOf = [&](int32_t key) -> Children* {
        auto it = byParent.find(key);
        return it == byParent.end() ? nullptr : &it->second;
    };

    // An explicit stack instead of recursion: a chain of nested folders may be very deep.
    struct Frame {
        Children* children;
        int32_t depth;
    };
    OrderedRows out;
    std::vector<Frame> stack{{childrenOf(parentKey), 1}};
    TakeTopics(stack.back().children, 1, out);
    while (!stack.empty()) {
        // A copy, because the push_back below may move the stack's elements.
        Frame frame = stack.back();
        if (!frame.children || frame.children->nextFolder >= frame.children->folders.size()) {
            stack.pop_back();
            continue;
        }
        NodeRow folder = frame.children->folders[frame.children->nextFolder++];
        Append(out, folder, frame.depth);
        Children* inner = childrenOf(folder.key);
        TakeTopics(inner, frame.depth + 1, out);
        stack.push_back({inner, frame.depth + 1});
    }
    return out;
}

std::vector<std::string> RebuildLines(const OrderedRows& order, const RowTitleLookup& titleOf) {
    std::vector<std::string> lines;
    lines.reserve(order.rows.size() + 2);
    lines.emplace_back(kRootText);
    // The root counts as a folder at level 0, so an empty table gives the root line and a
    // placeholder at level 1.
    int32_t prevKind = kKindFolder;
    int32_t prevLevel = 0;
    for (size_t i = 0; i < order.rows.size(); ++i) {
        const NodeRow& row = order.rows[i];
        int32_t level = order.depths[i];
        // A folder followed by another at the same or a higher place in the tree was empty. For
        // folders A and B, both at level 1, a placeholder at level 2 goes between them.
        if (row.kind == kKindFolder && prevKind == kKindFolder && level <= prevLevel)
            lines.push_back(PlaceholderLine(prevLevel + 1));
        std::optional<std::string> title = titleOf(row.kind, row.key);
        lines.push_back(std::string(level, ' ') + (title ? *title : kMissingTitle));
        prevLevel = level;
        prevKind = row.kind;
    }
    // The loop sees an empty folder only when the next row comes, so the last one is handled here.
    if (prevKind == kKindFolder) lines.push_back(PlaceholderLine(prevLevel + 1));
    return lines;
}

bool OutlineLinesAgree(std::vector<std::string> current, std::vector<std::string> cached) {
    if (current.size() != cached.size()) return false;
    // Sorts its own copies, so the caller's lines keep their order. {"b", "a"} and {"a", "b"}
    // agree; the final comparison still tells upper from lower case.
    std::stable_sort(current.begin(), current.end(), ListBoxLess);
    std::stable_sort(cached.begin(), cached.end(), ListBoxLess);
    return current == cached;
}
