// The person search's tests of one record against the criteria, as a table.
#include "organiser/search/RecordLookup.h"
#include "organiser/search/RecordMatcher.h"
#include "records/DateTime.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace organiser::search;
using records::TPeopleRecord;

namespace {

// Walks SearchFields() in order and returns the position whose control name equals the given one,
// compared as QString. An unknown name adds a non-fatal failure naming the control, and the
// function then returns 0, so the caller still gets an index inside the table.
std::size_t fieldIndex(const char* control) {
    const auto& fields = SearchFields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (QString::fromLatin1(fields[i].control) == QString::fromLatin1(control))
            return i;
    ADD_FAILURE() << control;
    return 0;
}

// One fixed day is used for the default criteria dates (see the loop) and for record dates meant
// to equal them. A record dated kToday therefore matches a full-date criterion without any clock.
const QDate kToday(2026, 6, 15);

// One row of the table. The first field labels failures. The two functions adjust default criteria
// and an empty record. The last two are the expected MatchResult fields.
struct MatchCase {
    const char* what;
    std::function<void(SearchCriteria&)> criteria;
    std::function<void(TPeopleRecord&)> record;
    // The hit alone can be true while count stays 0. This happens when only date parts agree, as
    // the "parts" rows show.
    bool hit;
    // The number of matched fields. In "several fields add up" it is 4: surname, city and NameId,
    // plus the birth date equal to the default kToday criterion.
    int count;
};

// Criteria texts are indexed in SearchFields() order, so the control name is turned into that
// index. The text goes in as UTF-8.
void set(SearchCriteria& c, const char* control, const char* text) {
    c.texts[fieldIndex(control)] = QString::fromUtf8(text);
}

} // namespace

