// The one place where display names are compared: one order for the list, the group files and
// Festivue, whatever the user's locale.
#pragma once

#include <QByteArray>
#include <QString>

namespace records {

// A key that orders exactly as NameCollation::compare() does. Sorting many names computes one
// per name and compares keys, which is far cheaper than comparing the names over and over.
class NameSortKey {
public:
    NameSortKey() = default;
    explicit NameSortKey(QByteArray bytes) : bytes_(std::move(bytes)) {}
    // Below, at or above zero as this key sorts before, with or after other.
    int compare(const NameSortKey& other) const { return bytes_.compare(other.bytes_); }
    friend bool operator<(const NameSortKey& a, const NameSortKey& b) { return a.compare(b) < 0; }

private:
    QByteArray bytes_;
};

// The order of the Windows comparison the group store was made with, on the Unicode root
// order: Latin before Cyrillic, Ё with Е, Й after И, letter case ignored, blanks before
// letters, and the hyphen and the apostrophe weighed only between names equal without them
// ("Петров Пётр" < "Петрова Анна" < "Петров-Водкин Кузьма"). Each thread compares with a
// collator of its own, so any thread may call these.
class NameCollation {
public:
    // Below, at or above zero as a sorts before, equal to or after b.
    static int compare(const QString& a, const QString& b);
    static bool less(const QString& a, const QString& b) { return compare(a, b) < 0; }

    static NameSortKey sortKey(const QString& name);
    // The bytes of sortKey(name) appended to keys, for callers that keep many keys in one block
    // and compare them as bytes.
    static void appendSortKey(const QString& name, QByteArray* keys);
};

} // namespace records
