// The error box and its log entry, through the dialog layer.
#include "organiser/main/ShowError.h"

#include "platform/Dialogs.h"
#include "records/ErrorLog.h"

namespace organiser {

void ShowError(QWidget* owner, const QString& text, const QString& procName) {
    // Logged before the box waits for its click: a session that ends while it waits (a logout,
    // a termination signal) must not take the entry with it.
    records::WriteErrorLog(text, procName);
    platform::Dialogs::current().error(owner, text);
}

} // namespace organiser
