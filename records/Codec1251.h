// The one conversion between Windows-1251 bytes (records and files) and QString (the user interface).
#pragma once

#include <QByteArray>
#include <QString>

namespace records {

// Every byte maps to one character; 0x98, which Windows-1251 leaves unassigned, maps to U+0098
// so that any byte sequence survives a round trip.
QString fromCp1251(const char* bytes, qsizetype length);
QString fromCp1251(const QByteArray& bytes);

// A character that Windows-1251 cannot hold becomes '?'.
QByteArray toCp1251(const QString& text);

// Windows-1251 holds one byte per character, so capacities and cuts count characters of this.
char toCp1251Char(QChar c);

// A text file as the programs read it: UTF-8 when it starts with the UTF-8 byte-order mark (which
// is dropped) or is valid UTF-8 holding a byte above 127 (the desktop's editors save so),
// otherwise Windows-1251. What the programs write stays Windows-1251.
QString decodeTextFile(const QByteArray& bytes);

} // namespace records
