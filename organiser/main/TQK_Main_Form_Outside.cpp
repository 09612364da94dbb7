// The main window's share of: outside programs and libraries, computed dates.
#include "organiser/main/TQK_Main_Form.h"

#include "organiser/outside/ComputedDates.h"
#include "organiser/windows/TShowHotKeys.h"
#include "outside/DateTexts.h"
#include "outside/OutsideLibraries.h"
#include "platform/Desktop.h"
#include "platform/PageView.h"
#include "platform/SharedLibrary.h"
#include "records/Codec1251.h"
#include "records/DateTime.h"
#include "records/Dates.h"
#include "records/Folders.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

namespace organiser {

namespace {
// Each library name is appended to records::ProgramFolder() by CallOutsideLibrary, so the library
// must sit in the program folder. The group and record exports all share kExportLibrary.
const QString kExportLibrary = QStringLiteral("TovrenExpWord.so");
const QString kZodiacLibrary = QStringLiteral("Kelvarro.so");
const QString kUpdateLibrary = QStringLiteral("Brevant.so");
const QString kNoTempFolder = QStringLiteral("Не найдена папка для временных файлов.");
} // namespace

// Registers the holiday viewer, the exports and the outside-library commands, then builds the
// "Даты" menu. UpdateMenuStates runs last, once every new action exists.
void TQK_Main_Form::BuildOutsideCommands() {
    TakeCommand("N45", &TQK_Main_Form::RunHolidayViewer);
    notBuilt_.remove(HolidaysButton_);
    HolidaysButton_->setEnabled(true);
    connect(HolidaysButton_, &QAction::triggered, this, [this] { RunHolidayViewer(); });
    TakeCommand("Word1", &TQK_Main_Form::Word1Click);
    TakeCommand("Word2", &TQK_Main_Form::Word2Click);
    TakeCommand("Word4", &TQK_Main_Form::Word4Click);
    TakeCommand("Word5", &TQK_Main_Form::Word5Click);
    TakeCommand("N110", &TQK_Main_Form::N110Click);
    TakeCommand("N111", &TQK_Main_Form::N111Click);

    // "Даты" follows "Функции".
    auto* dates = new QMenu(QStringLiteral("Даты"), this);
    dates->setObjectName(QStringLiteral("N88"));
    // before stays null when no menu named "N13" is found or when that menu is the last one, and
    // insertMenu then appends "Даты" at the end. The loop stops one short so that top[i + 1] is
    // always valid: with 5 top actions and "N13" at index 4, nothing matches. If several menus
    // match, the last match wins.
    QAction* before = nullptr;
    const QList<QAction*> top = menuBar()->actions();
    for (qsizetype i = 0; i + 1 < top.size(); ++i)
        if (top[i]->menu() && top[i]->menu()->objectName() == QLatin1String("N13"))
            before = top[i + 1];
    menuBar()->insertMenu(before, dates);
    // The member-function pointer is captured by value, since the connected lambda outlives this
    // call.
    const auto item = [&](const char* name, const char* caption, void (TQK_Main_Form::*handler)()) {
        connect(AddCommand(dates, name, caption), &QAction::triggered, this,
                [this, handler] { (this->*handler)(); });
    };
    item("ShowDay1", "Показать дату пасхи", &TQK_Main_Form::ShowDay1Click);
    item("N91", "Показать дату страстной пятницы", &TQK_Main_Form::N91Click);
    item("Sysadmin1", "Показать День Sysadmin'а", &TQK_Main_Form::Sysadmin1Click);
    UpdateMenuStates();
}

// When the viewer is found, it is started with no arguments and the message is skipped.
void TQK_Main_Form::RunHolidayViewer() {
    const QString path = records::ProgramFolder() + QStringLiteral("Festivue");
    if (QFileInfo::exists(path)) {
        platform::Desktop::current().startProgram(path, {});
        return;
    }
    // Not the error reporter: nothing of this goes to "Error.log".
    platform::Dialogs::current().messageDlg(this, QStringLiteral("Festivue не найден!"),
                                            platform::MessageIcon::Error, {platform::DialogButton::Ok});
}

// The checks run in order: the file exists, it loads, the export is found. Each failure is
// reported under procName with its own message, and nothing is called. On success, CallThenFree
// takes ownership of the library. Only a LibraryCallError is caught and reported; any other
// exception passes on to the caller.
void TQK_Main_Form::CallOutsideLibrary(const QString& fileName, const char* exportName,
                                       const QString& procName, const std::function<void(void*)>& call) {
    const QString path = records::ProgramFolder() + fileName;
    if (!QFileInfo::exists(path)) {
        ShowError(QStringLiteral("Ненайдена библиотека ") + fileName, procName);
        return;
    }
    std::unique_ptr<platform::SharedLibrary> library = platform::SharedLibrary::load(path);
    if (!library) {
        ShowError(QStringLiteral("Ошибка загрузки библиотеки ") + fileName, procName);
        return;
    }
    void* function = library->symbol(exportName);
    if (!function) {
        library.reset();
        ShowError(QStringLiteral("Ошибка библиотеки ") + fileName, procName);
        return;
    }
    try {
        // function is captured by reference, which holds because it is only used during this call.
        platform::CallThenFree(std::move(library), [&](platform::SharedLibrary&) { call(function); });
    } catch (const platform::LibraryCallError& error) {
        ShowError(QString::fromLocal8Bit(error.what()), procName);
    }
}

void TQK_Main_Form::GroupToWord(const char* exportName, const QString& procName) {
    CallOutsideLibrary(kExportLibrary, exportName, procName, [this](void* function) {
        // The exporter receives the address of the open group itself, not a copy.
        reinterpret_cast<ExportGroupToWordFunction>(function)(&Peoples_);
    });
}

void TQK_Main_Form::RecordToWord(const char* exportName, const QString& procName) {
    CallOutsideLibrary(kExportLibrary, exportName, procName, [this](void* function) {
        // The exporter gets a copy that starts out as an empty record. When Get returns false for
        // the selected row, nothing is exported, though the library was still loaded.
        records::TPeopleRecord copy = records::emptyRecord();
        if (Peoples_.Get(SelectedRow(), copy))
            reinterpret_cast<ExportRecordToWordFunction>(function)(&copy);
    });
}

void TQK_Main_Form::Word1Click() {
    GroupToWord("ExportPeoplesToWord", QStringLiteral("Word1Click"));
}

void TQK_Main_Form::Word2Click() {
    GroupToWord("ExportEventsToWord", QStringLiteral("Word2Click"));
}

void TQK_Main_Form::Word4Click() {
    RecordToWord("ExportPeopleToWord", QStringLiteral("Word4Click"));
}

void TQK_Main_Form::Word5Click() {
    RecordToWord("ExportEventToWord", QStringLiteral("Word5Click"));
}

// The selected record and the temp folder are checked before the library is touched, so a failure
// there loads nothing.
void TQK_Main_Form::N110Click() {
    static const QString procName = QStringLiteral("N110Click");
    records::TPeopleRecord rec = records::emptyRecord();
    if (!Peoples_.Get(SelectedRow(), rec))
        return;
    const QString temp = records::TempFolder();
    if (temp.isEmpty()) {
        ShowError(kNoTempFolder, procName);
        return;
    }
    CallOutsideLibrary(kZodiacLibrary, "ShowZnak", procName, [&](void* function) {
        // The sign text is passed as CP1251 bytes, which live in sign until the call returns.
        const QByteArray sign = records::toCp1251(outside::getMarkKelvarro(rec));
        reinterpret_cast<ShowZnakFunction>(function)(sign.constData());
        const QString page = temp + QString::fromLatin1(KelvarroPageName);
        {
            TShowHotKeys window(this);
            window.setWindowTitle(QStringLiteral("Информация о знаке зодиака на: ") +
                                  records::shortText(rec.nameid));
            window.WebBrowser1()->navigate(page);
            platform::Dialogs::current().execModal(window);
        }
        // The page file is removed once the modal window has closed.
        QFile::remove(page);
    });
}

void TQK_Main_Form::N111Click() {
    // Execute takes no arguments, so the lambda ignores the open group and the selection.
    CallOutsideLibrary(kUpdateLibrary, "Execute", QStringLiteral("N111Click"),
                       [](void* function) { reinterpret_cast<BrevantExecuteFunction>(function)(); });
}

// Each date command uses the current year from records::clock().
void TQK_Main_Form::ShowDay1Click() {
    platform::Dialogs::current().showMessage(this, QStringLiteral("Дата пасхи: ") +
                                                       EasterDate(records::clock().today().year()));
}

void TQK_Main_Form::N91Click() {
    platform::Dialogs::current().showMessage(this, QStringLiteral("Дата страстной пятницы: ") +
                                                       GoodFridayDate(records::clock().today().year()));
}

// Unlike EasterDate and GoodFridayDate, SysadminDay yields a date, which ShortDateText turns into
// text.
void TQK_Main_Form::Sysadmin1Click() {
    platform::Dialogs::current().showMessage(
        this, QStringLiteral("День Системного Администратора:") +
                  records::ShortDateText(SysadminDay(records::clock().today().year())));
}

} // namespace organiser
