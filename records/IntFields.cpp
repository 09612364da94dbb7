// Integer fields as text and back.
#include "records/IntFields.h"

#include <cstdint>
#include <limits>

namespace records {

namespace {

// The value of one ASCII digit in base 10 or 16, or -1 when c is none.
int digitValue(QChar c, int base) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (base == 16 && u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (base == 16 && u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace

QString IntToStrOrEmpty(int n) {
    return n == 0 ? QString() : QString::number(n);
}

int StrToIntOrZero(const QString& s) {
    const qsizetype size = s.size();
    qsizetype i = 0;
    while (i < size && s[i] == QLatin1Char(' '))
        ++i;

    bool negative = false;
    if (i < size && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) {
        negative = s[i] == QLatin1Char('-');
        ++i;
    }

    int base = 10;
    if (i < size && s[i] == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i + 1 < size && s[i] == QLatin1Char('0') &&
               (s[i + 1] == QLatin1Char('x') || s[i + 1] == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    if (i == size)
        return 0;

    // One past the largest magnitude (that of the lowest value) stops the digits early,
    // so any length of text is safe.
    constexpr std::int64_t kLimit = -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min());
    std::int64_t magnitude = 0;
    for (; i < size; ++i) {
        const int digit = digitValue(s[i], base);
        if (digit < 0)
            return 0;
        magnitude = magnitude * base + digit;
        if (magnitude > kLimit)
            return 0;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<std::int32_t>::max())
        return 0;
    return static_cast<int>(value);
}

} // namespace records
