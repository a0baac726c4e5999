#pragma once
// The data-aware memo: shows a memo field of the current row as lines, and puts the lines
// back into the field when the row is posted.

#include "dbe/db.h"

#include "vcl/stdctrls.h"

#include <memory>
#include <string>

class TDBMemo : public TMemo {
public:
    explicit TDBMemo(TComponent* AOwner);
    ~TDBMemo() override;

    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* source);
    const std::string& DataField() const { return dataField_; }
    void SetDataField(const std::string& name);
    // The field shown, or nullptr while the source is disabled or its data set closed.
    TField* Field() const;

private:
    class Link;
    void LoadMemo();
    void SaveMemo();

    std::unique_ptr<Link> link_;
    std::string dataField_;
    std::string loaded_; // the text as loaded: only a changed text is written back
};
