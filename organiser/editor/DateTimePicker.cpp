// The date picker of the editors.
#include "organiser/editor/DateTimePicker.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace organiser {

namespace {

const QString DisplayFormat = QStringLiteral("dd.MM.yyyy");

// The section (day 0, month 1, year 2) that a position of the shown text lies in.
int sectionOfPosition(const QString& text, int position) {
    return int(text.left(position).count(QLatin1Char('.')));
}

} // namespace

DateTimePicker::DateTimePicker(const QString& objectName, QWidget* parent) : QDateTimeEdit(parent) {
    setObjectName(objectName);
    // The picker's moment is a plain date and time, as TDateTime is: held without a time zone
    // it never moves across a clock change.
    setTimeSpec(Qt::UTC);
    setDisplayFormat(DisplayFormat);
    setCalendarPopup(true);
    setMinimumDateTime(QDateTime(QDate(100, 1, 1), QTime(0, 0), Qt::UTC));
    setMaximumDateTime(QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999), Qt::UTC));
    lineEdit()->installEventFilter(this);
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

void DateTimePicker::selectSection(int index) {
    setCurrentSectionIndex(index);
    setSelectedSection(sectionAt(index));
}

// Typed digits go into a whole section, as the system's date picker takes them: a click, Home
// or End choose a section, and digits typed over a selection of several sections start at the
// first of them. Qt alone would insert them beside the section's old digits and refuse them.
void DateTimePicker::keyPressEvent(QKeyEvent* event) {
    QLineEdit* edit = lineEdit();
    const bool digit = !event->text().isEmpty() && event->text().at(0).isDigit();
    if (digit && edit->selectedText().contains(QLatin1Char('.')))
        selectSection(sectionOfPosition(edit->text(), edit->selectionStart()));
    QDateTimeEdit::keyPressEvent(event);
    const bool plain = !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier));
    if (plain && event->key() == Qt::Key_Home)
        selectSection(0);
    else if (plain && event->key() == Qt::Key_End)
        selectSection(sectionCount() - 1);
}

bool DateTimePicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && !lineEdit()->hasSelectedText()) {
        QLineEdit* edit = lineEdit();
        const int x = int(static_cast<QMouseEvent*>(event)->position().x());
        // A click beside the text chooses the first section, one on the text the section there.
        const int textEnd = edit->fontMetrics().horizontalAdvance(edit->text()) + edit->textMargins().left();
        const bool besideText = edit->cursorPosition() == edit->text().size() &&
                                x > textEnd + edit->fontMetrics().averageCharWidth();
        selectSection(besideText ? 0 : sectionOfPosition(edit->text(), edit->cursorPosition()));
    }
    return QDateTimeEdit::eventFilter(watched, event);
}

} // namespace organiser
