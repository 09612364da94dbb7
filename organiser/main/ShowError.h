// The error box of the organiser and its "Error.log" entry.
#pragma once

#include <QString>

class QWidget;

namespace organiser {

// Shows text in the box captioned "Ошибка" (error icon, OK) owned by owner, then appends the
// entry to "Error.log" with procName, the handler that detected the error (may be empty).
void ShowError(QWidget* owner, const QString& text, const QString& procName);

} // namespace organiser
