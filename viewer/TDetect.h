// TDetect: one occasion that the scan found, kept in memory only.
#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace viewer {

// Kind of a hit: also the picture of its row.
enum HitKind : qint32 { hkPerson = 0, hkEvent = 1 };

struct TDetect {
    QString Name;  // the record's display name
    QString Text;  // the occasion text: a day phrase, an anniversary phrase, or both joined
    QString Group; // the group the record lies in
    // The record number; none when the record's number is no decimal integer, since such a
    // hit cannot be found again by it.
    std::optional<qint32> ID;
    qint8 Day = 0; // the day of the occasion relative to today, -7..7
    qint32 Kind = hkPerson;

    bool operator==(const TDetect&) const = default;
};

} // namespace viewer
