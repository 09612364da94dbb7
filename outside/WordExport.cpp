// RTF for a word processor from person and event records.
#include "outside/WordExport.h"

#include "records/Codec1251.h"
#include "records/DateTime.h"

#include <QByteArrayView>

#include <array>
#include <cstring>

namespace outside {

namespace {

// Lower-case hex digits, indexed by a nibble 0..15, from which AppendRtfText writes a byte above
// 127 as \'hh.
constexpr char kHex[] = "0123456789abcdef";

// Room for a number or a date that a field gives as text.
using Scratch = std::array<char, 32>;

// A caption and where its text lies in the record: a view into the record, or into scratch for
// numbers and dates; empty when the field is not filled in.
struct PersonField {
    const char* caption;
    // Only numbers and dates write into scratch, so the returned view must be used before the next
    // field is asked, which AppendPersonRtf does within each pass.
    QByteArrayView (*text)(const records::TPeopleRecord&, Scratch&);
};

// The stored length is capped at N, so a length that claims more than the field holds reads no
// further than its N bytes.
template <int N> QByteArrayView bytesOf(const records::ShortString<N>& s) {
    return QByteArrayView(s.text, qMin<int>(s.length, N));
}

// Zero counts as a field not filled in and gives the empty view, so the caption is skipped too; 32
// bytes hold the 20 digits of any 64-bit magnitude plus a sign.
QByteArrayView numberOf(qint64 value, Scratch& scratch) {
    if (value == 0)
        return {};
    // Written from the end of scratch backwards.
    char* end = scratch.data() + scratch.size();
    char* p = end;
    const bool negative = value < 0;
    // Unsigned negation is defined for every value, so even the smallest qint64 turns into its
    // magnitude without overflow.
    quint64 magnitude = negative ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
    while (magnitude != 0) {
        *--p = char('0' + magnitude % 10);
        magnitude /= 10;
    }
    if (negative)
        *--p = '-';
    // For -42 the loop writes '2' then '4' and the sign goes before them, giving the three bytes
    // "-42" at the end of scratch.
    return QByteArrayView(p, end - p);
}

// dd.MM.yyyy; day 0 is a date nobody filled in.
QByteArrayView dateOf(records::TDateTime value, Scratch& scratch) {
    const QDate date = records::dateOf(value);
    // Years outside 1..9999 are refused so that exactly four year digits always suffice.
    if (value == 0 || !date.isValid() || date.year() < 1 || date.year() > 9999)
        return {};
    // Day then month, each as two digits and a dot: 5 March 1985 gives "05.03." and then "1985",
    // ten bytes.
    const int parts[] = {date.day(), date.month()};
    char* out = scratch.data();
    for (int part : parts) {
        *out++ = char('0' + part / 10);
        *out++ = char('0' + part % 10);
        *out++ = '.';
    }
    const int year = date.year();
    *out++ = char('0' + year / 1000);
    *out++ = char('0' + year / 100 % 10);
    *out++ = char('0' + year / 10 % 10);
    *out++ = char('0' + year % 10);
    return QByteArrayView(scratch.data(), out - scratch.data());
}

QByteArrayView commentOf(const records::TPeopleRecord& rec, Scratch&) {
    // strnlen stops at the end of the field, so a comment with no terminating zero ends there.
    return QByteArrayView(rec.comment,
                          static_cast<qsizetype>(strnlen(rec.comment, records::kCommentCapacity)));
}

// Lambdas without captures, so each converts to the plain function pointer that PersonField holds.
#define SHORT_FIELD(field) [](const records::TPeopleRecord& r, Scratch&) { return bytesOf(r.field); }
#define NUMBER_FIELD(field) [](const records::TPeopleRecord& r, Scratch& s) { return numberOf(r.field, s); }

// The order here is the order of the lines in the document, and personCaptions builds its list in
// the same order, so one index i serves both.
const PersonField kPersonFields[] = {
    {"Фамилия", SHORT_FIELD(Surname)},
    {"Имя", SHORT_FIELD(name)},
    {"Отчество", SHORT_FIELD(Patronymic)},
    {"Ник", SHORT_FIELD(Nick)},
    {"Девичья фамилия", SHORT_FIELD(Maiden_name)},
    {"Дата рождения", [](const records::TPeopleRecord& r, Scratch& s) { return dateOf(r.Birthday, s); }},
    {"Пол", SHORT_FIELD(sex)},
    {"Страна", SHORT_FIELD(country)},
    {"Область", SHORT_FIELD(area)},
    {"Индекс", NUMBER_FIELD(index)},
    {"Город", SHORT_FIELD(city)},
    {"Улица", SHORT_FIELD(street)},
    {"Дом", NUMBER_FIELD(Number_house)},
    {"Корпус", SHORT_FIELD(Acase)},
    {"Квартира", NUMBER_FIELD(Apartment_room)},
    {"Абонентский ящик", SHORT_FIELD(User_box)},
    {"E-mail", SHORT_FIELD(E_mail)},
    {"WWW", SHORT_FIELD(www)},
    {"ICQ", NUMBER_FIELD(Icq)},
    {"Домашний телефон", SHORT_FIELD(House_Telephon)},
    {"Другой телефон", SHORT_FIELD(misc_Telephon)},
    {"Код города", SHORT_FIELD(city_code)},
    {"Мобильный", SHORT_FIELD(mibile)},
    {"Пейджер", SHORT_FIELD(pager)},
    {"Телефон пейджера", SHORT_FIELD(pager_telephon)},
    {"Супруг(а)", SHORT_FIELD(Suprug)},
    {"Дата свадьбы", [](const records::TPeopleRecord& r,
                        Scratch& s) { return r.SuprugOk ? dateOf(r.SuprugDate, s) : QByteArrayView(); }},
    {"Дети", SHORT_FIELD(childrens)},
    {"Организация", SHORT_FIELD(organization)},
    {"Страна (работа)", SHORT_FIELD(work_country)},
    {"Область (работа)", SHORT_FIELD(work_area)},
    {"Индекс (работа)", NUMBER_FIELD(work_index)},
    {"Город (работа)", SHORT_FIELD(work_city)},
    {"Улица (работа)", SHORT_FIELD(work_street)},
    {"Комната", NUMBER_FIELD(work_apartment_room)},
    {"Должность", SHORT_FIELD(post)},
    {"Отдел", SHORT_FIELD(Otdel)},
    {"Рабочий телефон", SHORT_FIELD(org_telephon)},
    {"Факс", SHORT_FIELD(fax)},
    {"Комментарий", commentOf},
};

#undef SHORT_FIELD
#undef NUMBER_FIELD

// Each field's opening, its caption in RTF form, made once.
const QList<QByteArray>& personCaptions() {
    // Built once, on first use. Each caption opens a paragraph group and a bold group and closes
    // only the bold one; AppendPersonRtf closes the paragraph after the field's text.
    static const QList<QByteArray> captions = [] {
        QList<QByteArray> list;
        for (const PersonField& field : kPersonFields) {
            QByteArray caption = "{\\pard{\\b ";
            const QByteArray bytes =
                records::toCp1251(QString::fromUtf8(field.caption) + QStringLiteral(": "));
            AppendRtfText(caption, bytes.constData(), bytes.size());
            caption += "}";
            list << caption;
        }
        return list;
    }();
    return captions;
}

QByteArray rtfOf(const QString& text) {
    QByteArray out;
    const QByteArray bytes = records::toCp1251(text);
    AppendRtfText(out, bytes.constData(), bytes.size());
    return out;
}

// The space ends the last control word, so a title's first letter is never read as part of it; \sb
// and \sa are in twips and \fs in half-points.
void appendHeading(QByteArray& out, QByteArrayView title) {
    out += "{\\pard\\sb240\\sa120\\b\\fs28 ";
    AppendRtfText(out, title.data(), title.size());
    out += "\\par}\r\n";
}

} // namespace

void AppendRtfText(QByteArray& out, const char* bytes, qsizetype length) {
    // Written through a pointer into room for the longest form ("\\line " for each byte), then
    // cut to what was written; the room grows geometrically, so a document is copied rarely.
    constexpr qsizetype kLongest = 6;
    const qsizetype start = out.size();
    const qsizetype needed = start + length * kLongest;
    if (out.capacity() < needed)
        out.reserve(qMax(needed, out.capacity() * 2));
    // With "Иван\r\n" (six bytes) 36 bytes are made room for, 22 are written (4 × 4, then 6 for
    // the one break), and the last resize cuts the rest.
    out.resize(needed);
    char* w = out.data() + start;
    for (qsizetype i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 128) {
            *w++ = '\\';
            *w++ = '\'';
            *w++ = kHex[c >> 4];
            *w++ = kHex[c & 15];
        } else if (c == '\\' || c == '{' || c == '}') {
            *w++ = '\\';
            *w++ = static_cast<char>(c);
        } else if (c >= 32 && c != 127) {
            *w++ = static_cast<char>(c);
        } else if (c == '\r' || c == '\n') {
            // CR LF, LF or CR alone: one line break.
            if (c == '\r' && i + 1 < length && bytes[i + 1] == '\n')
                ++i;
            std::memcpy(w, "\\line ", 6);
            w += 6;
        } else if (c == '\t') {
            std::memcpy(w, "\\tab ", 5);
            w += 5;
        }
        // Other control characters, DEL among them, are dropped.
    }
    out.resize(w - out.constData());
}

