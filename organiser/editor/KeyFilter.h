// The editor's key filters: which typed characters each field takes, and what a refusal says.
#pragma once

#include <QChar>
#include <QString>

namespace organiser {

enum class KeyFilter {
    None,
    Digits,   // indexKeyPress
    Phone,    // House_TelephonKeyPress
    NoDigits, // SurnameKeyPress
    Latin,    // E_mailKeyPress
};

// The filter bound to the editor field of that objectName.
KeyFilter KeyFilterOf(const QString& field);

// The message that refuses the typed character c, or the empty text when the field takes it.
// phoneKind: the kind combo shows a phone record, whose name field holds the number.
QString KeyFilterRefusal(KeyFilter filter, QChar c, bool phoneKind);

} // namespace organiser
