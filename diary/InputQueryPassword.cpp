/*
 * Reads passwords through the platform dialog layer's masked input box and checks them against the
 * diary's rules. PasswordFits accepts a password only when it converts to Windows-1251 and back
 * unchanged. AskNewPassword loops over the box and that check until the user gives a password that
 * passes or cancels.
 */
#include "diary/InputQueryPassword.h"

#include "platform/Dialogs.h"
#include "records/Codec1251.h"

namespace lumettra {

bool InputQueryPassword(const QString& caption, const QString& prompt, QString& value, QChar mask,
                        QWidget* parent) {
    Q_UNUSED(mask); // the layer's masked box shows '*', the only mask the diary uses
    return platform::Dialogs::current().inputQuery(parent, caption, prompt, value, true);
}

bool PasswordFits(const QString& password) {
    // The round trip catches any character Windows-1251 lacks: a Greek α, for example, does not
    // come back as itself, so the comparison fails.
    return !password.isEmpty() && records::fromCp1251(records::toCp1251(password)) == password;
}

bool AskNewPassword(const QString& caption, const QString& prompt, QString& password, QWidget* parent) {
    for (;;) {
        QString typed;
        if (!InputQueryPassword(caption, prompt, typed, QLatin1Char('*'), parent))
            return false;
        // Empty is tested first so it gets its own message, even though PasswordFits would refuse
        // it too; each retry starts from an empty box, and on Cancel password is never assigned.
        if (typed.isEmpty()) {
            platform::Dialogs::current().error(parent, QString::fromUtf8("Пароль не может быть пустым!"));
            continue;
        }
        if (!PasswordFits(typed)) {
            platform::Dialogs::current().error(
                parent, QString::fromUtf8("В пароле есть знаки, которые дневник не может сохранить!"));
            continue;
        }
        password = typed;
        return true;
    }
}

} // namespace lumettra
