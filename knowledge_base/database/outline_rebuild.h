#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The tree rebuild from the FOLDER and TOPIC rows, on plain data so that it can be
// checked without tables or an outline control.

inline constexpr int32_t kKindFolder = 0;
inline constexpr int32_t kKindTopic = 1;

inline constexpr const char* kRootText = "ROOT";
inline constexpr const char* kRootTextFrench = "RACINE";
inline constexpr const char* kNoTopicText = "< no topic >";
inline constexpr const char* kNoTopicTextFrench = "< pas d'article >";

bool IsRootText(const std::string& text);
bool IsPlaceholderText(const std::string& text);

struct NodeRow {
    int32_t key = 0;
    int32_t parent = 0;
    int32_t kind = kKindFolder;
    bool operator==(const NodeRow&) const = default;
};

// "12/0%0": folder 12 directly under the root; "7/12%1": topic 7 in folder 12.
std::string MakeNodeKey(int32_t key, int32_t parent, int32_t kind);
// Raises EConvertError when a part is not a 32-bit decimal number.
void ParseNodeKey(const std::string& nodeKey, int32_t& key, int32_t& parent, int32_t& kind);

// Rows in tree order (pre-order) with their depth below the root (1 for the root's children).
struct OrderedRows {
    std::vector<NodeRow> rows;
    std::vector<int32_t> depths;
};

// The order of the rows in the rebuilt tree: under every parent its topics, then each
// sub-folder followed by its subtree, both in table order. Rows whose parent chain does not
// reach parentKey (cycles included) are dropped. Linear in the number of rows.
OrderedRows OrderChildren(const std::vector<NodeRow>& tableOrder, int32_t parentKey = 0);

// Title of a row at the moment the tree is written; null when the row has gone.
using RowTitleLookup = std::function<const std::string*(int32_t kind, int32_t key)>;

// The rebuilt tree in the outline's text form (blanks as levels, CR LF): "ROOT", every row
// with "?????" for a row that has gone, and a placeholder under every empty folder.
std::string RebuildText(const OrderedRows& order, const RowTitleLookup& titleOf);

// The lines of a text as a string list reads them: a line ends at CR LF, CR or LF, and a
// Ctrl-Z ends the text.
std::vector<std::string> SplitTextLines(std::string_view text);

// Whether two outline text forms hold the same indented lines regardless of their order,
// as the sorted comparison lists see them.
bool OutlineLinesAgree(const std::vector<std::string>& current,
                       const std::vector<std::string>& cached);
// The same for the lines of two texts, read as SplitTextLines reads them.
bool OutlineTextsAgree(std::string_view current, std::string_view cached);