TEST(SearchMatch, OneRecordAgainstTheCriteria) {
    using records::setShortText;
    const std::vector<MatchCase> cases = {
        {"case ignored", [](SearchCriteria& c) { set(c, "name", "иван"); },
         [](TPeopleRecord& r) { setShortText(r.name, QStringLiteral("ИВАН")); }, true, 1},
        {"Ё and Latin letters too",
         [](SearchCriteria& c) {
             set(c, "Surname", "ёлкин");
             set(c, "E_mail", "Ivan@Mail.RU");
         },
         [](TPeopleRecord& r) {
             // The criterion has small letters including ё, and the record has capitals. The
             // e-mail compares mixed-case Latin. Both fields match, giving count 2.
             setShortText(r.Surname, QStringLiteral("ЁЛКИН"));
             setShortText(r.E_mail, QStringLiteral("ivan@mail.ru"));
         },
         true, 2},
        {"a beginning is not a match", [](SearchCriteria& c) { set(c, "name", "Ив"); },
         [](TPeopleRecord& r) { setShortText(r.name, QStringLiteral("Иван")); }, false, 0},
        {"a longer text is not a match", [](SearchCriteria& c) { set(c, "name", "Иван"); },
         [](TPeopleRecord& r) { setShortText(r.name, QStringLiteral("Иванушка")); }, false, 0},
        {"a trailing blank counts", [](SearchCriteria& c) { set(c, "city", "Тверь "); },
         [](TPeopleRecord& r) { setShortText(r.city, QStringLiteral("Тверь")); }, false, 0},
        {"empty never matches empty", [](SearchCriteria&) {}, [](TPeopleRecord&) {}, false, 0},
        {"\"0\" never matches \"0\"", [](SearchCriteria& c) { set(c, "Acase", "0"); },
         [](TPeopleRecord& r) { setShortText(r.Acase, QStringLiteral("0")); }, false, 0},
        {"integer 0 never matches",
         [](SearchCriteria& c) {
             set(c, "Icq", "0");
             set(c, "index", "0");
         },
         [](TPeopleRecord&) {}, false, 0},
        {"integers by their decimal text",
         [](SearchCriteria& c) {
             set(c, "Icq", "123456");
             set(c, "index", "-17");
             set(c, "Number_house", "12");
             set(c, "Apartment_room", "65535");
             set(c, "work_apartment_room", "7");
             set(c, "work_index", "101000");
         },
         [](TPeopleRecord& r) {
             // Each integer field is expected to match through its decimal text. The criterion
             // "-17" equals index -17, and so on for all six fields, one count each.
             r.Icq = 123456;
             r.index = -17;
             r.Number_house = 12;
             r.Apartment_room = 65535;
             r.work_apartment_room = 7;
             r.work_index = 101000;
         },
         true, 6},
        {"leading zeros are another text",
         [](SearchCriteria& c) {
             set(c, "Icq", "0123");
             set(c, "Number_house", "+5");
         },
         [](TPeopleRecord& r) {
             // 123 prints as "123", not "0123", and 5 prints as "5", not "+5". The comparison is
             // by text, not by numeric value, so neither field matches.
             r.Icq = 123;
             r.Number_house = 5;
         },
         false, 0},
        {"post counts once", [](SearchCriteria& c) { set(c, "post", "директор"); },
         [](TPeopleRecord& r) { setShortText(r.post, QStringLiteral("Директор")); }, true, 1},
        {"a damaged length reads as cut to the capacity", [](SearchCriteria& c) { set(c, "Acase", "АБВ"); },
         [](TPeopleRecord& r) {
             // The stored length claims 200 characters, more than the field holds. The matcher is
             // expected to read no further than the capacity, and the three bytes written here are
             // then expected to equal the criterion.
             r.Acase.length = 200;
             std::memcpy(r.Acase.text, "\xC0\xC1\xC2", 3);
         },
         true, 1},
        {"full birth date counts 1", [](SearchCriteria&) {},
         [](TPeopleRecord& r) { r.Birthday = records::toTDateTime(QDateTime(kToday, QTime(18, 30))); }, true,
         1},
        {"birth date parts hit with 0", [](SearchCriteria& c) { c.fullDate = false; },
         [](TPeopleRecord& r) { r.Birthday = records::toTDateTime(QDate(1980, 6, 2)); }, true, 0},
        {"parts: another year and month", [](SearchCriteria& c) { c.fullDate = false; },
         [](TPeopleRecord& r) { r.Birthday = records::toTDateTime(QDate(1980, 7, 15)); }, false, 0},
        {"parts: the day when ticked",
         [](SearchCriteria& c) {
             // With full dates off, the cases rely on year and month being compared by default and
             // the day not. Here year and month both differ from kToday, and only ticking the day
             // brings the hit.
             c.fullDate = false;
             c.byDay = true;
         },
         [](TPeopleRecord& r) { r.Birthday = records::toTDateTime(QDate(1980, 7, 15)); }, true, 0},
        {"parts: none ticked",
         [](SearchCriteria& c) {
             // With every part unticked, even a record dated exactly kToday does not match. There
             // is no part left to compare.
             c.fullDate = false;
             c.byYear = c.byMonth = false;
         },
         [](TPeopleRecord& r) { r.Birthday = records::toTDateTime(kToday); }, false, 0},
        {"a zero birth date is 30.12.1899", [](SearchCriteria& c) { c.birthday = QDate(1899, 12, 30); },
         [](TPeopleRecord&) {}, true, 1},
        {"before 1900 with a time of day: the day, not the floor",
         [](SearchCriteria& c) { c.birthday = QDate(1850, 3, 1); },
         [](TPeopleRecord& r) {
             // A moment before 30.12.1899 becomes a negative number whose fraction is the time of
             // day. Rounding it down would fall on the previous day. The match is expected on 1
             // March itself.
             r.Birthday = records::toTDateTime(QDateTime(QDate(1850, 3, 1), QTime(6, 0)));
         },
         true, 1},
        {"wedding date only for the married", [](SearchCriteria&) {},
         [](TPeopleRecord& r) { r.SuprugDate = records::toTDateTime(kToday); }, false, 0},
        {"wedding date of the married", [](SearchCriteria&) {},
         [](TPeopleRecord& r) {
             // The wedding date counts only with SuprugOk set. The row above has the same date
             // without the flag and misses.
             r.SuprugOk = 1;
             r.SuprugDate = records::toTDateTime(kToday);
         },
         true, 1},
        {"wedding date parts",
         [](SearchCriteria& c) {
             // The criteria birth date is moved off the record's zero birth date. The hit then
             // comes from the wedding date alone: June in 1999-06-03 equals June in kToday, and a
             // part match adds nothing to the count.
             c.fullDate = false;
             c.birthday = QDate(2000, 1, 1);
         },
         [](TPeopleRecord& r) {
             r.SuprugOk = 1;
             r.SuprugDate = records::toTDateTime(QDate(1999, 6, 3));
         },
         true, 0},
        {"several fields add up",
         [](SearchCriteria& c) {
             set(c, "Surname", "Орлов");
             set(c, "city", "Псков");
             set(c, "NameId", "Орлов И.");
         },
         [](TPeopleRecord& r) {
             // NameId is checked like the other text fields. The record's Birthday set to kToday
             // adds the fourth count through the default criteria.
             setShortText(r.Surname, QStringLiteral("Орлов"));
             setShortText(r.city, QStringLiteral("Псков"));
             setShortText(r.nameid, QStringLiteral("Орлов И."));
             r.Birthday = records::toTDateTime(kToday);
         },
         true, 4},
        {"one field of many is a hit",
         [](SearchCriteria& c) {
             set(c, "Surname", "Орлов");
             set(c, "city", "Псков");
         },
         [](TPeopleRecord& r) { setShortText(r.city, QStringLiteral("ПСКОВ")); }, true, 1},
        {"the sex takes no part", [](SearchCriteria&) {},
         [](TPeopleRecord& r) { setShortText(r.sex, QStringLiteral("Мужской")); }, false, 0},
    };
    // Every case starts from fresh criteria with both dates at kToday and an empty record. No case
    // sees another case's changes.
    for (const MatchCase& c : cases) {
        SearchCriteria criteria;
        criteria.birthday = kToday;
        criteria.weddingDate = kToday;
        c.criteria(criteria);
        // An empty record's zero birth date reads as 30.12.1899, as one row shows. So by default
        // only the cases that set a date match on it.
        TPeopleRecord rec = records::emptyRecord();
        c.record(rec);
        // The failure messages carry the case's label, because all cases run inside this single
        // test.
        const MatchResult result = RecordMatcher(criteria).MatchRecord(rec);
        EXPECT_EQ(result.hit, c.hit) << c.what;
        EXPECT_EQ(result.count, c.count) << c.what;
    }
}

