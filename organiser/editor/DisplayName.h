// The display name (nameid) that each scheme of the editor's "Показывать" box builds.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace organiser {

// The schemes in the order of the scheme box; the item index is stored in the record's ShowAs.
enum DisplayNameScheme : int {
    dnFullName = 0,        // "ФИО"
    dnNick = 1,            // "Псевдоним"
    dnPost = 2,            // "Должность"
    dnPhrase = 3,          // "Связная фраза"
    dnFullNameAndNick = 4, // "ФИО (Псевдоним)"
    dnSurnameInitials = 5, // "Фамилия И. О."
    dnOther = 6,           // "Прочие": the user's own text
};

// The captions of the scheme box, item i being scheme i.
const QStringList& DisplayNameSchemeCaptions();

// The texts a display name is built from, as they stand in the fields (untrimmed).
struct NameParts {
    QString surname;
    QString name;
    QString patronymic;
    QString nick;
    QString post;
    QString coherentPhrase;
};

// The display name that scheme builds from parts; nothing for "Прочие" and for an index that
// names no scheme (no selection), which build no name.
std::optional<QString> BuildDisplayName(int scheme, const NameParts& parts);

} // namespace organiser
