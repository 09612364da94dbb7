/*
 * Checks the two conversions between int and its shown text. Zero shows as an empty string.
 * Reading accepts only leading spaces, an optional sign, and decimal or $/0x hexadecimal digits,
 * and gives 0 for anything else or for values outside 32 bits. Because 0 and empty map onto each
 * other, every int reads back as itself.
 */
#include "records/IntFields.h"

#include <gtest/gtest.h>

using namespace records;

TEST(IntToStrOrEmpty, ZeroIsEmpty) {
    EXPECT_EQ(IntToStrOrEmpty(0), QString());
    EXPECT_EQ(IntToStrOrEmpty(4464), QStringLiteral("4464"));
    EXPECT_EQ(IntToStrOrEmpty(-17), QStringLiteral("-17"));
    // The lowest int is spelled -2147483647 - 1 because the literal 2147483648 does not fit in an
    // int.
    EXPECT_EQ(IntToStrOrEmpty(-2147483647 - 1), QStringLiteral("-2147483648"));
}

TEST(StrToIntOrZero, Table) {
    const struct {
        const char16_t* text;
        int value;
    } cases[] = {
        {u"", 0},
        {u"123", 123},
        {u"   42", 42},
        {u"+7", 7},
        {u"-15", -15},
        {u"  -0", 0},
        {u"007", 7},
        {u"$1F", 31},
        {u"0x1f", 31},
        {u"0XfF", 255},
        {u"-$10", -16},
        {u"2147483647", 2147483647},
        {u"-2147483648", -2147483647 - 1},
        {u"$7FFFFFFF", 2147483647},
        // Nothing else is a number.
        {u"12a", 0},
        {u"12 ", 0},
        {u"\t12", 0},
        {u"1 2", 0},
        {u"-", 0},
        {u"$", 0},
        {u"0x", 0},
        {u"x10", 0},
        {u"$-1", 0},
        {u"--1", 0},
        {u"1.5", 0},
        {u"١٢", 0}, // digits of another script
        {u"абв", 0},
        // Beyond the 32-bit range.
        {u"2147483648", 0},
        {u"-2147483649", 0},
        {u"$80000000", 0},
        {u"99999999999999999999999999", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrToIntOrZero(QString::fromUtf16(c.text)), c.value)
            << QString::fromUtf16(c.text).toStdString();
}

TEST(StrToIntOrZero, ReadsBackWhatIsShown) {
    for (int n : {0, 1, -1, 65535, 2147483647, -2147483647 - 1})
        EXPECT_EQ(StrToIntOrZero(IntToStrOrEmpty(n)), n);
}
