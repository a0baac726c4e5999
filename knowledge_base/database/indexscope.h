#pragma once
// A table on another index for one task; the index it had comes back at the end of
// the scope, also when the work fails.

#include "dbe/dbtables.h"

#include <string>

class TableIndexScope {
public:
    TableIndexScope(TTable& table, const std::string& index)
        : table_(table), saved_(table.IndexName()) {
        table_.SetIndexName(index);
    }
    ~TableIndexScope() {
        try {
            table_.SetIndexName(saved_);
        } catch (...) {
            // A table closed by the failure keeps no index to put back.
        }
    }
    TableIndexScope(const TableIndexScope&) = delete;
    TableIndexScope& operator=(const TableIndexScope&) = delete;

private:
    TTable& table_;
    std::string saved_;
};
