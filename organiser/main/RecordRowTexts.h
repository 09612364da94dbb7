// What a row of the record list shows for a record: its icon, its second column and the status
// bar hint of the row under the mouse.
#pragma once

#include "records/PeopleRecord.h"

#include <QString>

namespace organiser {

// The image list position of the record kind's icon; -1 for a kind the list does not know.
int RecordKindImage(quint8 kind);

// The second column ("День рождения \ Состояния"): the occasion or date of people and events,
// the counter state of counters, "--" for the other kinds.
QString SecondColumnText(const records::TPeopleRecord& rec);

// The status bar hint of a row; secondColumn is what the row shows in its second column.
QString RowHintText(const records::TPeopleRecord& rec, const QString& secondColumn);

} // namespace organiser
