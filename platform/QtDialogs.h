// The dialog layer on Qt's own dialogs: what the user sees when no test answers.
#pragma once

#include "platform/Dialogs.h"

namespace platform {

class QtDialogs : public Dialogs {
public:
    // "People file|*.peo|All files|*.*" as Qt's name filters: "People file (*.peo)", ...
    static QStringList nameFilters(const QString& filter);

protected:
    DialogButton showMessageBox(QWidget* parent, const MessageRequest& request) override;
    std::optional<QString> showInputBox(QWidget* parent, const InputRequest& request) override;
    QStringList showFileDialog(QWidget* parent, PromptKind kind, const FileRequest& request) override;
    std::optional<ColourChoice> showColourDialog(QWidget* parent, const ColourRequest& request) override;
    std::optional<QFont> showFontDialog(QWidget* parent, const FontRequest& request) override;
    int runModal(QDialog& dialog) override;
    bool showPrintDialog(QWidget* parent, QPrinter& printer) override;
};

} // namespace platform
