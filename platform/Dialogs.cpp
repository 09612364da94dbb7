// The dialog layer's own rules: the system's boxes, default suffixes, the overwrite question.
#include "platform/Dialogs.h"

#include "platform/QtDialogs.h"
#include "platform/UserInterface.h"

#include <QDialog>
#include <QFileInfo>

namespace platform {

namespace {

// The layer a test has set; while it is null, current() returns the real dialogs.
Dialogs* installed = nullptr;

// A name is returned unchanged when it is empty, when there is no default suffix, or when it
// already has a suffix. For example, "report" with suffix "peo" becomes "report.peo", but
// "report.txt" stays as it is. Because an empty name stays empty, a cancelled dialog still yields
// an empty text.
QString withDefaultSuffix(const QString& name, const QString& suffix) {
    if (name.isEmpty() || suffix.isEmpty() || !QFileInfo(name).suffix().isEmpty())
        return name;
    return name + QLatin1Char('.') + suffix;
}

// Each invalid colour becomes white. This is applied to the colours going in and to those coming
// back, so the caller keeps what the dialog showed.
CustomColours shownAsTheDialogShowsThem(CustomColours colours) {
    for (QColor& colour : colours)
        if (!colour.isValid())
            colour = Qt::white;
    return colours;
}

QString applicationTitle() {
    return ApplicationTitle();
}

} // namespace

Dialogs& Dialogs::current() {
    // Built on the first call and used whenever nothing is installed.
    static QtDialogs real;
    return installed ? *installed : real;
}

void Dialogs::setCurrent(Dialogs* dialogs) {
    installed = dialogs;
}

// Cancel comes first, then No. For example, {Yes, No} closed gives No, {Ok} gives Ok, and {Yes,
// Retry} gives None.
DialogButton Dialogs::closeAnswer(const QList<DialogButton>& buttons) {
    if (buttons.contains(DialogButton::Cancel))
        return DialogButton::Cancel;
    if (buttons.contains(DialogButton::No))
        return DialogButton::No;
    return buttons.size() == 1 ? buttons.first() : DialogButton::None;
}

DialogButton Dialogs::message(QWidget* parent, const MessageRequest& request) {
    return showMessageBox(parent, request);
}

void Dialogs::error(QWidget* parent, const QString& text) {
    showMessageBox(parent, {QStringLiteral("Ошибка"), text, MessageIcon::Error, {DialogButton::Ok}});
}

DialogButton Dialogs::messageDlg(QWidget* parent, const QString& text, MessageIcon icon,
                                 const QList<DialogButton>& buttons) {
    struct Caption {
        MessageIcon icon;
        const char* caption;
    };
    static constexpr Caption captions[] = {
        {MessageIcon::Information, "Information"},
        {MessageIcon::Warning, "Warning"},
        {MessageIcon::Error, "Error"},
        {MessageIcon::Question, "Confirm"},
    };
    // This caption stays when no table entry matches, which is the case for MessageIcon::None.
    QString caption = applicationTitle();
    for (const Caption& entry : captions)
        if (entry.icon == icon)
            caption = QString::fromLatin1(entry.caption);
    return showMessageBox(parent, {caption, text, icon, buttons});
}

DialogButton Dialogs::confirm(QWidget* parent, const QString& text) {
    return messageDlg(parent, text, MessageIcon::Question, {DialogButton::Ok, DialogButton::Cancel});
}

void Dialogs::showMessage(QWidget* parent, const QString& text) {
    showMessageBox(parent, {applicationTitle(), text, MessageIcon::None, {DialogButton::Ok}});
}

bool Dialogs::inputQuery(QWidget* parent, const QString& caption, const QString& prompt, QString& value,
                         bool masked) {
    const std::optional<QString> typed = showInputBox(parent, {caption, prompt, value, masked});
    // The box returns nothing on Cancel, and value is then left untouched.
    if (!typed)
        return false;
    value = *typed;
    return true;
}

QString Dialogs::openFileName(QWidget* parent, const FileRequest& request) {
    // Multiple selection is forced off, and only the first chosen name is kept.
    FileRequest single = request;
    single.multiple = false;
    const QStringList chosen = openFileNames(parent, single);
    return chosen.isEmpty() ? QString() : chosen.first();
}

QStringList Dialogs::openFileNames(QWidget* parent, FileRequest request) {
    QStringList chosen = showFileDialog(parent, PromptKind::OpenFile, request);
    // Empty entries are removed so that they cannot appear among the chosen files.
    chosen.removeAll(QString());
    for (QString& name : chosen)
        name = withDefaultSuffix(name, request.defaultSuffix);
    return chosen;
}

QString Dialogs::saveFileName(QWidget* parent, const FileRequest& request) {
    FileRequest shown = request;
    // The save dialog is shown again until a name is accepted or the user cancels.
    for (;;) {
        const QStringList chosen = showFileDialog(parent, PromptKind::SaveFile, shown);
        if (chosen.isEmpty() || chosen.first().isEmpty())
            return QString();
        // The existence test below uses the name with the default suffix added. For example,
        // "data" with suffix "peo" is checked as "data.peo".
        const QString name = withDefaultSuffix(chosen.first(), shown.defaultSuffix);
        if (shown.overwriteQuestion.isEmpty() || !QFileInfo::exists(name))
            return name;
        if (confirm(parent, shown.overwriteQuestion) == DialogButton::Ok)
            return name;
        // The dialog stays open on the name the user chose, as if it had never closed.
        shown.directory = QFileInfo(name).absolutePath();
        shown.fileName = name;
    }
}

QString Dialogs::folderName(QWidget* parent, const FileRequest& request) {
    // A folder name gets no default suffix.
    const QStringList chosen = showFileDialog(parent, PromptKind::Folder, request);
    return chosen.isEmpty() ? QString() : chosen.first();
}

std::optional<ColourChoice> Dialogs::chooseColour(QWidget* parent, const ColourRequest& request) {
    ColourRequest shown = request;
    shown.customColours = shownAsTheDialogShowsThem(request.customColours);
    std::optional<ColourChoice> choice = showColourDialog(parent, shown);
    if (choice)
        choice->customColours = shownAsTheDialogShowsThem(choice->customColours);
    return choice;
}

std::optional<QFont> Dialogs::chooseFont(QWidget* parent, const FontRequest& request) {
    std::optional<QFont> font = showFontDialog(parent, request);
    // Without effects, the underline and strike-out that came from the dialog are replaced by
    // those of the starting font.
    if (font && !request.effects) {
        font->setUnderline(request.font.underline());
        font->setStrikeOut(request.font.strikeOut());
    }
    return font;
}

bool Dialogs::choosePrinter(QWidget* parent, QPrinter& printer) {
    return showPrintDialog(parent, printer);
}

int Dialogs::execModal(QDialog& dialog) {
    // Modal windows also go through the virtual layer, so an installed layer decides the result.
    return runModal(dialog);
}

} // namespace platform
