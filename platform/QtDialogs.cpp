// The dialog layer on QMessageBox, QInputDialog, QFileDialog, QColorDialog and QFontDialog.
#include "platform/QtDialogs.h"

#include "platform/PasswordBox.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>

#include <utility>

namespace platform {

namespace {

// Each of our buttons and icons sits beside Qt's; a value missing from a table maps to NoButton or
// NoIcon.
constexpr std::pair<DialogButton, QMessageBox::StandardButton> buttonTable[] = {
    {DialogButton::Ok, QMessageBox::Ok},         {DialogButton::Cancel, QMessageBox::Cancel},
    {DialogButton::Yes, QMessageBox::Yes},       {DialogButton::No, QMessageBox::No},
    {DialogButton::Abort, QMessageBox::Abort},   {DialogButton::Retry, QMessageBox::Retry},
    {DialogButton::Ignore, QMessageBox::Ignore},
};

constexpr std::pair<MessageIcon, QMessageBox::Icon> iconTable[] = {
    {MessageIcon::None, QMessageBox::NoIcon},       {MessageIcon::Information, QMessageBox::Information},
    {MessageIcon::Warning, QMessageBox::Warning},   {MessageIcon::Error, QMessageBox::Critical},
    {MessageIcon::Question, QMessageBox::Question},
};

QMessageBox::StandardButton standardButton(DialogButton button) {
    for (const auto& [ours, qt] : buttonTable)
        if (ours == button)
            return qt;
    return QMessageBox::NoButton;
}

QMessageBox::Icon standardIcon(MessageIcon icon) {
    for (const auto& [ours, qt] : iconTable)
        if (ours == icon)
            return qt;
    return QMessageBox::NoIcon;
}

// Callers break lines the Windows way (CR LF, and LF CR in places); a plain-text box wants LF.
QString displayText(QString text) {
    // Order matters: if lone CRs were replaced first, each CR LF would become two line breaks. As
    // written, CR LF and LF CR each become one LF, and any CR left over becomes LF.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

// Turns a filter of alternating descriptions and patterns, split by '|', into Qt's form:
// "Texts|*.txt; *.log|All|*.*" gives "Texts (*.txt *.log)" and "All (*.*)". A description with no
// pattern part after it is dropped, and an empty filter gives no filters.
QStringList QtDialogs::nameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QStringList patterns = parts[i + 1].trimmed().split(QLatin1Char(';'), Qt::SkipEmptyParts);
        QStringList trimmed;
        for (const QString& pattern : patterns)
            trimmed << pattern.trimmed();
        filters << parts[i].trimmed() + QLatin1String(" (") + trimmed.join(QLatin1Char(' ')) +
                       QLatin1Char(')');
    }
    return filters;
}

DialogButton QtDialogs::showMessageBox(QWidget* parent, const MessageRequest& request) {
    QMessageBox box(parent);
    box.setWindowTitle(request.caption);
    box.setTextFormat(Qt::PlainText);
    box.setText(displayText(request.text));
    box.setIcon(standardIcon(request.icon));
    QList<std::pair<QAbstractButton*, DialogButton>> shown;
    for (DialogButton button : request.buttons) {
        QPushButton* added = box.addButton(standardButton(button));
        shown.append({added, button});
        // The first requested button is the default one, which Enter presses.
        if (shown.size() == 1)
            box.setDefaultButton(added);
    }
    box.exec();
    for (const auto& [widget, button] : shown)
        if (widget == box.clickedButton())
            return button;
    // Closing the box without clicking one of the added buttons leaves no match; the answer then
    // comes from closeAnswer for the requested buttons.
    return closeAnswer(request.buttons);
}

std::optional<QString> QtDialogs::showInputBox(QWidget* parent, const InputRequest& request) {
    // A masked request goes to PasswordBox, which shows '*' for each character; a cancelled box
    // gives no value, while an accepted empty one gives an empty string.
    if (request.masked) {
        PasswordBox box(request.caption, request.prompt, request.value, parent);
        if (box.exec() != QDialog::Accepted)
            return std::nullopt;
        return box.text();
    }
    QInputDialog box(parent);
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(request.caption);
    box.setLabelText(request.prompt);
    box.setTextValue(request.value);
    box.setTextEchoMode(request.masked ? QLineEdit::Password : QLineEdit::Normal);
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.textValue();
}

QStringList QtDialogs::showFileDialog(QWidget* parent, PromptKind kind, const FileRequest& request) {
    QFileDialog dialog(parent, request.caption, request.directory);
    // The overwrite question, when there is one, is the caller's own text, asked by the layer.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = nameFilters(request.filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    // Folder picking shows folders only; saving accepts a name that does not exist yet; opening
    // requires existing files, and several only when request.multiple is set.
    if (kind == PromptKind::Folder) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
    } else if (kind == PromptKind::SaveFile) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(request.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    }
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    // A cancelled dialog gives an empty list, the same as no selection.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

std::optional<ColourChoice> QtDialogs::showColourDialog(QWidget* parent, const ColourRequest& request) {
    // Qt keeps one set of custom colours for the process; each dialog brings its own sixteen.
    for (int i = 0; i < int(request.customColours.size()); ++i)
        QColorDialog::setCustomColor(i, request.customColours[i]);
    // An invalid colour starts the dialog at white.
    QColorDialog dialog(request.colour.isValid() ? request.colour : QColor(Qt::white), parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The custom colours are read back only on acceptance, so the caller keeps what the user
    // changed among them; a cancelled dialog returns nothing.
    ColourChoice choice{dialog.selectedColor(), {}};
    for (int i = 0; i < int(choice.customColours.size()); ++i)
        choice.customColours[i] = QColorDialog::customColor(i);
    return choice;
}

std::optional<QFont> QtDialogs::showFontDialog(QWidget* parent, const FontRequest& request) {
    QFontDialog dialog(request.font, parent);
    if (!request.effects) {
        // Qt's own dialog keeps underline and strike-out as the only check boxes, in one group.
        dialog.setOption(QFontDialog::DontUseNativeDialog);
        // Hides each group box that holds a check box, which takes underline and strike-out away
        // when effects are not asked for.
        for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
            if (auto* group = qobject_cast<QGroupBox*>(box->parentWidget()))
                group->hide();
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedFont();
}

// Returns the dialog's exec() result, such as QDialog::Accepted or QDialog::Rejected.
int QtDialogs::runModal(QDialog& dialog) {
    return dialog.exec();
}

bool QtDialogs::showPrintDialog(QWidget* parent, QPrinter& printer) {
    // The user's choices are written into the printer that is passed in; the result is true only
    // when the dialog is accepted.
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace platform
