// The record list of the open group as a model: row n is entry n of the group, and what a row
// shows is worked out only when the row is drawn, so a large group lists at the cost of its load.
#pragma once

#include "records/Peoples.h"

#include <QAbstractTableModel>
#include <QPalette>

#include <vector>

namespace organiser {

class RecordListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { NameColumn = 0, StateColumn = 1, ColumnCount = 2 };

    RecordListModel(const records::TPeoples& peoples, QObject* parent = nullptr);

    // Lists the group's entries afresh, as many rows as it has now.
    void Relist();
    // No rows (a section is shown).
    void Empty();
    // Colours that stand for system colours are looked up in this palette.
    void setPalette(const QPalette& palette) { palette_ = palette; }

    // The status bar hint of a row; empty for a row that is not there.
    QString RowHint(int row) const;
    // The row's caption: its entry's key, the display name it was added under.
    QString Caption(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    // What a row shows besides its caption, worked out the first time it is asked for.
    struct Row {
        bool known = false;
        int image = -1;
        QColor colour;
        QString state;
    };

    const Row* rowAt(int row) const;
    // Whether entries came or went since the rows were listed (a dialog may add to the group
    // while the list stands behind it): positions then name other entries than the rows'.
    bool Stale() const;

    const records::TPeoples& peoples_;
    QPalette palette_;
    int rows_ = 0;
    // The captions as listed; shared with the group's own list until that one changes.
    QStringList captions_;
    mutable std::vector<Row> cache_;
};

} // namespace organiser
