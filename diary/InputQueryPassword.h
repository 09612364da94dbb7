// The password box and the rules a password must meet.
#pragma once

#include <QChar>
#include <QString>

class QWidget;

namespace lumettra {

// The dialog layer's masked input box (every typed character shown as the mask, '*'). True on
// OK with value set to the text typed; false on Cancel with value unchanged.
bool InputQueryPassword(const QString& caption, const QString& prompt, QString& value, QChar mask,
                        QWidget* parent = nullptr);

// Not empty, and every character one that Windows-1251 holds (any other would be saved as '?').
bool PasswordFits(const QString& password);

// Asks for a new password until one fits, explaining each refusal; false on Cancel.
bool AskNewPassword(const QString& caption, const QString& prompt, QString& password,
                    QWidget* parent = nullptr);

} // namespace lumettra
