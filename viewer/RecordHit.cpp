// Turning a record into a hit with the date library's phrases.
#include "viewer/RecordHit.h"

#include "outside/DateTexts.h"
#include "outside/DayPhrases.h"
#include "outside/Occasions.h"

#include <limits>

namespace viewer {

namespace {

const QString& joiner() {
    static const QString text = QStringLiteral(" и ");
    return text;
}

} // namespace

std::optional<int> DayOfHitText(const QString& text) {
    if (const auto day = outside::dayOfPhrase(text))
        return day;
    // No phrase of the table holds the joiner, so the first one ends where it starts.
    const qsizetype joint = text.indexOf(joiner());
    if (joint < 0)
        return std::nullopt;
    return outside::dayOfPhrase(text.left(joint));
}

std::optional<qint32> RecordNumberOf(const QString& recordIndex) {
    qsizetype at = 0;
    bool negative = false;
    if (at < recordIndex.size() && (recordIndex[at] == u'-' || recordIndex[at] == u'+')) {
        negative = recordIndex[at] == u'-';
        ++at;
    }
    if (at == recordIndex.size())
        return std::nullopt;
    qint64 value = 0;
    for (; at < recordIndex.size(); ++at) {
        const QChar c = recordIndex[at];
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        if (value > qint64(std::numeric_limits<qint32>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(value);
}

std::optional<TDetect> HitOfRecord(const records::TPeopleRecord& rec, const QString& group,
                                   const outside::OccasionDays& occasions) {
    if (rec.RecordKind != records::rkPerson && rec.RecordKind != records::rkEvent)
        return std::nullopt;
    // Nearly every record is far from its day: the library's own date rules say so without
    // asking it for three texts. The texts still decide for the few that are near.
    if (!occasions.birthday(rec) && !occasions.wedding(rec))
        return std::nullopt;
    // The texts are compared as the library hands them out and only a hit's texts are
    // converted. Each function keeps its own result until called again.
    QByteArrayView occasion = outside::jubilaneBytes(rec);
    const QByteArrayView anniversary = outside::detectSuprugDateBytes(rec);
    // The library gives the plain date when the birthday or event is not near; that date text
    // is the same each time it is asked, so one answer serves both comparisons.
    const QByteArrayView plainDate = outside::dateToCoolStrBytes(true, rec.Birthday);
    if (occasion == plainDate && anniversary.isEmpty())
        return std::nullopt;
    if (occasion == plainDate)
        occasion = {};

    TDetect hit;
    hit.Kind = rec.RecordKind == records::rkPerson ? hkPerson : hkEvent;
    hit.Name = records::shortText(rec.nameid);
    if (!occasion.isEmpty() && !anniversary.isEmpty())
        hit.Text = outside::fromLibraryText(occasion) + joiner() + outside::fromLibraryText(anniversary);
    else
        hit.Text = outside::fromLibraryText(occasion.isEmpty() ? anniversary : occasion);
    hit.Group = group;
    hit.ID = RecordNumberOf(records::shortText(rec.RecordIndex));
    hit.Day = qint8(DayOfHitText(hit.Text).value_or(kNoDay));
    return hit;
}

} // namespace viewer
