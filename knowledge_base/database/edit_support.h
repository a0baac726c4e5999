#pragma once
// Small pieces the editing commands share: tables put back on their index and the memo link
// disabled however a step ends, and the item tests of the tree.

#include <cstdint>
#include <string>

class TDataSource;
class TOutline;
class TTable;
class TfrmMain;

// Switches a table to an index for one piece of work and back afterwards; a row left in edit
// or insert by a failing step is cancelled first, so that leaving never posts half a row.
class IndexScope {
public:
    IndexScope(TTable& table, const std::string& indexName);
    ~IndexScope();
    IndexScope(const IndexScope&) = delete;
    IndexScope& operator=(const IndexScope&) = delete;

private:
    TTable& table_;
    std::string saved_;
};

// Enables the data source of the hidden memo while a memo text is moved.
class DataSourceScope {
public:
    explicit DataSourceScope(TDataSource& source);
    ~DataSourceScope();
    DataSourceScope(const DataSourceScope&) = delete;
    DataSourceScope& operator=(const DataSourceScope&) = delete;

private:
    TDataSource& source_;
};

bool IsPlaceholderItem(TOutline& outline, int32_t index);
// A leaf that is not a placeholder.
bool IsTopicItem(TOutline& outline, int32_t index);
// The first folder (wantFolder) or topic whose text equals title, letters a to z without
// regard to case; 0 when there is none.
int32_t FindItemOfKind(TOutline& outline, const std::string& title, bool wantFolder);

// A confirmation box (OK and Cancel, help context 0); true for OK.
bool Confirmed(const std::string& message);
