// The RTF that the word-processor export writes.
#include "outside/WordExport.h"
#include "records/Codec1251.h"
#include "records/DateTime.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace outside;

namespace {

// Only the kind and nameid are set on an otherwise empty record, so each test decides which fields
// are filled.
records::TPeopleRecord record(records::TRecordKind kind, const QString& nameid) {
    records::TPeopleRecord rec = records::emptyRecord();
    rec.RecordKind = kind;
    records::setShortText(rec.nameid, nameid);
    return rec;
}

// AppendRtfText appends the escaped form of the given bytes to out; wrapping it yields exactly
// what the export writes for one field.
QByteArray rtfText(const QByteArray& bytes) {
    QByteArray out;
    AppendRtfText(out, bytes.constData(), bytes.size());
    return out;
}

TEST(WordExport, TextIsEscapedSoARecordAddsNoControlWords) {
    struct Case {
        QByteArray in;
        QByteArray out;
    };
    // Backslash and braces get a backslash in front, and each of CRLF, LF and CR becomes one
    // \line. A tab becomes \tab, other control bytes and 0x7f are dropped, and bytes above 127
    // become \'xx escapes.
    const Case cases[] = {
        {"plain", "plain"},
        {"a\\par b", "a\\\\par b"},
        {"{\\b x}", "\\{\\\\b x\\}"},
        {"one\r\ntwo\nthree\rfour", "one\\line two\\line three\\line four"},
        {"tab\there", "tab\\tab here"},
        {QByteArray("bell\x07\x1b", 6), "bell"},
        {QByteArray("de\x7fl\x7f", 5), "del"},
        {records::toCp1251(QStringLiteral("Ёж")), "\\'a8\\'e6"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rtfText(c.in), c.out) << c.in.toStdString();
}

TEST(WordExport, DocumentDeclaresWindows1251AndACyrillicFont) {
    const QByteArray doc =
        RecordRtf(record(records::rkPerson, QStringLiteral("Иванов")), WordExportKind::Persons);
    // ansicpg1251 tells the reader how to map the \'xx escapes, and fcharset204 selects a Cyrillic
    // font charset.
    EXPECT_TRUE(doc.startsWith("{\\rtf1\\ansi\\ansicpg1251"));
    EXPECT_TRUE(doc.contains("\\fcharset204"));
    EXPECT_TRUE(doc.trimmed().endsWith('}'));
    // Every byte must be below 128: all Cyrillic text reaches the file only as escapes.
    for (char c : doc)
        EXPECT_LT(static_cast<unsigned char>(c), 128);
}

TEST(WordExport, PersonShowsOnlyItsFilledFieldsUnderCaptions) {
    records::TPeopleRecord rec = record(records::rkPerson, QStringLiteral("Пётр"));
    records::setShortText(rec.Surname, QStringLiteral("Петров"));
    records::setShortText(rec.E_mail, QStringLiteral("p@example.org"));
    rec.Birthday = records::toTDateTime(QDate(1980, 5, 4));
    const QByteArray doc = RecordRtf(rec, WordExportKind::Persons);
    const auto rtf = [](const char* utf8) { return rtfText(records::toCp1251(QString::fromUtf8(utf8))); };
    // The caption ends with the "}" that closes its own group, and the value follows straight
    // after it.
    EXPECT_TRUE(doc.contains(rtf("Фамилия: ") + "}" + rtf("Петров")));
    // Dates print as dd.MM.yyyy with leading zeros: 4 May 1980 gives 04.05.1980.
    EXPECT_TRUE(doc.contains(rtf("Дата рождения: ") + "}04.05.1980"));
    EXPECT_TRUE(doc.contains("p@example.org"));
    // Captions of empty fields, here the patronymic and the index, are left out entirely.
    EXPECT_FALSE(doc.contains(rtf("Отчество: ")));
    EXPECT_FALSE(doc.contains(rtf("Индекс: ")));
}

TEST(WordExport, GroupTakesOneKindInListOrder) {
    records::TPeoples group;
    records::TPeopleRecord birthday = record(records::rkEvent, QStringLiteral("Годовщина"));
    birthday.Birthday = records::toTDateTime(QDate(2001, 9, 1));
    group.Add(record(records::rkPerson, QStringLiteral("Яков {шеф}")));
    group.Add(birthday);
    group.Add(record(records::rkPerson, QStringLiteral("Анна")));
    group.Add(record(records::rkPhone, QStringLiteral("Борис")));
    const auto rtf = [](const QString& text) { return rtfText(records::toCp1251(text)); };

    const QByteArray persons = GroupRtf(group, WordExportKind::Persons);
    const qsizetype anna = persons.indexOf(rtf(QStringLiteral("Анна")));
    // The braces in the name appear escaped, so names pass through AppendRtfText like any other
    // text.
    const qsizetype yakov =
        persons.indexOf(rtf(QStringLiteral("Яков ")) + "\\{" + rtf(QStringLiteral("шеф")) + "\\}");
    ASSERT_GE(anna, 0);
    ASSERT_GE(yakov, 0);
    // The expected order is taken from group.List() rather than from the order of Add calls: the
    // output follows that list.
    const bool annaFirstInList =
        group.List().indexOf(QStringLiteral("Анна")) < group.List().indexOf(QStringLiteral("Яков {шеф}"));
    EXPECT_EQ(anna < yakov, annaFirstInList);
    // Persons takes only rkPerson records; the event and the phone record must be absent.
    EXPECT_FALSE(persons.contains(rtf(QStringLiteral("Годовщина"))));
    EXPECT_FALSE(persons.contains(rtf(QStringLiteral("Борис"))));

    // Events takes only the rkEvent record and prints its date in dd.MM.yyyy form.
    const QByteArray events = GroupRtf(group, WordExportKind::Events);
    EXPECT_TRUE(events.contains(rtf(QStringLiteral("Годовщина"))));
    EXPECT_TRUE(events.contains("01.09.2001"));
    EXPECT_FALSE(events.contains(rtf(QStringLiteral("Анна"))));
}

} // namespace
