/*
 * Carries text between a field and the memo's caption through a private link: a record change
 * loads the field, and an update request before posting writes the caption back if it differs from
 * the loaded text.
 */
#include "dbe/dbctrls.h"

class TDBMemo::Link : public TDataLink {
public:
    explicit Link(TDBMemo* memo) : memo_(memo) {}
    void RecordChanged() override { memo_->LoadMemo(); }
    void UpdateData() override { memo_->SaveMemo(); }

private:
    TDBMemo* memo_;
};

TDBMemo::TDBMemo(TComponent* AOwner) : TMemo(AOwner), link_(std::make_unique<Link>(this)) {}

TDBMemo::~TDBMemo() {
    link_.reset();
}

TDataSource* TDBMemo::DataSource() const {
    return link_->DataSource();
}

void TDBMemo::SetDataSource(TDataSource* source) {
    link_->SetDataSource(source);
}

void TDBMemo::SetDataField(const std::string& name) {
    dataField_ = name;
    LoadMemo();
}

TField* TDBMemo::Field() const {
    // link_ is already null while reset() destroys the link, so a load at that moment finds no
    // field.
    if (!link_ || !link_->Active() || dataField_.empty()) return nullptr;
    return link_->DataSet()->FindField(dataField_);
}

void TDBMemo::LoadMemo() {
    TField* field = Field();
    loaded_ = field ? field->AsString() : std::string();
    SetCaption(loaded_);
    SetModified(false);
}

void TDBMemo::SaveMemo() {
    TField* field = Field();
    if (!field) return;
    std::string text = Caption();
    // Leaves a NULL field, loaded as "", NULL when nothing was typed.
    if (text == loaded_) return;
    field->SetAsString(text);
    loaded_ = text;
}
