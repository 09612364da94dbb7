// Writing "Error.log" entries and the daily exception reports, Windows-1251 with CR LF.
#include "records/ErrorLog.h"

#include "records/AtomicFile.h"
#include "records/Codec1251.h"
#include "records/DateTime.h"
#include "records/Dates.h"
#include "records/Folders.h"

#include <QStringList>

namespace records {

namespace {

// Joins the lines with CR LF and ends the last one with CR LF too, so the next appended entry
// starts on a line of its own; the whole text is then encoded in Windows-1251.
QByteArray linesOf(const QStringList& lines) {
    return toCp1251(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

} // namespace

// The time comes from the process clock, so a test that installs a FixedClock fixes the "Date and
// time" line.
bool WriteErrorLog(const QString& text, const QString& procName) {
    const QStringList entry = {
        QString(70, QLatin1Char('-')),
        QStringLiteral("Date and time: ") + DateTimeText(clock().now()),
        QStringLiteral("Error Text : ") + text,
        QStringLiteral("Proc Name  : ") + procName,
    };
    return appendToFile(ProgramFolder() + QStringLiteral("Error.log"), linesOf(entry));
}

bool WriteExceptionReport(const ExceptionReport& report) {
    // An empty path from MakePath leaves no folder to write into: the report is dropped and false
    // is returned.
    const QString folder = MakePath(ProgramFolder() + QStringLiteral("Errors/"));
    if (folder.isEmpty())
        return false;
    // Now is read once, so the time in the report and the day in the file name come from the same
    // moment, even a report written just before midnight.
    const QDateTime now = clock().now();
    const QStringList lines = {
        report.source,
        QStringLiteral("----------  Error in Quillet 1.0 log For beta debag  ----------"),
        report.source + QStringLiteral(" - ") + report.message + QStringLiteral(" - ") + report.dateText +
            QStringLiteral(" - ") + LongTimeText(now.time()),
        QStringLiteral("ListView1.ItemIndex: ") + QString::number(report.selectedRow),
        report.selectedNodeText ? QStringLiteral("TreeView1.Selected.Text: ") + *report.selectedNodeText
                                : QStringLiteral("Treeview1.Selected = nil"),
        QStringLiteral("Records count: ") + QString::number(report.recordsCount),
        report.selectedNameId ? QStringLiteral("Record NameID: ") + *report.selectedNameId
                              : QStringLiteral("Record NameID = nil"),
    };
    // Every report of one day is appended to the same file, named by ShortDateText of that day.
    return appendToFile(folder + ShortDateText(now.date()) + QStringLiteral(".txt"), linesOf(lines));
}

} // namespace records