// \ansicpg1251 names the code page in which the \'hh bytes are read, \fcharset204 makes the font
// Cyrillic and \fs22 sets 11 points; the opening brace is the group that RtfEnd closes.
QByteArray RtfBegin() {
    return QByteArrayLiteral("{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049"
                             "{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}}\r\n"
                             "\\f0\\fs22\r\n");
}

QByteArray RtfEnd() {
    return QByteArrayLiteral("}\r\n");
}

void AppendPersonRtf(QByteArray& out, const records::TPeopleRecord& rec) {
    appendHeading(out, bytesOf(rec.nameid));
    const QList<QByteArray>& captions = personCaptions();
    Scratch scratch;
    // A field whose text comes out empty adds nothing, neither caption nor paragraph.
    for (qsizetype i = 0; i < captions.size(); ++i) {
        const QByteArrayView text = kPersonFields[i].text(rec, scratch);
        if (text.isEmpty())
            continue;
        out += captions[i];
        AppendRtfText(out, text.data(), text.size());
        out += "\\par}\r\n";
    }
}

void AppendEventRtf(QByteArray& out, const records::TPeopleRecord& rec) {
    appendHeading(out, bytesOf(rec.nameid));
    Scratch scratch;
    const QByteArrayView date = dateOf(rec.Birthday, scratch);
    if (!date.isEmpty()) {
        // Built once; the date is added without escaping, since dateOf writes only digits and
        // dots.
        static const QByteArray caption = "{\\pard{\\b " + rtfOf(QStringLiteral("Дата: ")) + "}";
        out += caption;
        out += date;
        out += "\\par}\r\n";
    }
}

