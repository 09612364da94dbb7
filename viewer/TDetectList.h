// TDetectList: the hits of the last scan, in the order the scan found them, and the day
// filters that choose which of them the hit list shows.
#pragma once

#include "viewer/TDetect.h"
#include "viewer/TDetectObject.h"

#include <QSet>
#include <QStringList>

#include <bitset>
#include <functional>
#include <memory>
#include <vector>

namespace viewer {

// Filter values besides an exact day -7..7.
inline constexpr int FILTER_PAST = -9;  // days -7..-1
inline constexpr int FILTER_ALL = 8;    // every day
inline constexpr int FILTER_FUTURE = 9; // days 1..7

// Whether a hit of this day passes the filter.
bool PassesFilter(int day, int filter);

class TDetectList {
public:
    // Appends a copy of hit, keyed by its name; no sorting, duplicates allowed.
    void Add(const TDetect& hit);
    void Clear();
    // Keeps the first count hits.
    void Truncate(int count);
    int Count() const { return int(objects_.size()); }
    const TDetect& Get(int i) const { return objects_[std::size_t(i)]->hit(); }
    // The names, in list order.
    const QStringList& Names() const { return names_; }

    // Calls addListItem for each hit, in list order, that passes filter and whose kind is shown.
    void ShowHits(int filter, const QSet<int>& shownKinds,
                  const std::function<void(const TDetect&)>& addListItem) const;

    // Bit Day + 7 for every hit's day (bits 0..14 stand for days -7..7).
    std::bitset<256> DaySet() const;
    bool HasDay(int day) const;

private:
    std::vector<std::unique_ptr<TDetectObject>> objects_;
    QStringList names_;
};

} // namespace viewer
