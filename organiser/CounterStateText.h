// What a counter record says about its target: passed, today, or the time left.
#pragma once

#include "records/PeopleRecord.h"

#include <QString>

namespace organiser {

// "[Произошло]" once the counter's moment (its Birthday value, time of day included) has passed,
// "[Сегодня]" when it falls later today, otherwise the time left. The record list's second column
// and the detail view's count-down field both show this.
QString CounterStateText(const records::TPeopleRecord& rec);

} // namespace organiser
