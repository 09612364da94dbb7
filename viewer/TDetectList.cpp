// The hit list and its day filters.
#include "viewer/TDetectList.h"

#include <algorithm>

namespace viewer {

// The two range filters lie outside -7..7 and never equal a day there; any other filter value
// matches only a hit of exactly that day. So a hit of day -8 passes only FILTER_ALL or a filter of
// -8.
bool PassesFilter(int day, int filter) {
    switch (filter) {
    case FILTER_PAST:
        return day >= -7 && day <= -1;
    case FILTER_ALL:
        return true;
    case FILTER_FUTURE:
        return day >= 1 && day <= 7;
    default:
        return day == filter;
    }
}

void TDetectList::Add(const TDetect& hit) {
    // Both containers grow together, so Names()[i] is always the name of Get(i).
    objects_.push_back(std::make_unique<TDetectObject>(hit));
    names_.append(hit.Name);
}

void TDetectList::Clear() {
    objects_.clear();
    names_.clear();
}

void TDetectList::Truncate(int count) {
    objects_.resize(std::min(objects_.size(), std::size_t(count)));
    names_.resize(std::min(names_.size(), qsizetype(count)));
}

void TDetectList::ShowHits(int filter, const QSet<int>& shownKinds,
                           const std::function<void(const TDetect&)>& addListItem) const {
    for (const auto& object : objects_) {
        const TDetect& hit = object->hit();
        if (shownKinds.contains(hit.Kind) && PassesFilter(hit.Day, filter))
            addListItem(hit);
    }
}

std::bitset<256> TDetectList::DaySet() const {
    std::bitset<256> days;
    for (const auto& object : objects_) {
        const int day = object->hit().Day;
        // Days below -7, such as -8, set no bit. Day -7 sets bit 0 and day 7 sets bit 14.
        if (day >= -7 && day + 7 < 256)
            days.set(std::size_t(day + 7));
    }
    return days;
}

bool TDetectList::HasDay(int day) const {
    for (const auto& object : objects_) {
        if (object->hit().Day == day)
            return true;
    }
    return false;
}

} // namespace viewer
