// "Подсчёт рождения ребёнка" (TForm11): a month calendar to pick the day the expected date counts from.
#pragma once

#include <QDate>
#include <QDialog>

class QCalendarWidget;

namespace organiser {

class TForm11 : public QDialog {
    Q_OBJECT
public:
    explicit TForm11(QWidget* parent = nullptr);

    // The calendar's day; it starts at today.
    QDate date() const;
    void setDate(const QDate& date);

private:
    QCalendarWidget* calendar_;
};

} // namespace organiser
