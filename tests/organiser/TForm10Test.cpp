// The counter dialog: its six fields, the title it insists on, and the expected-birth calculation.
#include "organiser/editor/TForm10.h"
#include "organiser/editor/TForm11.h"

#include "records/DateTime.h"
#include "tests/common/ScriptedDialogs.h"

#include <QAction>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Members are built in declaration order: the fixed clock, then the installer that hands it to
// records, then the dialog, so the dialog already sees 2024-05-17 09:15 as now; on teardown the
// dialog goes first and the clock is uninstalled after it.
class TForm10Test : public ::testing::Test {
protected:
    // Installs the clock before the dialog below reads today.
    struct ClockInstaller {
        // setClock gets a pointer, so the clock must outlive the installer; the destructor sets it
        // back to nullptr.
        explicit ClockInstaller(const records::Clock& clock) { records::setClock(&clock); }
        ~ClockInstaller() { records::setClock(nullptr); }
    };

    QLineEdit* title() { return dialog.findChild<QLineEdit*>(QStringLiteral("LabeledEdit2")); }
    QDateTimeEdit* picker() { return dialog.findChild<QDateTimeEdit*>(QStringLiteral("DateTimePicker1")); }

    // Today for every test here is 2024-05-17, which the new counter and the calendar's opening
    // date both show.
    records::FixedClock clock{QDateTime(QDate(2024, 5, 17), QTime(9, 15))};
    ClockInstaller installer{clock};
    testing_support::ScriptedDialogs dialogs;
    organiser::TForm10 dialog;
};

// The target's time of day as the stored fraction of a day.
double timeOfDay(records::TDateTime value) {
    // TDateTime counts days as a double, so the part after floor is the time of day: 06:00 gives
    // 0.25.
    return value - std::floor(value);
}

} // namespace

TEST(CounterDueDate, AYearOnThreeMonthsAndSevenDaysBackRolledIntoARealDate) {
    struct Case {
        QDate lastPeriod;
        QDate due;
    };
    // A year on, three months back, seven days back: 2024-03-10 to 2025-03-10 to 2024-12-10 to
    // 2024-12-03; from 2024-12-31 the month step lands on 2025-09-31, which rolls into 2025-10-01,
    // and seven days back gives 2025-09-24.
    const Case cases[] = {
        {QDate(2024, 3, 10), QDate(2024, 12, 3)},  {QDate(2024, 3, 5), QDate(2024, 11, 28)},
        {QDate(2024, 1, 20), QDate(2024, 10, 13)}, {QDate(2024, 1, 1), QDate(2024, 9, 24)},
        {QDate(2023, 6, 5), QDate(2024, 2, 27)},   {QDate(2024, 12, 31), QDate(2025, 9, 24)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(organiser::TForm10::DueDate(c.lastPeriod), c.due) << qPrintable(c.lastPeriod.toString());
}

TEST_F(TForm10Test, ANewCounterWritesItsSixFieldsAndTargetsTodayAtTheFixedTime) {
    // 101 characters typed; the stored title keeps 100.
    title()->setText(QString(101, QChar(u'Я')));
    records::TPeopleRecord rec = records::emptyRecord();
    records::setShortText(rec.RecordIndex, QStringLiteral("12"));
    records::setShortText(rec.OriginGroup, QStringLiteral("Друзья"));
    rec.RecordColor = 0x123456;
    rec.SuprugOk = 1;
    records::TPeopleRecord before = rec;

    // The target day is today from the fixed clock at kTargetTimeOfDay, SuprugDate is now, and
    // SuprugOk and RecordColor are reset to 0.
    dialog.CounterToRecord(rec);
    EXPECT_EQ(rec.RecordKind, records::rkCounter);
    EXPECT_EQ(records::dateOf(rec.Birthday), QDate(2024, 5, 17));
    EXPECT_NEAR(timeOfDay(rec.Birthday), organiser::TForm10::kTargetTimeOfDay, 1e-8);
    EXPECT_EQ(records::shortText(rec.nameid), QString(100, QChar(u'Я')));
    EXPECT_EQ(rec.SuprugOk, 0);
    EXPECT_EQ(rec.SuprugDate, records::toTDateTime(clock.now()));
    EXPECT_EQ(rec.RecordColor, 0);

    // Nothing else changes, the record number included.
    before.RecordKind = rec.RecordKind;
    before.Birthday = rec.Birthday;
    before.nameid = rec.nameid;
    before.SuprugOk = rec.SuprugOk;
    before.SuprugDate = rec.SuprugDate;
    before.RecordColor = rec.RecordColor;
    // memcmp compares the whole record, padding included; before was copied from rec, so only the
    // six fields set above may differ.
    EXPECT_EQ(std::memcmp(&before, &rec, sizeof rec), 0);
}

TEST_F(TForm10Test, AnEditedCounterShowsItsDayAtThePickersTimeAndItsTitle) {
    records::TPeopleRecord rec = records::emptyRecord();
    rec.Birthday = records::toTDateTime(QDateTime(QDate(2025, 1, 2), QTime(0, 0)));
    records::setShortText(rec.nameid, QStringLiteral("Отпуск"));
    // Stored at midnight, the day comes back through the picker but its time is replaced by
    // kTargetTimeOfDay.
    dialog.CounterFromRecord(rec);
    EXPECT_EQ(title()->text(), QStringLiteral("Отпуск"));
    records::TPeopleRecord back = rec;
    dialog.CounterToRecord(back);
    EXPECT_EQ(records::dateOf(back.Birthday), QDate(2025, 1, 2));
    EXPECT_NEAR(timeOfDay(back.Birthday), organiser::TForm10::kTargetTimeOfDay, 1e-8);
}

TEST_F(TForm10Test, OkNeedsATitleAndSaysNothingCancelAlwaysCloses) {
    dialog.show();
    // With an empty title OK leaves the dialog open and shows no message.
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("BitBtn1")), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialogs.prompts().isEmpty());
    title()->setText(QStringLiteral("Свадьба"));
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("BitBtn1")), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    organiser::TForm10 other;
    other.show();
    // Cancel closes even with the title empty.
    QTest::mouseClick(other.findChild<QPushButton*>(QStringLiteral("BitBtn2")), Qt::LeftButton);
    EXPECT_FALSE(other.isVisible());
    EXPECT_EQ(other.result(), QDialog::Rejected);
}

