// RTF for a word processor from person and event records.
#include "outside/WordExport.h"

#include "records/Codec1251.h"
#include "records/DateTime.h"

#include <cstring>

namespace outside {

namespace {

constexpr char kHex[] = "0123456789abcdef";

// A caption, already in Windows-1251 RTF form, and where its text lies in the record.
struct PersonField {
    const char* caption;
    QByteArray (*text)(const records::TPeopleRecord&);
};

template <int N> QByteArray bytesOf(const records::ShortString<N>& s) {
    return QByteArray(s.text, qMin<int>(s.length, N));
}

QByteArray numberOf(qint64 value) {
    return value == 0 ? QByteArray() : QByteArray::number(value);
}

QByteArray dateOf(records::TDateTime value) {
    const QDate date = records::dateOf(value);
    // Day 0 is a date nobody filled in.
    if (value == 0 || !date.isValid())
        return {};
    return date.toString(QStringLiteral("dd.MM.yyyy")).toLatin1();
}

QByteArray commentOf(const records::TPeopleRecord& rec) {
    return QByteArray(rec.comment, static_cast<qsizetype>(strnlen(rec.comment, records::kCommentCapacity)));
}

#define SHORT_FIELD(field) [](const records::TPeopleRecord& r) { return bytesOf(r.field); }

const PersonField kPersonFields[] = {
    {"Фамилия", SHORT_FIELD(Surname)},
    {"Имя", SHORT_FIELD(name)},
    {"Отчество", SHORT_FIELD(Patronymic)},
    {"Ник", SHORT_FIELD(Nick)},
    {"Девичья фамилия", SHORT_FIELD(Maiden_name)},
    {"Дата рождения", [](const records::TPeopleRecord& r) { return dateOf(r.Birthday); }},
    {"Пол", SHORT_FIELD(sex)},
    {"Страна", SHORT_FIELD(country)},
    {"Область", SHORT_FIELD(area)},
    {"Индекс", [](const records::TPeopleRecord& r) { return numberOf(r.index); }},
    {"Город", SHORT_FIELD(city)},
    {"Улица", SHORT_FIELD(street)},
    {"Дом", [](const records::TPeopleRecord& r) { return numberOf(r.Number_house); }},
    {"Корпус", SHORT_FIELD(Acase)},
    {"Квартира", [](const records::TPeopleRecord& r) { return numberOf(r.Apartment_room); }},
    {"Абонентский ящик", SHORT_FIELD(User_box)},
    {"E-mail", SHORT_FIELD(E_mail)},
    {"WWW", SHORT_FIELD(www)},
    {"ICQ", [](const records::TPeopleRecord& r) { return numberOf(r.Icq); }},
    {"Домашний телефон", SHORT_FIELD(House_Telephon)},
    {"Другой телефон", SHORT_FIELD(misc_Telephon)},
    {"Код города", SHORT_FIELD(city_code)},
    {"Мобильный", SHORT_FIELD(mibile)},
    {"Пейджер", SHORT_FIELD(pager)},
    {"Телефон пейджера", SHORT_FIELD(pager_telephon)},
    {"Супруг(а)", SHORT_FIELD(Suprug)},
    {"Дата свадьбы",
     [](const records::TPeopleRecord& r) { return r.SuprugOk ? dateOf(r.SuprugDate) : QByteArray(); }},
    {"Дети", SHORT_FIELD(childrens)},
    {"Организация", SHORT_FIELD(organization)},
    {"Страна (работа)", SHORT_FIELD(work_country)},
    {"Область (работа)", SHORT_FIELD(work_area)},
    {"Индекс (работа)", [](const records::TPeopleRecord& r) { return numberOf(r.work_index); }},
    {"Город (работа)", SHORT_FIELD(work_city)},
    {"Улица (работа)", SHORT_FIELD(work_street)},
    {"Комната", [](const records::TPeopleRecord& r) { return numberOf(r.work_apartment_room); }},
    {"Должность", SHORT_FIELD(post)},
    {"Отдел", SHORT_FIELD(Otdel)},
    {"Рабочий телефон", SHORT_FIELD(org_telephon)},
    {"Факс", SHORT_FIELD(fax)},
    {"Комментарий", commentOf},
};

#undef SHORT_FIELD

// The captions in RTF form, made once.
const QList<QByteArray>& personCaptions() {
    static const QList<QByteArray> captions = [] {
        QList<QByteArray> list;
        for (const PersonField& field : kPersonFields) {
            QByteArray caption;
            const QByteArray bytes =
                records::toCp1251(QString::fromUtf8(field.caption) + QStringLiteral(": "));
            AppendRtfText(caption, bytes.constData(), bytes.size());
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

void appendHeading(QByteArray& out, const QByteArray& title) {
    out += "{\\pard\\sb240\\sa120\\b\\fs28 ";
    AppendRtfText(out, title.constData(), title.size());
    out += "\\par}\r\n";
}

} // namespace

void AppendRtfText(QByteArray& out, const char* bytes, qsizetype length) {
    for (qsizetype i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 128) {
            const char escaped[4] = {'\\', '\'', kHex[c >> 4], kHex[c & 15]};
            out.append(escaped, 4);
        } else if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\r' || c == '\n') {
            // CR LF, LF or CR alone: one line break.
            if (c == '\r' && i + 1 < length && bytes[i + 1] == '\n')
                ++i;
            out += "\\line ";
        } else if (c == '\t') {
            out += "\\tab ";
        } else if (c >= 32) {
            out += static_cast<char>(c);
        }
    }
}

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
    for (qsizetype i = 0; i < captions.size(); ++i) {
        const QByteArray text = kPersonFields[i].text(rec);
        if (text.isEmpty())
            continue;
        out += "{\\pard{\\b ";
        out += captions[i];
        out += "}";
        AppendRtfText(out, text.constData(), text.size());
        out += "\\par}\r\n";
    }
}

void AppendEventRtf(QByteArray& out, const records::TPeopleRecord& rec) {
    appendHeading(out, bytesOf(rec.nameid));
    const QByteArray date = dateOf(rec.Birthday);
    if (!date.isEmpty()) {
        static const QByteArray caption = rtfOf(QStringLiteral("Дата: "));
        out += "{\\pard{\\b ";
        out += caption;
        out += "}";
        out += date;
        out += "\\par}\r\n";
    }
}

QByteArray RecordRtf(const records::TPeopleRecord& rec, WordExportKind kind) {
    QByteArray out = RtfBegin();
    if (kind == WordExportKind::Persons)
        AppendPersonRtf(out, rec);
    else
        AppendEventRtf(out, rec);
    out += RtfEnd();
    return out;
}

QByteArray GroupRtf(const records::TPeoples& peoples, WordExportKind kind) {
    QByteArray out = RtfBegin();
    const records::TRecordKind wanted =
        kind == WordExportKind::Persons ? records::rkPerson : records::rkEvent;
    records::TPeopleRecord rec;
    const int count = peoples.Count();
    out.reserve(count * 512);
    for (int i = 0; i < count; ++i) {
        if (!peoples.Get(i, rec) || rec.RecordKind != wanted)
            continue;
        if (kind == WordExportKind::Persons)
            AppendPersonRtf(out, rec);
        else
            AppendEventRtf(out, rec);
    }
    out += RtfEnd();
    return out;
}

} // namespace outside
