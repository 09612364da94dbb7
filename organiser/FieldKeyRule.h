// Which typed characters each filtered field takes, and what a refusal says: the one table for
// the detail view and the record editor.
#pragma once

#include <QChar>
#include <QString>

namespace organiser {

enum class FieldKeyRule {
    None,
    Digits,   // indexKeyPress
    Phone,    // House_TelephonKeyPress
    NoDigits, // SurnameKeyPress
    Latin,    // E_mailKeyPress
};

// The rule of the editor field of that objectName.
FieldKeyRule FieldKeyRuleOf(const QString& field);

// The message that refuses the typed character c, or the empty text when the field takes it.
// phoneKind: the kind combo shows a phone record, whose name field holds the number.
QString FieldKeyRuleRefusal(FieldKeyRule rule, QChar c, bool phoneKind);

} // namespace organiser
