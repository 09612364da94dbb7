// The person search's tests.
#include "organiser/search/RecordMatcher.h"

#include "records/Codec1251.h"
#include "records/DateTime.h"

#include <cstring>

namespace organiser::search {

namespace {

using records::TPeopleRecord;

// Text fields carry their offset in the record and the capacity their type declares. Numbers and
// dates carry capacity 0, which only text tests read.
#define TEXT_FIELD(control, field)                                                                           \
    SearchField {                                                                                            \
        control, FieldType::Text, offsetof(TPeopleRecord, field), decltype(TPeopleRecord::field)::capacity   \
    }
#define NUMBER_FIELD(control, field, type)                                                                   \
    SearchField {                                                                                            \
        control, type, offsetof(TPeopleRecord, field), 0                                                     \
    }

// Position i here is paired with criteria.texts[i] by the RecordMatcher constructor and sets the
// order the tests run in. An entry moved or added must therefore move with the dialog's texts too.
const std::array<SearchField, kSearchFieldCount> kFields = {{
    TEXT_FIELD("NameId", nameid),
    TEXT_FIELD("Otdel", Otdel),
    TEXT_FIELD("post", post),
    TEXT_FIELD("work_country", work_country),
    TEXT_FIELD("work_area", work_area),
    NUMBER_FIELD("work_index", work_index, FieldType::Int32),
    TEXT_FIELD("work_city", work_city),
    TEXT_FIELD("work_street", work_street),
    NUMBER_FIELD("work_apartment_room", work_apartment_room, FieldType::UInt16),
    TEXT_FIELD("org_telephon", org_telephon),
    TEXT_FIELD("fax", fax),
    TEXT_FIELD("organization", organization),
    TEXT_FIELD("Suprug", Suprug),
    NUMBER_FIELD("SuprugDate", SuprugDate, FieldType::WeddingDate),
    TEXT_FIELD("name", name),
    TEXT_FIELD("Surname", Surname),
    TEXT_FIELD("Patronymic", Patronymic),
    TEXT_FIELD("Nick", Nick),
    TEXT_FIELD("Maiden_name", Maiden_name),
    TEXT_FIELD("Coherent_phrase", Coherent_phrase),
    NUMBER_FIELD("Birthday", Birthday, FieldType::BirthDate),
    TEXT_FIELD("country", country),
    TEXT_FIELD("area", area),
    NUMBER_FIELD("index", index, FieldType::Int32),
    TEXT_FIELD("city", city),
    TEXT_FIELD("street", street),
    NUMBER_FIELD("Number_house", Number_house, FieldType::UInt16),
    TEXT_FIELD("Acase", Acase),
    NUMBER_FIELD("Apartment_room", Apartment_room, FieldType::UInt16),
    TEXT_FIELD("User_box", User_box),
    TEXT_FIELD("E_mail", E_mail),
    TEXT_FIELD("www", www),
    NUMBER_FIELD("Icq", Icq, FieldType::Int32),
    TEXT_FIELD("House_Telephon", House_Telephon),
    TEXT_FIELD("misc_Telephon", misc_Telephon),
    TEXT_FIELD("city_code", city_code),
    TEXT_FIELD("mibile", mibile),
    TEXT_FIELD("pager", pager),
    TEXT_FIELD("pager_telephon", pager_telephon),
}};

#undef TEXT_FIELD
#undef NUMBER_FIELD

// One entry per byte value, filled once in the constructor, maps every Windows-1251 byte to its
// upper-case byte.
struct UpperTable {
    unsigned char bytes[256];
    UpperTable() {
        // Each byte through the one codec and Qt's case rules, so the table agrees with the
        // letters the user types; a letter whose upper case Windows-1251 cannot hold stays.
        for (int b = 0; b < 256; ++b) {
            const char c = char(b);
            const QString upper = records::fromCp1251(&c, 1).toUpper();
            const QByteArray back = records::toCp1251(upper);
            // The upper-case byte is taken only when the upper text converts to exactly one byte
            // that decodes back to the same text. An upper case that needs two letters, or that
            // has no Windows-1251 byte, leaves the byte as it was.
            bytes[b] = back.size() == 1 && records::fromCp1251(back) == upper
                           ? static_cast<unsigned char>(back[0])
                           : static_cast<unsigned char>(b);
        }
    }
};

// As a function-local static, the table is built on first use and only once, even when several
// threads reach it first together.
const UpperTable& upperTable() {
    static const UpperTable table;
    return table;
}

// The text is converted to Windows-1251 and then upper-cased byte by byte through the same table
// the record's bytes pass through. Criterion and field are thus compared in one alphabet.
QByteArray upperBytes(const QString& text) {
    QByteArray bytes = records::toCp1251(text);
    const UpperTable& table = upperTable();
    for (char& c : bytes)
        c = char(table.bytes[static_cast<unsigned char>(c)]);
    return bytes;
}

// A criterion that never matches: empty, or exactly "0".
bool isBlank(const QString& text) {
    return text.isEmpty() || text == QLatin1String("0");
}

// memcpy reads the value at any offset without the address having to be aligned for T.
template <typename T> T readField(const TPeopleRecord& rec, std::size_t offset) {
    T value;
    std::memcpy(&value, reinterpret_cast<const char*>(&rec) + offset, sizeof value);
    return value;
}

} // namespace

const std::array<SearchField, kSearchFieldCount>& SearchFields() {
    return kFields;
}

unsigned char UpperCp1251(unsigned char byte) {
    return upperTable().bytes[byte];
}

// The ticked parts are tried as year, then month, then day, and the first equal part gives 0.
// Example: picker 3 May 2001 and record 20 May 1999 with year and month ticked: the years differ,
// but both months are 5, so the result is 0.
int DatePartsMatch(const QDate& pickerDate, const QDate& recordDate, bool byYear, bool byMonth, bool byDay) {
    if (!pickerDate.isValid() || !recordDate.isValid())
        return -1;
    if (byYear && pickerDate.year() == recordDate.year())
        return 0;
    if (byMonth && pickerDate.month() == recordDate.month())
        return 0;
    if (byDay && pickerDate.day() == recordDate.day())
        return 0;
    return -1;
}

// Both sides pass the same blank rule, so a record field holding "0" or nothing matches no
// criterion.
int FieldEquals(const QString& recordText, const QString& criterionText) {
    if (isBlank(recordText) || isBlank(criterionText))
        return -1;
    return upperBytes(recordText) == upperBytes(criterionText) ? 0 : -1;
}

// Only criteria that can match become tests, packed at the front of tests_ in field order, and
// testCount_ says how many there are. Date tests are always kept; MatchRecord checks whether the
// picker dates are valid.
RecordMatcher::RecordMatcher(const SearchCriteria& criteria) : dates_(criteria) {
    birthdayValid_ = criteria.birthday.isValid();
    weddingValid_ = criteria.weddingDate.isValid();
    for (int i = 0; i < kSearchFieldCount; ++i) {
        const SearchField& field = kFields[std::size_t(i)];
        const QString& text = criteria.texts[std::size_t(i)];
        Test test{field.type, field.offset, field.capacity, {}, 0};
        switch (field.type) {
        case FieldType::Text:
            if (isBlank(text))
                continue;
            test.upper = upperBytes(text);
            break;
        case FieldType::Int32:
        case FieldType::UInt16: {
            // Only the plain decimal text of a number can equal a number's text.
            bool ok = false;
            const qlonglong value = text.toLongLong(&ok);
            // Example: "007" parses to 7 but prints back as "7", so it is dropped. "+5", "0" and
            // text that is not a number are dropped too.
            if (!ok || value == 0 || QString::number(value) != text)
                continue;
            test.number = value;
            break;
        }
        case FieldType::WeddingDate:
        case FieldType::BirthDate:
            break;
        }
        tests_[std::size_t(testCount_++)] = std::move(test);
    }
}

// The field is a length byte followed by its letters, and the length is capped at the declared
// capacity. A different length fails at once. Otherwise each stored byte goes through the
// upper-case table and must equal the prepared criterion byte.
bool RecordMatcher::TextEquals(const TPeopleRecord& rec, const Test& test) const {
    const auto* field = reinterpret_cast<const unsigned char*>(&rec) + test.offset;
    const int length = std::min<int>(field[0], test.capacity);
    if (length != test.upper.size())
        return false;
    const UpperTable& table = upperTable();
    const auto* wanted = reinterpret_cast<const unsigned char*>(test.upper.constData());
    for (int i = 0; i < length; ++i)
        if (table.bytes[field[1 + i]] != wanted[i])
            return false;
    // The criterion is never "0", so a field equal to it is not "0" either.
    return true;
}

// In full-date mode the field counts when the day is equal. Part mode can report a hit but leaves
// counted false, so agreeing date parts never raise the count.
bool RecordMatcher::DateMatches(double value, const QDate& picker, bool& counted) const {
    // The day the shared converter gives, as the short date text shows it.
    const QDate date = records::dateOf(value);
    if (!date.isValid())
        return false;
    if (dates_.fullDate) {
        counted = date == picker;
        return counted;
    }
    return DatePartsMatch(picker, date, dates_.byYear, dates_.byMonth, dates_.byDay) == 0;
}

// Each prepared test runs in order. Any matched test makes the record a hit, and count adds only
// the tests marked counted. Example: name "ivan" equals the record's "IVAN" and only the birth
// month agrees in part mode, which gives a hit with count 1.
MatchResult RecordMatcher::MatchRecord(const TPeopleRecord& rec) const {
    MatchResult result;
    for (int i = 0; i < testCount_; ++i) {
        const Test& test = tests_[std::size_t(i)];
        bool matched = false;
        bool counted = false;
        switch (test.type) {
        case FieldType::Text:
            counted = matched = TextEquals(rec, test);
            break;
        case FieldType::Int32:
            counted = matched = readField<std::int32_t>(rec, test.offset) == test.number;
            break;
        case FieldType::UInt16:
            counted = matched = readField<std::uint16_t>(rec, test.offset) == test.number;
            break;
        case FieldType::WeddingDate:
            // The wedding date is only looked at when the record's SuprugOk flag is set and the
            // picker holds a valid date.
            if (rec.SuprugOk && weddingValid_)
                matched = DateMatches(rec.SuprugDate, dates_.weddingDate, counted);
            break;
        case FieldType::BirthDate:
            if (birthdayValid_)
                matched = DateMatches(rec.Birthday, dates_.birthday, counted);
            break;
        }
        if (matched)
            result.hit = true;
        if (counted)
            ++result.count;
    }
    return result;
}

} // namespace organiser::search
