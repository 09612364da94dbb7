// The main window's share of: printing the comment, the address, the phone list and the group's
// holiday dates.
#include "organiser/main/TQK_Main_Form.h"

#include "organiser/detail/RecordDetailView.h"
#include "organiser/print/PrintLines.h"
#include "records/TextLines.h"
#include "views/CommentPane.h"
#include "views/RecordPages.h"

#include <QAction>
#include <QLineEdit>
#include <QTextEdit>

namespace organiser {

namespace {

// The same text is shown, under each handler's name, both for a failed print and for a missing
// selection.
const QString PrinterTrouble = QStringLiteral("Ошибка! Проблемы с принтером!");

// The texts of the detail view's fields, which show the selected record.
FieldText DetailFields(const RecordDetailView* detail) {
    // The lambda keeps the detail pointer, so the view must outlive it. An unknown field name
    // gives an empty string.
    return [detail](const QString& name) {
        const QLineEdit* edit = detail->pages()->field(name);
        return edit ? edit->text() : QString();
    };
}

} // namespace

void TQK_Main_Form::BuildPrintCommands() {
    // N20 and the comment pane's print button both print the comment.
    connect(TakeCommand(QStringLiteral("N20")), &QAction::triggered, this, [this] { ToolButton12Click(); });
    connect(TakeCommand(QStringLiteral("N50")), &QAction::triggered, this, [this] { N50Click(); });
    connect(TakeCommand(QStringLiteral("N18")), &QAction::triggered, this, [this] { N18Click(); });
    connect(TakeCommand(QStringLiteral("N19")), &QAction::triggered, this, [this] { N19Click(); });
    connect(TakeCommand(QStringLiteral("N46")), &QAction::triggered, this, [this] { N46Click(); });
    connect(detail_->commentPane(), &views::CommentPane::ToolButton12Click, this,
            [this] { ToolButton12Click(); });
}

// Prints and reports a failing printer under the handler's name; true unless it failed.
bool TQK_Main_Form::PrintAndReport(const QStringList& lines, const QString& title, const QString& procName) {
    // Lines are joined with CR LF before printing.
    return PrintTextAndReport(records::joinLinesCrLf(lines), title, procName);
}

bool TQK_Main_Form::PrintTextAndReport(const QString& text, const QString& title, const QString& procName) {
    // Any result other than PrintResult::Failed returns true with no message.
    if (PrintLines(this, text, title) != PrintResult::Failed)
        return true;
    ShowError(PrinterTrouble, procName);
    return false;
}

void TQK_Main_Form::ToolButton12Click() {
    const int row = SelectedRow();
    records::TPeopleRecord rec;
    // With no selected record, or a failing Get, the comment print does nothing and reports
    // nothing.
    if (row < 0 || !Peoples_.Get(row, rec))
        return;
    PrintTextAndReport(detail_->commentPane()->comment()->toPlainText(), records::shortText(rec.nameid),
                       QStringLiteral("ToolButton12Click"));
}

void TQK_Main_Form::PrintAddress(bool fieldStyle, const QString& procName) {
    const int row = SelectedRow();
    // Unlike the comment print, a missing or out-of-range row is reported with the printer error.
    if (row < 0 || row >= Peoples_.Count()) {
        ShowError(PrinterTrouble, procName);
        return;
    }
    const FieldText field = DetailFields(detail_);
    // N50 prints the standard layout and N18 the field-style layout, both from the detail view's
    // fields.
    const QStringList lines = fieldStyle ? FieldStyleAddressLines(field) : StandardAddressLines(field);
    // QStringList::value gives an empty string for a row past the list, so the title then ends
    // after "Address of ".
    PrintAndReport(lines, QStringLiteral("Address of ") + Peoples_.List().value(row), procName);
}

void TQK_Main_Form::N50Click() {
    PrintAddress(false, QStringLiteral("N50Click"));
}

void TQK_Main_Form::N18Click() {
    PrintAddress(true, QStringLiteral("N18Click"));
}

void TQK_Main_Form::N19Click() {
    const QString procName = QStringLiteral("N19Click");
    const int row = SelectedRow();
    records::TPeopleRecord rec;
    if (row < 0 || !Peoples_.Get(row, rec)) {
        ShowError(PrinterTrouble, procName);
        return;
    }
    const QStringList lines = PhoneListLines(DetailFields(detail_));
    // The title is cut to 110 characters. The 10-character prefix leaves 100 for the name, so a
    // 120-character name loses its last 20.
    PrintAndReport(lines, (QStringLiteral("Телефоны: ") + records::shortText(rec.nameid)).left(110),
                   procName);
}

void TQK_Main_Form::N46Click() {
    PrintHolidayList(Peoples_);
}

void TQK_Main_Form::PrintHolidayList(const records::TPeoples& group) {
    // Any failure is reported under N46Click, whichever caller printed the list.
    PrintAndReport(HolidayListLines(group), HolidayListTitle, QStringLiteral("N46Click"));
}

} // namespace organiser
