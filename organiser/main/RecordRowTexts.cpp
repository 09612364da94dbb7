// Row icons, second columns and hints of the record list, by record kind.
#include "organiser/main/RecordRowTexts.h"

#include "organiser/CounterStateText.h"
#include "organiser/ImageList.h"
#include "outside/DateTexts.h"
#include "records/IntFields.h"

namespace organiser {

// The kind is used directly as an index into this table, so a kind of 6 or more gets -1. A quint8
// is never negative, so only the upper bound needs checking.
int RecordKindImage(quint8 kind) {
    static constexpr int images[] = {images::Person,  images::TextRecord, images::Phone,
                                     images::Picture, images::Event,      images::Counter};
    return kind < std::size(images) ? images[kind] : -1;
}

QString SecondColumnText(const records::TPeopleRecord& rec) {
    switch (rec.RecordKind) {
    case records::rkPerson:
        // For a person with SuprugOk set, a non-empty spouse date wins over the jubilee text. An
        // empty one falls through to jubilane, as if SuprugOk were unset.
        if (rec.SuprugOk) {
            const QString anniversary = outside::detectSuprugDate(rec);
            if (!anniversary.isEmpty())
                return anniversary;
        }
        return outside::jubilane(rec);
    case records::rkEvent:
        return outside::jubilane(rec);
    case records::rkCounter:
        return CounterStateText(rec);
    default:
        return QStringLiteral("--");
    }
}

// Only text, phone and person records get a hint; every other kind, including events and counters,
// gets an empty one.
QString RowHintText(const records::TPeopleRecord& rec, const QString& secondColumn) {
    switch (rec.RecordKind) {
    case records::rkText:
        return QStringLiteral("Текстовая запись");
    case records::rkPhone:
        return QStringLiteral("Телефон: ") + records::shortText(rec.name);
    case records::rkPerson:
        break;
    default:
        return QString();
    }
    // Every part but the home phone starts with two blanks, also when it comes first.
    struct Part {
        const char* label;
        QString value;
    };
    // The parts keep this fixed order and empty ones are skipped. A person with only a work phone
    // 555 and no occasion gets "Человек:   Рабочий телефон: 555", with three blanks after the
    // colon.
    const Part parts[] = {
        {"Домашний телефон: ", records::shortText(rec.House_Telephon)},
        {"  Рабочий телефон: ", records::shortText(rec.org_telephon)},
        {"  Прочий телефон: ", records::shortText(rec.misc_Telephon)},
        {"  ICQ: ", records::IntToStrOrEmpty(rec.Icq)},
    };
    QString found;
    for (const Part& part : parts)
        if (!part.value.isEmpty())
            found += QString::fromUtf8(part.label) + part.value;
    // Only an occasion is worth repeating: a plain birthday date is not.
    if (secondColumn != outside::dateToCoolStr(true, rec.Birthday))
        found += QStringLiteral("  (") + secondColumn + QLatin1Char(')');
    // With no phones, no ICQ and nothing worth repeating from the second column, the hint is the
    // bare kind name.
    return found.isEmpty() ? QStringLiteral("Человек") : QStringLiteral("Человек: ") + found;
}

} // namespace organiser
