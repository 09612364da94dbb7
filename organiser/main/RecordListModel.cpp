// Rows of the record list worked out from the open group when they are drawn.
#include "organiser/main/RecordListModel.h"

#include "organiser/ImageList.h"
#include "organiser/main/RecordRowTexts.h"
#include "platform/ColorConvert.h"

namespace organiser {

RecordListModel::RecordListModel(const records::TPeoples& peoples, QObject* parent)
    : QAbstractTableModel(parent), peoples_(peoples) {}

// Takes the count and the caption list together and resets the cache to one unfilled Row per row.
// Image, colour and state are then worked out in rowAt the first time a row is drawn.
void RecordListModel::Relist() {
    beginResetModel();
    rows_ = peoples_.Count();
    captions_ = peoples_.List();
    cache_.assign(static_cast<std::size_t>(rows_), Row{});
    endResetModel();
}

void RecordListModel::Empty() {
    beginResetModel();
    rows_ = 0;
    captions_.clear();
    cache_.clear();
    endResetModel();
}

// Compares data pointers, not contents: the group's current caption list against the copy taken at
// Relist. A count that has changed is also stale.
bool RecordListModel::Stale() const {
    return peoples_.List().constData() != captions_.constData() || peoples_.Count() != rows_;
}

// A command may take an entry out of the group a moment before it lists the group again: such
// rows show their captions as listed and nothing that another entry would lend them.
const RecordListModel::Row* RecordListModel::rowAt(int row) const {
    // An index out of range gives null, which data turns into an empty QVariant.
    if (row < 0 || row >= rows_)
        return nullptr;
    Row& cached = cache_[static_cast<std::size_t>(row)];
    if (!cached.known) {
        // Only a row not yet cached checks for staleness. A row filled in earlier keeps its cached
        // values until the next Relist or Empty.
        if (Stale())
            return nullptr;
        const records::TPeopleRecord& rec = *peoples_.RecordAt(row);
        cached.image = RecordKindImage(rec.RecordKind);
        cached.colour = platform::toQColor(rec.RecordColor, palette_);
        cached.state = SecondColumnText(rec);
        cached.known = true;
    }
    return &cached;
}

QString RecordListModel::RowHint(int row) const {
    const Row* cached = rowAt(row);
    // The hint reads the record again, so it checks staleness itself even when the row is cached.
    return cached && !Stale() ? RowHintText(*peoples_.RecordAt(row), cached->state) : QString();
}

QString RecordListModel::Caption(int row) const {
    // QList::value gives an empty string for an index out of range.
    return captions_.value(row);
}

int RecordListModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: a valid parent index has no rows and no columns.
    return parent.isValid() ? 0 : rows_;
}

int RecordListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant RecordListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
        // The name comes from the captions taken at Relist, so it still shows while the group is
        // stale.
        if (index.column() == NameColumn)
            return Caption(row);
        if (const Row* cached = rowAt(row))
            return cached->state;
        return {};
    case Qt::DecorationRole:
        // A negative image means the record kind has no icon.
        if (index.column() == NameColumn)
            if (const Row* cached = rowAt(row); cached && cached->image >= 0)
                return ImageList1(cached->image);
        return {};
    case Qt::ForegroundRole:
        // The record's colour applies to both columns.
        if (const Row* cached = rowAt(row))
            return cached->colour;
        return {};
    default:
        return {};
    }
}

QVariant RecordListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case NameColumn:
        return QStringLiteral("Имя");
    case StateColumn:
        return QStringLiteral("День рождения \\ Состояния");
    default:
        return {};
    }
}

} // namespace organiser
