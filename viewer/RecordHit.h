// What a record of a group gives the occasion scan: a hit or none, with its day and number.
#pragma once

#include "outside/Occasions.h"
#include "records/PeopleRecord.h"
#include "viewer/TDetect.h"

#include <QString>

#include <optional>

namespace viewer {

// The day given to a hit whose text is no phrase of the day-phrase table: it is listed only
// under "every day", and no day button or marker counts it.
inline constexpr qint8 kNoDay = -8;

// The day that a hit's text stands for, looked up in the day-phrase table that the date
// library writes its phrases from. A text that joins two phrases takes the day of the first.
std::optional<int> DayOfHitText(const QString& text);

// A record number read as a decimal integer: an optional sign and decimal digits within the
// 32-bit range, nothing else; none for any other text, the empty text included.
std::optional<qint32> RecordNumberOf(const QString& recordIndex);

// The hit that a person or event record gives: its birthday or event date, or a wedding
// anniversary, within a week either side of the occasions' today. None for other records.
std::optional<TDetect> HitOfRecord(const records::TPeopleRecord& rec, const QString& group,
                                   const outside::OccasionDays& occasions);

} // namespace viewer
