// The key filters as a table of fields and a table of rules.
#include "organiser/editor/KeyFilter.h"

#include "records/Codec1251.h"

#include <array>

namespace organiser {

namespace {

struct Binding {
    const char* field;
    KeyFilter filter;
};

// Any field not listed here gets KeyFilter::None and takes every character.
constexpr std::array<Binding, 16> kBindings = {{
    {"index", KeyFilter::Digits},
    {"Number_house", KeyFilter::Digits},
    {"Apartment_room", KeyFilter::Digits},
    {"Icq", KeyFilter::Digits},
    {"city_code", KeyFilter::Digits},
    {"House_Telephon", KeyFilter::Phone},
    {"misc_Telephon", KeyFilter::Phone},
    {"mibile", KeyFilter::Phone},
    {"pager_telephon", KeyFilter::Phone},
    {"name", KeyFilter::NoDigits},
    {"Surname", KeyFilter::NoDigits},
    {"Patronymic", KeyFilter::NoDigits},
    {"Maiden_name", KeyFilter::NoDigits},
    {"Suprug", KeyFilter::NoDigits},
    {"E_mail", KeyFilter::Latin},
    {"www", KeyFilter::Latin},
}};

// This is the character the Backspace key types. The Digits and Phone filters let it through so a
// refused field can still be erased.
constexpr char16_t kBackspace = 8;

// Only ASCII 0 to 9 count as digits. Other Unicode digits fall to each filter's non-digit rule.
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

KeyFilter KeyFilterOf(const QString& field) {
    for (const Binding& binding : kBindings) {
        if (field == QLatin1String(binding.field))
            return binding.filter;
    }
    return KeyFilter::None;
}

// Under NoDigits a digit passes while phoneKind is set, because the name field then holds the
// number: '5' typed into "name" of a phone record gives the empty text. Under Latin, the character
// is mapped to its Windows-1251 byte, and bytes up to 191 pass.
QString KeyFilterRefusal(KeyFilter filter, QChar c, bool phoneKind) {
    switch (filter) {
    case KeyFilter::None:
        return QString();
    case KeyFilter::Digits:
        return c == kBackspace || isDigit(c) ? QString() : QStringLiteral("Только цифры");
    case KeyFilter::Phone:
        return c == kBackspace || isDigit(c) || QStringView(u"()-;").contains(c)
                   ? QString()
                   : QStringLiteral("Только цифры и \"(\", \")\", \"-\", \";\"");
    case KeyFilter::NoDigits:
        return isDigit(c) && !phoneKind ? QStringLiteral("Без цифр") : QString();
    case KeyFilter::Latin:
        // Windows-1251 puts the Cyrillic letters from 192 up; Ё and ё lie below and pass.
        return static_cast<unsigned char>(records::toCp1251Char(c)) <= 191
                   ? QString()
                   : QStringLiteral("Только латинский алфавит!");
    }
    // This is reached only for a value outside the enumerators.
    return QString();
}

} // namespace organiser
