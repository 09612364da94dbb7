// Digits typed into a date picker fill its day, month and year after a single click, after Home
// and after the whole text was selected.
#include "organiser/editor/DateTimePicker.h"
#include "organiser/editor/TForm2.h"
#include "records/Peoples.h"
#include "tests/common/ScriptedDialogs.h"
#include "tests/common/TempProgramFolder.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using organiser::DateTimePicker;

void showActive(QWidget& window) {
    window.show();
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

// A click into the text of the picker at x (from its left edge).
void clickAt(DateTimePicker& picker, int x) {
    QLineEdit* edit = picker.findChild<QLineEdit*>();
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(x, edit->height() / 2));
}

// Each way starts from the same value, 17.12.2024 14:36:57; typing "05031985" must end as 5 March
// 1985, with the digits going to day, month and year in turn while the time is kept.
TEST(DateTimePicker, TypedDigitsFillTheDate) {
    const struct {
        const char* way;
        // Puts the cursor or selection where the digits are to begin; it runs after the window is
        // shown and active.
        std::function<void(DateTimePicker&)> before;
    } ways[] = {
        {"click on the day", [](DateTimePicker& p) { clickAt(p, 4); }},
        {"click beside the text",
         [](DateTimePicker& p) { clickAt(p, p.findChild<QLineEdit*>()->width() - 4); }},
        {"Home",
         [](DateTimePicker& p) {
             // End and then Home, so the cursor reaches the start from the far end rather than
             // only staying where the focus put it.
             p.setFocus(Qt::TabFocusReason);
             QTest::keyClick(&p, Qt::Key_End);
             QTest::keyClick(&p, Qt::Key_Home);
         }},
        {"select all",
         [](DateTimePicker& p) {
             // Right first moves the cursor off its starting place, so Ctrl+A has to select the
             // whole text from elsewhere.
             p.setFocus(Qt::TabFocusReason);
             QTest::keyClick(&p, Qt::Key_Right);
             QTest::keyClick(&p, Qt::Key_A, Qt::ControlModifier);
         }},
    };
    // A new window and picker for each way, so no focus, cursor or section left by an earlier way
    // carries over.
    for (const auto& way : ways) {
        QWidget window;
        DateTimePicker picker(QStringLiteral("Birthday"), &window);
        // A fixed 130-pixel width, so that a click 4 pixels before the right edge of the line edit
        // lands after the text.
        picker.setGeometry(10, 10, 130, 22);
        picker.setValue(QDateTime(QDate(2024, 12, 17), QTime(14, 36, 57)));
        showActive(window);
        way.before(picker);
        QTest::keyClicks(&picker, QStringLiteral("05031985"));
        // The way's name is printed with a failure, so a failing case can be told from the others.
        EXPECT_EQ(picker.date(), QDate(1985, 3, 5)) << way.way;
        EXPECT_EQ(picker.time(), QTime(14, 36, 57)) << way.way;
    }
}

// Starting at 17.12.2024, the text begins "17.1", so a click 2 pixels past the width of those four
// characters lands inside the month; typing "03" should replace only the month, giving 17.03.2024.
TEST(DateTimePicker, AClickOnTheMonthTakesTheMonth) {
    QWidget window;
    DateTimePicker picker(QStringLiteral("SuprugDate"), &window);
    picker.setGeometry(10, 10, 130, 22);
    picker.setValue(QDateTime(QDate(2024, 12, 17), QTime(0, 0)));
    showActive(window);
    QLineEdit* edit = picker.findChild<QLineEdit*>();
    // The width is measured with the line edit's own font, so the position follows whatever font
    // the test machine uses.
    const int monthX = edit->fontMetrics().horizontalAdvance(QStringLiteral("17.1")) + 2;
    clickAt(picker, monthX);
    QTest::keyClicks(&picker, QStringLiteral("03"));
    EXPECT_EQ(picker.date(), QDate(2024, 3, 17));
}

// The editor's birthday field takes them too, after one click.
TEST(DateTimePicker, TheEditorsBirthdayTakesTypedDigits) {
    // Declared before the editor, so they are destroyed after it; members and locals go in reverse
    // order.
    testing_support::TempProgramFolder folder;
    testing_support::ScriptedDialogs dialogs;
    records::TPeoples peoples;
    // The editor takes the record list, a callback that always returns "1", and the Connect/ path
    // inside the temporary program folder.
    organiser::TForm2 editor(
        peoples, [] { return QStringLiteral("1"); }, folder.file("Connect/"));
    showActive(editor);
    // Looked up by object name; the ASSERT stops the test here, because clickAt would otherwise
    // dereference a null pointer.
    auto* birthday = editor.findChild<DateTimePicker*>(QStringLiteral("Birthday"));
    ASSERT_NE(birthday, nullptr);
    // The same x of 4 as the first way above, now inside the editor's own layout.
    clickAt(*birthday, 4);
    QTest::keyClicks(birthday, QStringLiteral("05031985"));
    EXPECT_EQ(birthday->date(), QDate(1985, 3, 5));
}

} // namespace
