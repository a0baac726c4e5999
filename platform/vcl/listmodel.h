#pragma once
// The Qt model that shows a string list in a list view or combo box (internal).

#include "vcl/classes.h"

#include <QAbstractListModel>

class VclListModel : public QAbstractListModel {
public:
    void SetList(const TStrings* list) { list_ = list; }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void BeginInsert(int row) { beginInsertRows(QModelIndex(), row, row); }
    void EndInsert() { endInsertRows(); }
    void BeginRemove(int row) { beginRemoveRows(QModelIndex(), row, row); }
    void EndRemove() { endRemoveRows(); }
    void BeginReset() { beginResetModel(); }
    void EndReset() { endResetModel(); }
    void RowChanged(int row) { emit dataChanged(index(row), index(row)); }

private:
    const TStrings* list_ = nullptr;
};
