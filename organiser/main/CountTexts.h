// The status bar's count texts of the open group.
#pragma once

#include <QString>

#include <array>

namespace organiser {

// "Пусто" for none, otherwise the number with its Russian plural: "1 запись", "3 записи",
// "5 записей", "11 записей", "21 запись", "111 записей".
QString RecordCountText(int count);

// The counts of the record kinds person, text, phone, picture and event, each non-zero one as
// "<Kind>: <count> " in that order; the empty text when all are zero.
QString KindCountText(const std::array<int, 5>& counts);

} // namespace organiser
