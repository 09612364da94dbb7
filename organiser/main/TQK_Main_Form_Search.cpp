// The main window's share of: record search, database scans, found records, phone lookup.
#include "organiser/main/TQK_Main_Form.h"

#include "organiser/search/GroupScan.h"
#include "organiser/search/TError_records_form.h"
#include "organiser/search/TForm14.h"
#include "organiser/search/TForm7.h"
#include "organiser/windows/TForm8.h"
#include "records/DateTime.h"
#include "records/FileRead.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTreeWidget>

#include <limits>
#include <new>

namespace organiser {

// The windows the search commands keep for the run.
class SearchCommands : public QObject {
public:
    using QObject::QObject;
    QPointer<search::TForm7> Form7;
    QPointer<search::TForm14> Form14;
};

namespace {

// Progress of a scan in the progress window, painted at most every few milliseconds and at the
// end.
class ScanProgressWindow {
public:
    explicit ScanProgressWindow(qint64 maximum) : maximum_(std::max<qint64>(maximum, 1)) {
        form_.ProgressBar1()->setRange(0, 1000);
        form_.ProgressBar1()->setValue(0);
    }
    ~ScanProgressWindow() { form_.close(); }

    TForm8& form() { return form_; }
    void show() {
        form_.ShowNow();
        sincePaint_.start();
    }
    void update(qint64 done, const QString& label, bool atEnd = false) {
        if (!atEnd && sincePaint_.elapsed() < 30)
            return;
        form_.ProgressBar1()->setValue(int(std::min(done, maximum_) * 1000 / maximum_));
        form_.Label1()->setText(label);
        form_.repaint();
        sincePaint_.start();
    }

private:
    TForm8 form_;
    qint64 maximum_;
    QElapsedTimer sincePaint_;
};

} // namespace

void TQK_Main_Form::BuildSearchCommands() {
    search_ = new SearchCommands(this);
    // The tool button carries the name; its action is what is taken.
    ToolButton1_->setObjectName(QStringLiteral("ToolButton1"));
    for (const char* name : {"ToolButton1", "SearchPerson", "FunctionsSearch"})
        if (QAction* action = TakeCommand(QString::fromUtf8(name)))
            connect(action, &QAction::triggered, this, [this] { ToolButton1Click(); });
    if (QAction* action = TakeCommand(QStringLiteral("N37")))
        connect(action, &QAction::triggered, this, [this] { N37Click(); });
    if (QAction* action = TakeCommand(QStringLiteral("N64")))
        connect(action, &QAction::triggered, this, [this] { N64Click(); });
    if (QAction* action = TakeCommand(QStringLiteral("N95")))
        connect(action, &QAction::triggered, this, [this] { N95Click(); });
    if (QAction* action = TakeCommand(QStringLiteral("N108")))
        connect(action, &QAction::triggered, this, [this] { N108Click(); });
}

void TQK_Main_Form::ToolButton1Click() {
    if (!search_->Form7)
        search_->Form7 = new search::TForm7(*this);
    platform::Dialogs::current().execModal(*search_->Form7);
}

void TQK_Main_Form::N108Click() {
    if (!search_->Form14)
        search_->Form14 = new search::TForm14(this);
    platform::Dialogs::current().execModal(*search_->Form14);
}

void TQK_Main_Form::ReloadOpenGroup() {
    if (CurrentGroup().isEmpty())
        return;
    const QTreeWidgetItem* node = SelectedNode();
    if (node && IsGroup(node) && node->text(0) == CurrentGroup()) {
        TreeView1Click(nullptr);
        return;
    }
    // A section is shown: its list is empty, but the open group's records stay in memory and are
    // what the next switch saves. Old records kept after a failed read could later be saved over
    // what the other window wrote, so the group is then closed.
    if (const records::FileResult loaded = LoadOpenGroup(CurrentGroup_); !loaded) {
        EmptyList();
        ShowError(loaded.message, QStringLiteral("TreeView1Click"));
    }
}

void TQK_Main_Form::N37Click() {
    QCoreApplication::processEvents();
    const search::GroupNames groups = search::ReadGroupNames(search::TreeLines::Statistics);
    if (groups.failed()) {
        ShowError(groups.error, QStringLiteral("N37Click"));
        return;
    }
    search::RecordStatistics statistics;
    {
        ScanProgressWindow progress(search::RecordsOnDisk(groups.names));
        progress.show();
        statistics = search::CountRecords(groups.names, [&progress](qint64 done, qint64) {
            progress.update(done, QStringLiteral("Записей: ") + QString::number(done));
        });
        progress.update(statistics.records, QStringLiteral("Записей: ") + QString::number(statistics.records),
                        true);
        search::ScanPause(250);
    }
    // The message keeps its LF CR line ends; the box shows each as one line break.
    QString shown = search::StatisticsMessage(statistics);
    shown.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    platform::Dialogs::current().showMessage(this, shown);
}

namespace {

void RunCleaningScan(TQK_Main_Form& main, search::CleaningTest test, const QString& procName) {
    // Every group file holds the latest records before the scan reads them; a group that did not
    // change holds them already. Records the scan would show from an older file could be deleted
    // by position, so a failed save ends the scan.
    if (!main.SaveOpenGroupIfModified(procName))
        return;
    const search::GroupNames groups = search::ReadGroupNames(search::TreeLines::Cleaning);
    if (groups.failed()) {
        main.ShowError(groups.error, procName);
        return;
    }
    std::vector<search::FoundRecord> found;
    try {
        ScanProgressWindow progress(search::RecordsOnDisk(groups.names));
        progress.show();
        found = search::ScanForCleaning(
            groups.names, test, records::clock().now(), [&](qint64 done, qint64 rows) {
                progress.update(done, QStringLiteral("Записей ") + QString::number(rows));
            });
        progress.update(std::numeric_limits<qint64>::max(),
                        QStringLiteral("Записей ") + QString::number(found.size()), true);
        search::ScanPause(200);
    } catch (const std::bad_alloc&) {
        // The rows could not be made, which no group is to blame for; the progress window is gone.
        main.ShowError(records::notEnoughMemory(), procName);
        return;
    }
    if (found.empty()) {
        platform::Dialogs::current().messageDlg(&main, QStringLiteral("Таких записей не найдено!"),
                                                platform::MessageIcon::Information,
                                                {platform::DialogButton::Ok});
        return;
    }
    auto* window = new search::TError_records_form(main, found);
    window->show();
}

} // namespace

void TQK_Main_Form::N64Click() {
    RunCleaningScan(*this, search::CleaningTest::MissingAttachment, QStringLiteral("N64Click"));
}

void TQK_Main_Form::N95Click() {
    RunCleaningScan(*this, search::CleaningTest::PastCounter, QStringLiteral("N95Click"));
}

} // namespace organiser
