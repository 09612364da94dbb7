// "Добавление подсчитываемой записи" (TForm10): the dialog of counter records, the one kind that
// counts down to a date, with its built-in calculation of an expected date of birth.
#pragma once

#include "records/PeopleRecord.h"

#include <QDate>
#include <QDialog>

class QLineEdit;

namespace organiser {

class DateTimePicker;

class TForm10 : public QDialog {
    Q_OBJECT
public:
    // The time of day that every stored target carries, as the picker always kept it
    // (14:36:57 and a half): on the target day the countdown says "today" until then.
    static constexpr double kTargetTimeOfDay = 0.60899922454;

    explicit TForm10(QWidget* parent = nullptr);

    // Writes the six fields of a counter into rec: kind, target (Birthday), title (nameid), no
    // marriage, the moment of saving (SuprugDate) and no colour. Every other field stays, the
    // record number included: a new counter starts from a zero-filled record.
    void CounterToRecord(records::TPeopleRecord& rec) const;

    // Shows rec's target day (at the picker's own time of day) and title.
    void CounterFromRecord(const records::TPeopleRecord& rec);

    // The expected date of birth from the first day of the last period: a year on, three
    // months and seven days back, rolled into a real date. Invalid beyond the calendar's range.
    static QDate DueDate(const QDate& lastPeriod);

protected:
    // OK closes only with a title; nothing is shown, the dialog simply stays.
    void done(int result) override;

private:
    void FormCreate();
    bool FormCloseQuery() const;
    // "Подсчёт рождения ребёнка".
    void N1Click();

    DateTimePicker* DateTimePicker1_;
    QLineEdit* LabeledEdit2_;
};

} // namespace organiser