namespace {

void appendRecordRtf(QByteArray& out, const records::TPeopleRecord& rec, WordExportKind kind) {
    // Any kind other than Persons is written as an event.
    if (kind == WordExportKind::Persons)
        AppendPersonRtf(out, rec);
    else
        AppendEventRtf(out, rec);
}

} // namespace

// The record is written whatever its RecordKind; only GroupRtf filters by kind.
QByteArray RecordRtf(const records::TPeopleRecord& rec, WordExportKind kind) {
    QByteArray out = RtfBegin();
    appendRecordRtf(out, rec, kind);
    out += RtfEnd();
    return out;
}

QByteArray GroupRtf(const records::TPeoples& peoples, WordExportKind kind) {
    QByteArray out = RtfBegin();
    const records::TRecordKind wanted =
        kind == WordExportKind::Persons ? records::rkPerson : records::rkEvent;
    records::TPeopleRecord rec;
    const int count = peoples.Count();
    // A guess at the size of the document; AppendRtfText grows the buffer further when a record
    // needs more.
    out.reserve(count * 512);
    for (int i = 0; i < count; ++i) {
        // A record that Get fails to read, or one of the other kind, is skipped; rec is reused for
        // every index.
        if (peoples.Get(i, rec) && rec.RecordKind == wanted)
            appendRecordRtf(out, rec, kind);
    }
    out += RtfEnd();
    return out;
}

} // namespace outside
