// How integer fields of a record are shown as text and read back from what the user typed.
#pragma once

#include <QString>

namespace records {

// The decimal text of n; 0 means "none" in every integer field, so it shows as the empty text.
QString IntToStrOrEmpty(int n);

// The integer that s denotes, or 0 when it denotes none. Accepted: leading blanks, one sign,
// then decimal digits, or hexadecimal digits after "$" or "0x". Anything else (trailing blanks
// included) and values outside the 32-bit range give 0, so a field can never hold a stray value.
int StrToIntOrZero(const QString& s);

} // namespace records
