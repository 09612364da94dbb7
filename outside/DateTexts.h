// What the programs call instead of VelmoraFun's exports: the same twelve functions with QString
// in and out, so that no caller converts Windows-1251 or copies library buffers by hand.
#pragma once

#include "records/DateTime.h"
#include "records/PeopleRecord.h"

#include <QByteArrayView>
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

// The same three texts as the library hands them out, in Windows-1251, for loops over many
// records that compare texts before they keep any. Each view is valid until the next call of
// the same function.
QByteArrayView jubilaneBytes(const records::TPeopleRecord& rec);
QByteArrayView detectSuprugDateBytes(const records::TPeopleRecord& rec);
QByteArrayView dateToCoolStrBytes(bool flag, records::TDateTime date);
// A text of the library as the programs show it.
QString fromLibraryText(QByteArrayView text);

// Folders end in '/'.
QString getOptionsPath();
QString getLoadPath();

} // namespace outside
