// The one place where display names are compared: Russian alphabetical order, letter case ignored.
#pragma once

#include <QCollatorSortKey>
#include <QString>

namespace records {

// The user interface is Russian only, so the order is pinned to the Russian collation rather
// than taken from the system locale: "Елисеев" < "Ёлкин" < "Емельянов", and "иванов" equals
// "Иванов". Each thread compares with its own collator, so any thread may call these.
class NameCollation {
public:
    // Below, at or above zero as a sorts before, equal to or after b.
    static int compare(const QString& a, const QString& b);
    static bool less(const QString& a, const QString& b) { return compare(a, b) < 0; }

    // A key that orders exactly as compare() does. Sorting many names computes one per name
    // and compares keys, which is far cheaper than comparing the names over and over.
    static QCollatorSortKey sortKey(const QString& name);
};

} // namespace records
