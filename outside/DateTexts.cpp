// Calls into VelmoraFun.so, copying each result into a QString at once.
#include "outside/DateTexts.h"

#include "outside/VelmoraFun.h"
#include "records/Codec1251.h"

#include <cstring>

namespace outside {

namespace {

// A null pointer from the library becomes an empty view instead of reaching strlen. Otherwise the
// view spans the bytes up to the zero terminator without copying them, so it is valid only as long
// as the library's own buffer.
QByteArrayView libraryBytes(const char* text) {
    return text ? QByteArrayView(text, qsizetype(std::strlen(text))) : QByteArrayView();
}

// The text is converted at once, so the returned QString owns its characters and a later call into
// the library cannot overwrite them.
QString fromLibrary(const char* text) {
    return fromLibraryText(libraryBytes(text));
}

// File names on disk are UTF-8.
QString pathFromLibrary(const char* path) {
    // Unlike texts, paths are decoded as UTF-8, not Windows-1251. A null path gives an empty
    // QString.
    return path ? QString::fromUtf8(path) : QString();
}

} // namespace

QByteArrayView jubilaneBytes(const records::TPeopleRecord& rec) {
    return libraryBytes(Jubilane(&rec));
}

QByteArrayView detectSuprugDateBytes(const records::TPeopleRecord& rec) {
    return libraryBytes(DetectSuprugDate(&rec));
}

QByteArrayView dateToCoolStrBytes(bool flag, records::TDateTime date) {
    return libraryBytes(DateToCoolStr(flag, date));
}

// Both the byte views and the pointer wrappers end here, so every library text is decoded from
// Windows-1251 in one place.
QString fromLibraryText(QByteArrayView text) {
    return records::fromCp1251(text.data(), text.size());
}

QString jubilane(const records::TPeopleRecord& rec) {
    return fromLibrary(Jubilane(&rec));
}

QString detectSuprugDate(const records::TPeopleRecord& rec) {
    return fromLibrary(DetectSuprugDate(&rec));
}

QString howMuchTodo(const records::TPeopleRecord& rec) {
    return fromLibrary(HowMuchTodo(&rec));
}

QString dateToCoolStr(bool flag, records::TDateTime date) {
    return fromLibrary(DateToCoolStr(flag, date));
}

int getYear(const records::TPeopleRecord& rec) {
    return GetYear(&rec);
}

QString getMarkOfYear(const records::TPeopleRecord& rec) {
    return fromLibrary(GetMarkOfYear(&rec));
}

QString getMarkKelvarro(const records::TPeopleRecord& rec) {
    return fromLibrary(GetMarkKelvarro(&rec));
}

QString getDayOfWeek(const records::TPeopleRecord& rec) {
    return fromLibrary(GetDayOfWeek(&rec));
}

// The converted sex text is a temporary that lives until the end of the full expression, so its
// constData stays valid for the whole library call.
QString convertSuprugOk(bool married, const QString& sex) {
    return fromLibrary(ConvertSuprugOk(married, records::toCp1251(sex).constData()));
}

void writeCommentToPeople(const QString& text, records::TPeopleRecord& rec) {
    WriteCommentToPeople(records::toCp1251(text).constData(), &rec);
}

QString getOptionsPath() {
    return pathFromLibrary(GetOptionsPath());
}

QString getLoadPath() {
    return pathFromLibrary(GetLoadPath());
}

} // namespace outside
