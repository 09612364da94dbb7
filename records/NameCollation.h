// The one place where display names are compared: one order for the list, the group files and
// Festivue, whatever the user's locale.
#pragma once

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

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

// Puts rows[first..] in the order of their display names, nameOf(row). Stable, so equal names keep
// the order they came in, as records of equal names keep their file order when a group is loaded
// sorted. Groups are saved in that order, so the rows of one nearly always stand in it already:
// one comparison per neighbour finds that, and collation keys are made only for rows that need
// sorting, one per name rather than the names collated again in every comparison.
template <typename Row, typename NameOf>
void putInNameOrder(std::vector<Row>& rows, std::size_t first, const NameOf& nameOf) {
    const auto begin = rows.begin() + std::ptrdiff_t(first);
    const auto byName = [&nameOf](const Row& a, const Row& b) {
        return NameCollation::less(nameOf(a), nameOf(b));
    };
    if (std::is_sorted(begin, rows.end(), byName))
        return;
    std::vector<std::pair<NameSortKey, std::size_t>> keys;
    keys.reserve(rows.size() - first);
    for (std::size_t i = first; i < rows.size(); ++i)
        keys.emplace_back(NameCollation::sortKey(nameOf(rows[i])), i);
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Row> sorted;
    sorted.reserve(keys.size());
    for (const auto& key : keys)
        sorted.push_back(std::move(rows[key.second]));
    std::move(sorted.begin(), sorted.end(), begin);
}

} // namespace records
