// The display-name schemes as a table of builders.
#include "organiser/editor/DisplayName.h"

#include <array>

namespace organiser {

namespace {

using Builder = QString (*)(const NameParts&);

QString fullName(const NameParts& p) {
    return p.surname + u' ' + p.name + u' ' + p.patronymic;
}

// Separators stay when a part is empty, so the scheme's text is predictable for the comparison
// that decides when the user has typed a name of their own.
constexpr std::array<Builder, 6> kBuilders = {
    [](const NameParts& p) { return fullName(p); },
    [](const NameParts& p) { return p.nick; },
    [](const NameParts& p) { return p.post; },
    [](const NameParts& p) { return p.coherentPhrase; },
    [](const NameParts& p) { return fullName(p) + QStringLiteral(" (") + p.nick + u')'; },
    [](const NameParts& p) {
        QString text = p.surname + u' ';
        if (!p.name.isEmpty())
            text += p.name.at(0) + QStringLiteral(". ");
        if (!p.patronymic.isEmpty())
            text += p.patronymic.at(0) + QStringLiteral(".");
        return text;
    },
};

} // namespace

const QStringList& DisplayNameSchemeCaptions() {
    static const QStringList captions = {
        QStringLiteral("ФИО"),           QStringLiteral("Псевдоним"),       QStringLiteral("Должность"),
        QStringLiteral("Связная фраза"), QStringLiteral("ФИО (Псевдоним)"), QStringLiteral("Фамилия И. О."),
        QStringLiteral("Прочие"),
    };
    return captions;
}

std::optional<QString> BuildDisplayName(int scheme, const NameParts& parts) {
    if (scheme < 0 || scheme >= static_cast<int>(kBuilders.size()))
        return std::nullopt;
    return kBuilders[static_cast<std::size_t>(scheme)](parts);
}

} // namespace organiser
