// The one dialog layer: message boxes, input boxes, file, folder, colour and font dialogs and
// every modal window go through here, so a test can answer each of them.
#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class QDialog;
class QPrinter;
class QWidget;

namespace platform {

// A button of a message box, and the answer the box gives back.
enum class DialogButton { None, Ok, Cancel, Yes, No, Abort, Retry, Ignore };

enum class MessageIcon { None, Information, Warning, Error, Question };

// What kind of prompt a dialog is; tests see it on every recorded prompt.
enum class PromptKind { Message, Input, OpenFile, SaveFile, Folder, Colour, Font, Modal, Print };

struct MessageRequest {
    QString caption;
    QString text; // shown as plain text, never as markup
    MessageIcon icon = MessageIcon::None;
    QList<DialogButton> buttons{DialogButton::Ok}; // in the order shown; the first is the default
};

struct InputRequest {
    QString caption;
    QString prompt;
    QString value;       // the text the box starts with
    bool masked = false; // each typed character shows as '*'
};

// Open, save and folder dialogs. The filter is written as callers have it:
// "People file|*.peo", "Html files|*.htm;*.html|All files|*.*".
struct FileRequest {
    QString caption; // empty: the dialog's own
    QString filter;
    QString defaultSuffix; // appended (after a '.') to a chosen name that has no suffix
    QString directory;
    QString fileName;          // the name the dialog proposes
    bool multiple = false;     // open dialogs: several files may be chosen
    QString overwriteQuestion; // save dialogs: asked when the chosen file exists (empty: never)
};

// Sixteen custom colours travel in and out of every colour dialog. An unset one (an invalid
// QColor) shows as white, as the system's dialog shows it, and comes back as white.
using CustomColours = std::array<QColor, 16>;

struct ColourRequest {
    QColor colour;
    CustomColours customColours;
};

struct ColourChoice {
    QColor colour;
    CustomColours customColours;
};

struct FontRequest {
    QFont font;
    // Without effects the dialog offers no underline or strike-out, and the chosen font keeps
    // the underline and strike-out of the starting font.
    bool effects = true;
};

class Dialogs {
public:
    // The layer in use: the real dialogs unless a test has set another.
    static Dialogs& current();
    // Tests install their scripted layer here; nullptr restores the real one.
    static void setCurrent(Dialogs* dialogs);

    virtual ~Dialogs() = default;

    // Any message box with the caller's caption, text, icon and buttons; returns the button
    // pressed, or closeAnswer(buttons) when the box was closed without one.
    DialogButton message(QWidget* parent, const MessageRequest& request);

    // The error box: caption "Ошибка", error icon, one OK button.
    void error(QWidget* parent, const QString& text);

    // The class library's message dialog, whose caption follows its icon ("Confirm" for the
    // question icon, "Information", "Warning", "Error"; the application's title without icon).
    DialogButton messageDlg(QWidget* parent, const QString& text, MessageIcon icon,
                            const QList<DialogButton>& buttons);

    // The confirmation box: caption "Confirm", question icon, OK and Cancel; closing it answers
    // Cancel. It is always shown: whether confirmations are switched off is the caller's test.
    DialogButton confirm(QWidget* parent, const QString& text);

    // The plain message box: the application's title as caption, no icon, one OK button.
    void showMessage(QWidget* parent, const QString& text);

    // The one-line input box, starting with value. Returns false on Cancel, leaving value as it
    // was; on OK value holds the text typed.
    bool inputQuery(QWidget* parent, const QString& caption, const QString& prompt, QString& value,
                    bool masked = false);

    // Open dialog: the chosen file, or an empty text on Cancel.
    QString openFileName(QWidget* parent, const FileRequest& request);
    // Open dialog with several files selectable: the chosen files, or none on Cancel.
    QStringList openFileNames(QWidget* parent, FileRequest request);
    // Save dialog: the chosen file, or an empty text on Cancel. With an overwrite question, an
    // existing chosen file is confirmed first and any answer but OK opens the dialog again.
    QString saveFileName(QWidget* parent, const FileRequest& request);
    // Folder browser: the chosen folder, or an empty text on Cancel.
    QString folderName(QWidget* parent, const FileRequest& request);

    std::optional<ColourChoice> chooseColour(QWidget* parent, const ColourRequest& request);
    std::optional<QFont> chooseFont(QWidget* parent, const FontRequest& request);

    // The print dialog: true when the user chose where to print and pressed Print; the printer
    // then carries the choice (a printer of the system, or a PDF file).
    bool choosePrinter(QWidget* parent, QPrinter& printer);

    // Runs a window modally and returns its result (QDialog::Accepted, Rejected or its own).
    int execModal(QDialog& dialog);

    // The answer of a message box closed without a button: Cancel, else No, else its only
    // button, else None.
    static DialogButton closeAnswer(const QList<DialogButton>& buttons);

protected:
    virtual DialogButton showMessageBox(QWidget* parent, const MessageRequest& request) = 0;
    virtual std::optional<QString> showInputBox(QWidget* parent, const InputRequest& request) = 0;
    // kind is OpenFile, SaveFile or Folder; an empty list means Cancel.
    virtual QStringList showFileDialog(QWidget* parent, PromptKind kind, const FileRequest& request) = 0;
    virtual std::optional<ColourChoice> showColourDialog(QWidget* parent, const ColourRequest& request) = 0;
    virtual std::optional<QFont> showFontDialog(QWidget* parent, const FontRequest& request) = 0;
    virtual int runModal(QDialog& dialog) = 0;
    virtual bool showPrintDialog(QWidget* parent, QPrinter& printer) = 0;
};

} // namespace platform
