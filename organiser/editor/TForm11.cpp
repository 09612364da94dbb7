// The calendar dialog of the expected-birth calculation.
#include "organiser/editor/TForm11.h"

#include "records/DateTime.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace organiser {

// The day the calculation counts from is picked on a month calendar that opens at today's date
// from records::clock(), with weeks starting on Monday.
TForm11::TForm11(QWidget* parent) : QDialog(parent), calendar_(new QCalendarWidget(this)) {
    setObjectName(QStringLiteral("Form11"));
    setWindowTitle(QStringLiteral("Подсчёт рождения ребёнка"));

    auto* label = new QLabel(QStringLiteral("Укажите дату\nпоследней Менструаций"), this);
    label->setObjectName(QStringLiteral("Label1"));
    calendar_->setObjectName(QStringLiteral("MonthCalendar1"));
    calendar_->setFirstDayOfWeek(Qt::Monday);
    calendar_->setSelectedDate(records::clock().today());

    // OK is the default button, so Enter on the calendar accepts the dialog; OK accepts and Отмена
    // rejects.
    auto* ok = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setDefault(true);
    auto* cancel =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("BitBtn2"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(calendar_);
    layout->addLayout(buttons);
    // SetFixedSize makes the dialog take exactly the size its layout asks for and keeps the user
    // from resizing it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The day selected at the moment of the call: today when neither the user nor setDate changed it.
QDate TForm11::date() const {
    return calendar_->selectedDate();
}

void TForm11::setDate(const QDate& date) {
    calendar_->setSelectedDate(date);
}

} // namespace organiser
