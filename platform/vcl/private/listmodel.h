#pragma once
// The Qt model that shows a string list in a list view or combo box (internal).

#include "vcl/classes.h"

#include <QAbstractListModel>

#include <functional>

// While its view is hidden and nothing is selected, changes are not announced one by one
// (a hidden list box serving as a string list may hold 100,000 items); the view learns of them
// in one reset before it is shown or asked about its selection.
class VclListModel : public QAbstractListModel {
public:
    void SetList(const TStrings* list) { list_ = list; }
    void SetCanDefer(std::function<bool()> f) { canDefer_ = std::move(f); }
    void Flush() {
        if (!dirty_) return;
        dirty_ = false;
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void BeginInsert(int row) {
        if (!Defer()) beginInsertRows(QModelIndex(), row, row);
    }
    void EndInsert() {
        if (!dirty_) endInsertRows();
    }
    void BeginRemove(int row) {
        if (!Defer()) beginRemoveRows(QModelIndex(), row, row);
    }
    void EndRemove() {
        if (!dirty_) endRemoveRows();
    }
    void BeginReset() {
        if (!Defer()) beginResetModel();
    }
    void EndReset() {
        if (!dirty_) endResetModel();
    }
    void RowChanged(int row) {
        if (!dirty_) emit dataChanged(index(row), index(row));
    }

private:
    bool Defer() {
        if (!dirty_ && canDefer_ && canDefer_()) dirty_ = true;
        return dirty_;
    }
    const TStrings* list_ = nullptr;
    std::function<bool()> canDefer_;
    bool dirty_ = false;
};
