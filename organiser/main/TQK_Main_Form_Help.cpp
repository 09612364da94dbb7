// The main window's share of: small windows and help pages.
#include "organiser/main/TQK_Main_Form.h"

#include "organiser/HotKeys.h"
#include "organiser/help/HotKeysPage.h"
#include "organiser/help/MakerAddress.h"
#include "organiser/help/TForm3.h"
#include "organiser/windows/TShowHotKeys.h"
#include "platform/Desktop.h"
#include "platform/PageView.h"
#include "records/AtomicFile.h"
#include "records/Folders.h"
#include "records/MiscFunctions.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>

namespace organiser {

namespace {

// Shown by N1BClick when records::TempFolder gives an empty path.
const QString kNoTempFolder = QStringLiteral("Не найдена папка для временных файлов.");

// The outside libraries the settings-files list names, after VelmoraFun, when they are there.
constexpr const char* kOptionalLibraries[] = {"TovrenExpWord.so", "Kelvarro.so", "Brevant.so"};

} // namespace

void TQK_Main_Form::BuildHelpCommands() {
    TakeCommand("N23", &TQK_Main_Form::N23Click);
    TakeCommand("N70", &TQK_Main_Form::N70Click);
    TakeCommand("N1B", &TQK_Main_Form::N1BClick);
    TakeCommand("N71", &TQK_Main_Form::N71Click);
    TakeCommand("OptionsShow", &TQK_Main_Form::OptionsShowClick);
    TakeCommand("N69", &TQK_Main_Form::N69Click);
    TakeCommand("AN1", &TQK_Main_Form::AN1Click);
}

// The page window lives on the stack and is shown modally, so it is gone when this returns. An
// empty caption keeps the window's own title.
void TQK_Main_Form::ShowPageWindow(const QString& caption, const QString& path) {
    TShowHotKeys page(this);
    if (!caption.isEmpty())
        page.setWindowTitle(caption);
    page.WebBrowser1()->navigate(path);
    platform::Dialogs::current().execModal(page);
}

void TQK_Main_Form::N23Click() {
    TForm3 about(this);
    platform::Dialogs::current().execModal(about);
}

void TQK_Main_Form::N70Click() {
    ShowPageWindow(QStringLiteral("Руководство"), records::ProgramFolder() + QStringLiteral("help.html"));
}

// The hot-keys page is built again at every call from the two keys now in the settings. It is
// written to the temporary folder before it is shown.
void TQK_Main_Form::N1BClick() {
    static const QString procName = QStringLiteral("N1BClick");
    const QString temp = records::TempFolder();
    if (temp.isEmpty()) {
        ShowError(kNoTempFolder, procName);
        return;
    }
    const QString path = records::joinPath(temp, QString::fromLatin1(HotKeysPageName));
    const records::Settings settings(IniPath_);
    QString reason;
    if (!records::writeFileAtomically(path, HotKeysPage(organiser::TrayHotKey(settings), organiser::DirHotKey(settings)),
                                      &reason)) {
        ShowError(QStringLiteral("Unable to write to %1").arg(path), procName);
        return;
    }
    ShowPageWindow(QString(), path);
}

void TQK_Main_Form::N71Click() {
    ShowPageWindow(QStringLiteral("Что нового?"), records::ProgramFolder() + QStringLiteral("history.html"));
}

// This builds two blocks: the settings files, then the components with their file versions. Each
// block has a heading and a rule of 63 dashes, an empty line sits between them, and the lines are
// joined with CR LF.
QString TQK_Main_Form::SettingsFilesText() const {
    const QString rule(63, QLatin1Char('-'));
    const QString options = records::OptionsFolder();
    const QString program = records::ProgramFolder();
    // Each entry is the library's name, three tabs, then "version" and the version read from that
    // file in the program folder.
    const auto library = [&](const QString& name) {
        return name + QStringLiteral("\t\t\t version ") + records::FileVersionOf(program + name);
    };
    QStringList lines{
        QStringLiteral("Файлы настройки Tovren Velmora"),
        rule,
        IniPath_,
        TreePath_,
        TreeStatePath_,
        options + QStringLiteral("customColors.opt"),
        options + QStringLiteral("defaultaddress.opt"),
        options + QStringLiteral("Stickers.sdb"),
        QString(),
        QStringLiteral("Компоненты Tovren Velmora"),
        rule,
        library(QStringLiteral("VelmoraFun.so")),
    };
    for (const char* name : kOptionalLibraries) {
        if (QFileInfo::exists(program + QString::fromLatin1(name)))
            lines << library(QString::fromLatin1(name));
    }
    return lines.join(QStringLiteral("\r\n"));
}

void TQK_Main_Form::OptionsShowClick() {
    platform::Dialogs::current().showMessage(this, SettingsFilesText());
}

void TQK_Main_Form::N69Click() {
    // With no address set, a message is shown instead of a link being opened; AN1Click does the
    // same for the mail address.
    if (MakerSite.isEmpty()) {
        platform::Dialogs::current().showMessage(this, NoMakerSiteText.toString());
        return;
    }
    platform::Desktop::current().openLink(MakerSite.toString());
}

void TQK_Main_Form::AN1Click() {
    if (MakerMail.isEmpty()) {
        platform::Dialogs::current().showMessage(this, NoMakerMailText.toString());
        return;
    }
    QCoreApplication::processEvents();
    platform::Desktop::current().openLink(QStringLiteral("mailto:") + MakerMail.toString());
}

} // namespace organiser
