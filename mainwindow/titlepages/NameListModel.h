#pragma once

#include <QAbstractListModel>
#include <QString>
#include <functional>

// A read-only list of names for a list view, each name asked for only when
// its line is shown: a list of thousands of titles makes no item per title,
// and opens as fast as the lines it shows.
class NameListModel : public QAbstractListModel {
public:
    // The name of row r (0-based).
    using NameAt = std::function<QString(int row)>;

    explicit NameListModel(QObject* parent = nullptr);

    // count rows named by nameAt; the view starts afresh.
    void setNames(int count, NameAt nameAt);
    // The row goes; the rows after it move up, and nameAt must name them so.
    void removeName(int row);
    QString name(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    int m_count = 0;
    NameAt m_nameAt;
};
