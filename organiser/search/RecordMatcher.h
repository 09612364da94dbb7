// The person search's tests: the criteria, prepared once, against the fields of a record.
#pragma once

#include "records/PeopleRecord.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>

namespace organiser::search {

// How a criterion is compared with its field.
enum class FieldType : std::uint8_t { Text, Int32, UInt16, WeddingDate, BirthDate };

// One test of the search: the criterion control and the record field it is compared with.
struct SearchField {
    const char* control; // the criterion control's objectName
    FieldType type;
    std::size_t offset; // of the field in TPeopleRecord
    int capacity;       // of a text field
};

inline constexpr int kSearchFieldCount = 39;

// The tests in the order they run.
const std::array<SearchField, kSearchFieldCount>& SearchFields();

// Windows-1251 upper case of one byte, as the user's Russian locale has it.
unsigned char UpperCp1251(unsigned char byte);

// What the dialog's controls hold when the search starts. texts[i] belongs to SearchFields()[i]
// (the date entries are unused).
struct SearchCriteria {
    std::array<QString, kSearchFieldCount> texts;
    QDate birthday;
    QDate weddingDate;
    bool fullDate = true; // "Поиск по полному совпадению даты"
    bool byYear = true;
    bool byMonth = true;
    bool byDay = false;
};

// The outcome of one record: a hit when any test matched; count is the number of fields that
// matched (date parts do not count).
struct MatchResult {
    bool hit = false;
    std::uint8_t count = 0;
};

// 0 when the pickerDate and recordDate agree in at least one ticked part, else -1.
int DatePartsMatch(const QDate& pickerDate, const QDate& recordDate, bool byYear, bool byMonth, bool byDay);

// 0 when both texts are filled, neither is exactly "0", and they are equal letter case aside;
// else -1.
int FieldEquals(const QString& recordText, const QString& criterionText);

// The criteria prepared once: filled texts upper-cased into Windows-1251 bytes, numbers parsed,
// empty ones left out, so a record costs a few byte comparisons.
class RecordMatcher {
public:
    explicit RecordMatcher(const SearchCriteria& criteria);

    MatchResult MatchRecord(const records::TPeopleRecord& rec) const;

private:
    struct Test {
        FieldType type;
        std::size_t offset;
        int capacity;
        QByteArray upper;    // Text: the criterion in upper-case Windows-1251
        std::int64_t number; // Int32, UInt16
    };

    bool TextEquals(const records::TPeopleRecord& rec, const Test& test) const;
    bool DateMatches(double value, const QDate& picker, bool& counted) const;

    std::array<Test, kSearchFieldCount> tests_{};
    int testCount_ = 0;
    SearchCriteria dates_;
    bool birthdayValid_ = false;
    bool weddingValid_ = false;
};

} // namespace organiser::search
