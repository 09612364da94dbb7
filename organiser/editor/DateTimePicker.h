// A date picker that holds a TDateTime: it shows the date and keeps the time of day it was given.
#pragma once

#include "records/DateTime.h"

#include <QDateTimeEdit>

namespace organiser {

class DateTimePicker : public QDateTimeEdit {
    Q_OBJECT
public:
    explicit DateTimePicker(const QString& objectName, QWidget* parent);

    records::TDateTime value() const;
    void setValue(records::TDateTime value);
    void setValue(const QDateTime& moment);

    // A new date; the time of day stays.
    void setDateKeepingTime(const QDate& date);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void selectSection(int index);
};

} // namespace organiser
