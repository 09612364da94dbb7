// Conversions between TDateTime and Qt's dates, and the process clock.
#include "records/DateTime.h"

#include <cmath>
#include <limits>

namespace records {

namespace {

constexpr qint64 kMsecsPerDay = 24LL * 60 * 60 * 1000;

class SystemClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }

    // Working out the local date costs microseconds, and the date library asks for it for
    // every record a scan looks at. Zone offsets change on whole seconds, so the local date
    // stays the same through each second of the system clock.
    QDate today() const override {
        thread_local qint64 second = std::numeric_limits<qint64>::min();
        thread_local QDate date;
        const qint64 thisSecond = QDateTime::currentSecsSinceEpoch();
        if (thisSecond != second) {
            date = QDateTime::fromSecsSinceEpoch(thisSecond, Qt::LocalTime).date();
            second = thisSecond;
        }
        return date;
    }
};

const SystemClock systemClock;
const Clock* installedClock = nullptr;

} // namespace

QDate dateEpoch() {
    return QDate(1899, 12, 30);
}

TDateTime toTDateTime(const QDate& date) {
    return static_cast<double>(dateEpoch().daysTo(date));
}

TDateTime toTDateTime(const QDateTime& dateTime) {
    const double days = toTDateTime(dateTime.date());
    const double fraction = static_cast<double>(dateTime.time().msecsSinceStartOfDay()) / kMsecsPerDay;
    return days >= 0 ? days + fraction : days - fraction;
}

QDate dateOf(TDateTime value) {
    // A damaged record may hold any double; beyond the 64-bit range the day count cannot even
    // be taken, and far inside it QDate says no date by itself.
    constexpr double kDayCountLimit = 9223372036854775808.0; // 2^63
    if (!(value > -kDayCountLimit && value < kDayCountLimit))
        return {};
    return dateEpoch().addDays(static_cast<qint64>(std::trunc(value)));
}

QDateTime dateTimeOf(TDateTime value) {
    const QDate date = dateOf(value);
    if (!date.isValid())
        return {};
    const double fraction = std::fabs(value - std::trunc(value));
    auto msecs = static_cast<int>(std::llround(fraction * kMsecsPerDay));
    msecs = std::min<int>(msecs, kMsecsPerDay - 1);
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(msecs));
}

const Clock& clock() {
    return installedClock ? *installedClock : systemClock;
}

void setClock(const Clock* clock) {
    installedClock = clock;
}

} // namespace records