TEST(SearchMatch, FieldEqualsAndDateParts) {
    // FieldEquals returns 0 for a match and -1 otherwise. It ignores case but rejects a mere
    // beginning, and it rejects an empty or "0" text even against the same text.
    EXPECT_EQ(FieldEquals(QStringLiteral("Москва"), QStringLiteral("МОСКВА")), 0);
    EXPECT_EQ(FieldEquals(QStringLiteral("Москва"), QStringLiteral("Моск")), -1);
    EXPECT_EQ(FieldEquals(QString(), QString()), -1);
    EXPECT_EQ(FieldEquals(QStringLiteral("0"), QStringLiteral("0")), -1);
    // The third flag is the day, as this check and the next two show. With the first two ticked,
    // equal months (5 and 5) give 0 although year and day differ.
    EXPECT_EQ(DatePartsMatch(QDate(2000, 5, 6), QDate(1990, 5, 7), true, true, false), 0);
    // Only the day agrees here, and it is not ticked, so the result is -1.
    EXPECT_EQ(DatePartsMatch(QDate(2000, 5, 6), QDate(1990, 4, 6), true, true, false), -1);
    EXPECT_EQ(DatePartsMatch(QDate(2000, 5, 6), QDate(1990, 4, 6), false, false, true), 0);
    // With no part ticked, identical dates still give -1.
    EXPECT_EQ(DatePartsMatch(QDate(2000, 5, 6), QDate(2000, 5, 6), false, false, false), -1);
    // Every small letter of Windows-1251 has its capital.
    EXPECT_EQ(UpperCp1251(0xE0), 0xC0); // а
    EXPECT_EQ(UpperCp1251(0xFF), 0xDF); // я
    EXPECT_EQ(UpperCp1251(0xB8), 0xA8); // ё
    EXPECT_EQ(UpperCp1251('z'), 'Z');
    EXPECT_EQ(UpperCp1251('7'), '7');
}

TEST(SearchMatch, ListedRecordsAreFoundAgainByNumberAndName) {
    // Builds a TPeoples through Add from (name, number) pairs. The result is returned as a
    // unique_ptr that each call site owns.
    const auto group = [](const QList<std::pair<const char*, const char*>>& recs) {
        auto peoples = std::make_unique<records::TPeoples>();
        for (const auto& [name, number] : recs) {
            TPeopleRecord rec = records::emptyRecord();
            records::setShortText(rec.nameid, QString::fromUtf8(name));
            records::setShortText(rec.RecordIndex, QString::fromUtf8(number));
            peoples->Add(rec);
        }
        return peoples;
    };
    // Positions are list positions: "Анна" < "Борис" < "Вера".
    const auto three = group({{"Анна", "1"}, {"Борис", "2"}, {"Вера", "3"}});
    // The remembered position still holds number "2" and name "Борис", so that position is
    // returned.
    EXPECT_EQ(FindSearchRecord(*three, 1, "2", "Борис"), 1);
    // Position 0 now holds another record. The lookup falls back to finding number "3" with name
    // "Вера" elsewhere and returns its current position, 2.
    EXPECT_EQ(FindSearchRecord(*three, 0, "3", "Вера"), 2);      // moved since the search
    EXPECT_EQ(FindSearchRecord(*three, 9, "3", "Вера"), 2);      // position out of range
    // The number is found but the name differs, so the record counts as gone and -1 is returned.
    EXPECT_EQ(FindSearchRecord(*three, 2, "3", "Вероника"), -1); // renamed
    // The remembered position has the right name but another number, and no record has number "4",
    // so -1 is returned.
    EXPECT_EQ(FindSearchRecord(*three, 1, "4", "Борис"), -1);    // another record now

    // Found-records rows: the number, then the name among those sharing it, then the last.
    const auto shared = group({{"Анна", "7"}, {"Борис", "7"}, {"Вера", "8"}, {"Вера", "7"}});
    // Number "8" belongs to one record only. That record is taken even though the name matches
    // nothing.
    EXPECT_EQ(FindFoundRecord(*shared, "8", "Кто-то"), 2);
    EXPECT_EQ(FindFoundRecord(*shared, "7", "Анна"), 0);
    EXPECT_EQ(FindFoundRecord(*shared, "7", "Вера"), 3);
    // No record with number "7" is named "Кто-то", so the last "7", at position 3, is returned.
    EXPECT_EQ(FindFoundRecord(*shared, "7", "Кто-то"), 3);
    // An unknown number gives -1 whatever the name.
    EXPECT_EQ(FindFoundRecord(*shared, "9", "Анна"), -1);
    const auto twins = group({{"Анна", "7"}, {"Анна", "7"}});
    // Two identical rows resolve to the later one, position 1.
    EXPECT_EQ(FindFoundRecord(*twins, "7", "Анна"), 1);
}
