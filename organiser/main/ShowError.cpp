// The error box and its log entry, through the dialog layer.
#include "organiser/main/ShowError.h"

#include "platform/Dialogs.h"
#include "records/ErrorLog.h"

namespace organiser {

void ShowError(QWidget* owner, const QString& text, const QString& procName) {
    platform::Dialogs::current().error(owner, text);
    records::WriteErrorLog(text, procName);
}

} // namespace organiser
