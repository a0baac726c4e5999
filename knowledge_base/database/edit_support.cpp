/*
 * Scope objects undo table and data source changes in their destructors, also when an exception
 * ends the step; the item tests tell folders, topics and placeholders apart by children and text
 * alone.
 */
#include "knowledge_base/database/edit_support.h"

#include "knowledge_base/database/outline_rebuild.h"

#include "dbe/dbtables.h"
#include "vcl/dialogs.h"
#include "vcl/outline.h"
#include "vcl/sysutils.h"

IndexScope::IndexScope(TTable& table, const std::string& indexName)
    : table_(table), saved_(table.IndexName()) {
    table_.SetIndexName(indexName);
}

IndexScope::~IndexScope() {
    // An exception leaving a destructor during unwinding would terminate the program.
    try {
        if (table_.State() == dsEdit || table_.State() == dsInsert) table_.Cancel();
        table_.SetIndexName(saved_);
    } catch (const std::exception&) {
        // The table failed already; the command's own exception reports it.
    }
}

DataSourceScope::DataSourceScope(TDataSource& source) : source_(source) {
    source_.SetEnabled(true);
}

DataSourceScope::~DataSourceScope() {
    try {
        // Disabled whatever its state was before, so an inner scope on the same source would
        // switch it off for the outer one.
        source_.SetEnabled(false);
    } catch (const std::exception&) {
        // As above.
    }
}

bool IsPlaceholderItem(TOutline& outline, int32_t index) {
    return IsPlaceholderText(outline.Items(index).Text());
}

bool IsTopicItem(TOutline& outline, int32_t index) {
    return !outline.Items(index).HasItems() && !IsPlaceholderItem(outline, index);
}

int32_t FindItemOfKind(TOutline& outline, const std::string& title, bool wantFolder) {
    // Items count from 1, which leaves 0 free to mean no match.
    for (int32_t i = 1; i <= outline.ItemCount(); ++i) {
        const TOutlineNode& node = outline.Items(i);
        // A childless placeholder would otherwise pass for a topic.
        if (node.HasItems() == wantFolder && CompareText(node.Text(), title) == 0 &&
            (wantFolder || !IsPlaceholderText(node.Text())))
            return i;
    }
    return 0;
}

bool Confirmed(const std::string& message) {
    return MessageDlg(message, mtConfirmation, {mbOK, mbCancel}, 0) == mrOk;
}
