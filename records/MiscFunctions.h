// Small text helpers: the digits of a phone number, the version text of a program file.
#pragma once

#include <QString>

namespace records {

// The characters '0' to '9' of s, in their order.
QString DigitsOnly(const QString& s);

// The "FileVersion" text of fileName's version information in its first translation;
// "0.0.0.0" for a missing file, a file without version information, or a value too short.
QString FileVersionOf(const QString& fileName);

} // namespace records
