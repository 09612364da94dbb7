/*
 * Tests the date helpers. EncodeRolledDate carries out-of-range months and days into neighbouring
 * months and years, and gives an invalid QDate once the result leaves years 1 to 9999. DaysInMonth
 * applies the leap rule to a table that stores February as 28. The text formatters give a
 * day.month.year date and a time whose hour has no leading zero. dateOf and dateTimeOf turn a day
 * count from 30 December 1899 into a date and reject counts no date can hold.
 */
#include "records/Dates.h"
#include "records/DateTime.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

using namespace records;

namespace {

struct RolledCase {
    int year, month, day;
    QDate expected; // invalid: the rolled year leaves 1..9999
};

// Lets gtest name a failing case by its three input numbers instead of printing raw struct bytes.
void PrintTo(const RolledCase& c, std::ostream* out) {
    *out << '(' << c.year << ", " << c.month << ", " << c.day << ')';
}

class EncodeRolledDateTest : public ::testing::TestWithParam<RolledCase> {};

TEST_P(EncodeRolledDateTest, Rolls) {
    const RolledCase& c = GetParam();
    EXPECT_EQ(EncodeRolledDate(c.year, c.month, c.day), c.expected);
}

// In the case (2023, 0, 256), month 0 rolls back to December 2022, and day 256 is 255 days after 1
// December 2022. December uses 31 of those days and January to July 212, which leaves 12 and gives
// 13 August 2023. Year 0 with month 13 gives year 1 and is valid, so validity is judged only after
// rolling.
INSTANTIATE_TEST_SUITE_P(
    Cases, EncodeRolledDateTest,
    ::testing::Values(
        // month 13 and 0, day 0, days beyond a month, negative days
        RolledCase{2023, 13, 1, QDate(2024, 1, 1)}, RolledCase{2024, 3, 0, QDate(2024, 2, 29)},
        RolledCase{2023, 0, 256, QDate(2023, 8, 13)}, RolledCase{2024, 1, 60, QDate(2024, 2, 29)},
        RolledCase{2023, 5, -7, QDate(2023, 4, 23)}, RolledCase{2024, 3, -7, QDate(2024, 2, 22)},
        // leap years: by 4, not by 100, by 400
        RolledCase{2100, 2, 29, QDate(2100, 3, 1)}, RolledCase{2000, 2, 29, QDate(2000, 2, 29)},
        RolledCase{2023, 3, 0, QDate(2023, 2, 28)},
        // negative months: the remainder at or below zero borrows a year
        RolledCase{2023, -11, 1, QDate(2022, 1, 1)}, RolledCase{2023, -12, 1, QDate(2021, 12, 1)},
        RolledCase{2023, 25, 1, QDate(2025, 1, 1)}, RolledCase{2023, 1, 0, QDate(2022, 12, 31)},
        // whole 400-year cycles
        RolledCase{2000, 1, 146097 + 1, QDate(2400, 1, 1)},
        RolledCase{2000, 1, -146097 + 1, QDate(1600, 1, 1)},
        // the edges of the valid years, and numbers far beyond them
        RolledCase{1, 1, 1, QDate(1, 1, 1)}, RolledCase{9999, 12, 31, QDate(9999, 12, 31)},
        RolledCase{1, 1, 0, QDate()}, RolledCase{9999, 12, 32, QDate()}, RolledCase{10000, 1, 1, QDate()},
        RolledCase{0, 13, 1, QDate(1, 1, 1)}, RolledCase{2023, INT_MAX, INT_MAX, QDate()},
        RolledCase{2023, INT_MIN, INT_MIN, QDate()}, RolledCase{INT_MAX, INT_MAX, INT_MIN, QDate()},
        RolledCase{INT_MIN, INT_MIN, INT_MAX, QDate()}));

TEST(MonthLengthTable, LeapFebruary) {
    EXPECT_EQ(MonthLengthTable[1], 28);
    // 2024 is divisible by 4, which gives 29. 1900 is divisible by 100 but not 400, which gives
    // 28. 2000 is divisible by 400, which gives 29.
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DaysInMonth(2023, 12), 31);
}

TEST(DateTexts, RussianShortDateAndLongTime) {
    EXPECT_EQ(DateTimeText(QDateTime(QDate(2026, 1, 5), QTime(9, 5, 7))),
              QStringLiteral("05.01.2026 9:05:07"));
    EXPECT_EQ(LongTimeText(QTime(23, 59, 0)), QStringLiteral("23:59:00"));
}

// A damaged record can hold any double where a date belongs.
TEST(DateOf, DayCountsNoDateCanHoldAreNoDate) {
    // Day 0 is 30 December 1899, and the fraction is cut toward zero: -1.25 counts as day -1,
    // which is 29 December.
    EXPECT_EQ(dateOf(0.75), QDate(1899, 12, 30));
    EXPECT_EQ(dateOf(-1.25), QDate(1899, 12, 29));
    EXPECT_EQ(dateOf(45000.5), QDate(2023, 3, 15));
    for (const double value :
         {1e300, -1e300, 9.3e18, -9.3e18, 9223372036854775808.0, 1e15, -1e15, std::nan(""),
          std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        EXPECT_FALSE(dateOf(value).isValid()) << value;
        EXPECT_FALSE(dateTimeOf(value).isValid()) << value;
    }
}

} // namespace
