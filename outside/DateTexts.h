// What the programs call instead of VelmoraFun's exports: the same twelve functions with QString
// in and out, so that no caller converts Windows-1251 or copies library buffers by hand.
#pragma once

#include "records/DateTime.h"
#include "records/PeopleRecord.h"

#include <QString>

namespace outside {

// Each calls the export of the same name (VelmoraFun.h says what it gives).
QString jubilane(const records::TPeopleRecord& rec);
QString detectSuprugDate(const records::TPeopleRecord& rec);
QString howMuchTodo(const records::TPeopleRecord& rec);
QString dateToCoolStr(bool flag, records::TDateTime date);
int getYear(const records::TPeopleRecord& rec);
QString getMarkOfYear(const records::TPeopleRecord& rec);
QString getMarkKelvarro(const records::TPeopleRecord& rec);
QString getDayOfWeek(const records::TPeopleRecord& rec);
QString convertSuprugOk(bool married, const QString& sex);
void writeCommentToPeople(const QString& text, records::TPeopleRecord& rec);

// Folders end in '/'.
QString getOptionsPath();
QString getLoadPath();

} // namespace outside
