// Comparison of display names through an ICU collator on the root order.
#include "records/NameCollation.h"

#include <unicode/ucol.h>

#include <cstring>
#include <memory>

namespace records {

namespace {

struct CollatorClose {
    void operator()(UCollator* collator) const { ucol_close(collator); }
};

UCollator* collator() {
    thread_local const std::unique_ptr<UCollator, CollatorClose> root = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<UCollator, CollatorClose> made(ucol_open("", &status));
        // Secondary strength: accents (Ё against Е) count, letter case does not.
        if (made)
            ucol_setStrength(made.get(), UCOL_SECONDARY);
        return made;
    }();
    return root.get();
}

bool isTieMark(QChar c) {
    return c == QLatin1Char('-') || c == QLatin1Char('\'');
}

bool hasTieMarks(const QString& s) {
    for (const QChar c : s)
        if (isTieMark(c))
            return true;
    return false;
}

QString withoutTieMarks(const QString& s) {
    QString kept;
    kept.reserve(s.size());
    for (const QChar c : s)
        if (!isTieMark(c))
            kept += c;
    return kept;
}

const UChar* chars(const QString& s) {
    return reinterpret_cast<const UChar*>(s.utf16());
}

int compareWhole(const QString& a, const QString& b) {
    UCollator* c = collator();
    if (!c)
        return a.compare(b, Qt::CaseInsensitive);
    return int(ucol_strcoll(c, chars(a), int32_t(a.size()), chars(b), int32_t(b.size())));
}

// ICU's sort key, its closing zero byte included: no byte before it is zero, so keys joined
// one after the other still compare part by part.
void appendKey(const QString& s, QByteArray* key) {
    UCollator* c = collator();
    const qsizetype start = key->size();
    if (!c) {
        *key += s.toCaseFolded().toUtf8() + '\0';
        return;
    }
    int32_t room = int32_t(s.size()) * 4 + 16;
    for (;;) {
        key->resize(start + room);
        const int32_t needed = ucol_getSortKey(c, chars(s), int32_t(s.size()),
                                               reinterpret_cast<uint8_t*>(key->data() + start), room);
        if (needed <= room) {
            key->resize(start + needed);
            return;
        }
        room = needed;
    }
}

} // namespace

int NameCollation::compare(const QString& a, const QString& b) {
    if (!hasTieMarks(a) && !hasTieMarks(b))
        return compareWhole(a, b);
    const int withoutMarks = compareWhole(withoutTieMarks(a), withoutTieMarks(b));
    return withoutMarks != 0 ? withoutMarks : compareWhole(a, b);
}

NameSortKey NameCollation::sortKey(const QString& name) {
    QByteArray key;
    appendSortKey(name, &key);
    return NameSortKey(std::move(key));
}

void NameCollation::appendSortKey(const QString& name, QByteArray* keys) {
    // The key without the marks, then the whole name's key for the ties.
    if (!hasTieMarks(name)) {
        const qsizetype start = keys->size();
        appendKey(name, keys);
        const qsizetype length = keys->size() - start;
        keys->resize(start + 2 * length);
        std::memcpy(keys->data() + start + length, keys->constData() + start, std::size_t(length));
    } else {
        appendKey(withoutTieMarks(name), keys);
        appendKey(name, keys);
    }
}

} // namespace records
