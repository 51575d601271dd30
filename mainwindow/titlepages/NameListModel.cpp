/*
 * Keeps only a row count and a callback that names rows on demand. setNames resets the whole view,
 * removeName drops one row from the count, and data asks the callback only for display and edit
 * roles within range.
 */
#include "mainwindow/titlepages/NameListModel.h"

NameListModel::NameListModel(QObject* parent) : QAbstractListModel(parent) {}

void NameListModel::setNames(int count, NameAt nameAt)
{
    beginResetModel();
    m_count = count;
    m_nameAt = std::move(nameAt);
    endResetModel();
}

void NameListModel::removeName(int row)
{
    if (row < 0 || row >= m_count)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    // Only the count shrinks and the callback stays the same, so by now it must already name the
    // rows after this one by their new numbers.
    --m_count;
    endRemoveRows();
}

QString NameListModel::name(int row) const
{
    return row >= 0 && row < m_count && m_nameAt ? m_nameAt(row) : QString();
}

int NameListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_count; }

QVariant NameListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return name(index.row());
}