TEST_F(TForm10Test, TheBirthCalculationPutsTheDueDateAndItsTitleInTheDialog) {
    // The calendar opens on today from the fixed clock; picking 2024-03-10 and OK gives
    // 2024-12-03, as in the DueDate table.
    dialogs.nextModal([](QDialog& calendarDialog) {
        EXPECT_EQ(calendarDialog.windowTitle(), QStringLiteral("Подсчёт рождения ребёнка"));
        auto* calendar = calendarDialog.findChild<QCalendarWidget*>(QStringLiteral("MonthCalendar1"));
        EXPECT_EQ(calendar->selectedDate(), QDate(2024, 5, 17));
        calendar->setSelectedDate(QDate(2024, 3, 10));
        QTest::mouseClick(calendarDialog.findChild<QPushButton*>(QStringLiteral("BitBtn1")), Qt::LeftButton);
        return calendarDialog.result();
    });
    // N1 runs the calendar dialog modally, answered by the script above.
    dialog.findChild<QAction*>(QStringLiteral("N1"))->trigger();
    EXPECT_EQ(title()->text(), QStringLiteral("Малыш родиться через"));
    records::TPeopleRecord rec = records::emptyRecord();
    dialog.CounterToRecord(rec);
    EXPECT_EQ(records::dateOf(rec.Birthday), QDate(2024, 12, 3));
    EXPECT_NEAR(timeOfDay(rec.Birthday), organiser::TForm10::kTargetTimeOfDay, 1e-8);

    // Cancelled: nothing changes; the title can still be changed by hand.
    title()->setText(QStringLiteral("Сын"));
    // A rejected calendar leaves the hand-typed title and the date alone.
    dialogs.nextModal([](QDialog&) { return int(QDialog::Rejected); });
    dialog.findChild<QAction*>(QStringLiteral("N1"))->trigger();
    EXPECT_EQ(title()->text(), QStringLiteral("Сын"));
}

// The banner shows its three lines whole, in whatever font the desktop gives.
TEST_F(TForm10Test, TheBannerIsNotCut) {
    auto* banner = dialog.findChild<QLabel*>(QStringLiteral("Label1"));
    ASSERT_NE(banner, nullptr);
    dialog.show();
    // The banner gets at least its size hint and lies inside the dialog, and each named control
    // sits below it.
    EXPECT_GE(banner->width(), banner->sizeHint().width());
    EXPECT_GE(banner->height(), banner->sizeHint().height());
    EXPECT_TRUE(dialog.rect().contains(banner->geometry()));
    for (const char* name : {"BitBtn1", "BitBtn2", "LabeledEdit2"}) {
        auto* control = dialog.findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr) << name;
        EXPECT_TRUE(dialog.rect().contains(control->geometry())) << name;
        EXPECT_GE(control->y(), banner->geometry().bottom()) << name;
    }
}
