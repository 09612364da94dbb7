// The two error files in the program folder: "Error.log" entries and the daily exception reports.
#pragma once

#include <QString>

#include <optional>

namespace records {

// Appends a four-line entry (a rule, the date and time, the message, the procedure name) to
// ProgramFolder + "Error.log". False when it could not be written; nothing else is reported.
bool WriteErrorLog(const QString& text, const QString& procName);

// What an exception report says about the main window when the exception escaped.
struct ExceptionReport {
    // The component the exception arose in; empty for the application itself.
    QString source;
    QString message;
    // The record list's selected row, -1 for none.
    int selectedRow = -1;
    // The selected tree node's text; nothing when no node is selected.
    std::optional<QString> selectedNodeText;
    // The number of records of the open group.
    int recordsCount = 0;
    // The selected record's nameid; nothing when no row is selected.
    std::optional<QString> selectedNameId;
    // Today as the date-helper library's display text (its long form).
    QString dateText;
};

// Appends the seven-line report to ProgramFolder + "Errors/<dd.MM.yyyy>.txt", named after
// today; when the folder cannot be made, into the folder where making it ended. False when it
// could not be written; nothing else is reported.
bool WriteExceptionReport(const ExceptionReport& report);

} // namespace records
