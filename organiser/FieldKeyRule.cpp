// The editor's character rules: a table of fields and the rules themselves.
#include "organiser/FieldKeyRule.h"

#include "records/Codec1251.h"

#include <array>

namespace organiser {

namespace {

// Ties an editor field's name to the character rule its keystrokes follow.
struct Binding {
    const char* field;
    FieldKeyRule rule;
};

// Looked up by exact, case-sensitive name; any field not listed here gets FieldKeyRule::None.
constexpr std::array<Binding, 16> kBindings = {{
    {"index", FieldKeyRule::Digits},
    {"Number_house", FieldKeyRule::Digits},
    {"Apartment_room", FieldKeyRule::Digits},
    {"Icq", FieldKeyRule::Digits},
    {"city_code", FieldKeyRule::Digits},
    {"House_Telephon", FieldKeyRule::Phone},
    {"misc_Telephon", FieldKeyRule::Phone},
    {"mibile", FieldKeyRule::Phone},
    {"pager_telephon", FieldKeyRule::Phone},
    {"name", FieldKeyRule::NoDigits},
    {"Surname", FieldKeyRule::NoDigits},
    {"Patronymic", FieldKeyRule::NoDigits},
    {"Maiden_name", FieldKeyRule::NoDigits},
    {"Suprug", FieldKeyRule::NoDigits},
    {"E_mail", FieldKeyRule::Latin},
    {"www", FieldKeyRule::Latin},
}};

// The backspace code, let through by Digits and Phone so that deleting is never refused.
constexpr char16_t kBackspace = 8;

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

FieldKeyRule FieldKeyRuleOf(const QString& field) {
    for (const Binding& binding : kBindings) {
        if (field == QLatin1String(binding.field))
            return binding.rule;
    }
    return FieldKeyRule::None;
}

// An empty result means the character is accepted; otherwise the text is the message explaining
// the refusal.
QString FieldKeyRuleRefusal(FieldKeyRule rule, QChar c, bool phoneKind) {
    switch (rule) {
    case FieldKeyRule::None:
        return QString();
    case FieldKeyRule::Digits:
        return c == kBackspace || isDigit(c) ? QString() : QStringLiteral("Только цифры");
    case FieldKeyRule::Phone:
        return c == kBackspace || isDigit(c) || QStringView(u"()-;").contains(c)
                   ? QString()
                   : QStringLiteral("Только цифры и \"(\", \")\", \"-\", \";\"");
    case FieldKeyRule::NoDigits:
        // Digits are refused unless phoneKind is set. Backspace and every other character pass.
        return isDigit(c) && !phoneKind ? QStringLiteral("Без цифр") : QString();
    case FieldKeyRule::Latin:
        // Windows-1251 puts the Cyrillic letters from 192 up; Ё and ё lie below and pass.
        return static_cast<unsigned char>(records::toCp1251Char(c)) <= 191
                   ? QString()
                   : QStringLiteral("Только латинский алфавит!");
    }
    // Reached only for a value outside the enumerators listed above; such a value is accepted.
    return QString();
}

} // namespace organiser
