// The print engine every print command uses: lines under a fixed header, a line per row, pages
// broken by measuring each line, the progress window while it prints.
#pragma once

#include "records/Peoples.h"

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace organiser {

enum class PrintResult { Cancelled, Printed, Failed };

inline constexpr int PrintMargin = 100;
inline constexpr int PrintLineGap = 4;

// Asks for a printer with the print dialog and prints lines (split at CR LF, CR or LF, ending at
// a NUL) under "Printed by Tovren Velmora 1.0", the title and an empty line. A failing job is
// aborted and its progress window closed; the caller reports it.
PrintResult PrintLines(QWidget* parent, const QString& lines, const QString& title);

// The birthdays, wedding anniversaries and event dates of a group, as PrintHolidayList prints
// them under the title "Праздничные даты".
QStringList HolidayListLines(const records::TPeoples& group);
inline const QString HolidayListTitle = QStringLiteral("Праздничные даты");

// The texts of the detail view's fields, by field name.
using FieldText = std::function<QString(const QString& name)>;
QStringList StandardAddressLines(const FieldText& field);
QStringList FieldStyleAddressLines(const FieldText& field);
QStringList PhoneListLines(const FieldText& field);

} // namespace organiser
