// The date picker of the editors.
#include "organiser/editor/DateTimePicker.h"

namespace organiser {

DateTimePicker::DateTimePicker(const QString& objectName, QWidget* parent) : QDateTimeEdit(parent) {
    setObjectName(objectName);
    // The picker's moment is a plain date and time, as TDateTime is: held without a time zone
    // it never moves across a clock change.
    setTimeSpec(Qt::UTC);
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setCalendarPopup(true);
    setMinimumDateTime(QDateTime(QDate(100, 1, 1), QTime(0, 0), Qt::UTC));
    setMaximumDateTime(QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999), Qt::UTC));
}

records::TDateTime DateTimePicker::value() const {
    const QDateTime moment = dateTime();
    return records::toTDateTime(QDateTime(moment.date(), moment.time()));
}

void DateTimePicker::setValue(records::TDateTime value) {
    setValue(records::dateTimeOf(value));
}

void DateTimePicker::setValue(const QDateTime& moment) {
    if (moment.isValid())
        setDateTime(QDateTime(moment.date(), moment.time(), Qt::UTC));
}

void DateTimePicker::setDateKeepingTime(const QDate& date) {
    setValue(QDateTime(date, dateTime().time()));
}

} // namespace organiser
