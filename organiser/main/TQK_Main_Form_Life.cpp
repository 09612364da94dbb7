// The main window's life: creation and the deferred start, the close, the window placement,
// messages from other processes, and the small services every part of the organiser uses.
#include "organiser/main/TQK_Main_Form.h"

#include "organiser/detail/RecordDetailView.h"
#include "organiser/main/ExceptionGuard.h"
#include "organiser/main/OpenWinSound.h"
#include "organiser/main/RecordListModel.h"
#include "organiser/main/ShowError.h"
#include "organiser/main/TWavePlay.h"
#include "organiser/stickers/TStickers.h"
#include "organiser/tray/TrayState.h"
#include "organiser/windows/CopyProgress.h"
#include "platform/Desktop.h"
#include "platform/TrayIcon.h"
#include "records/Folders.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSplitter>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>

namespace organiser {

namespace keys = records::keys;

namespace {

// The window as designed, before AdjustToScreen.
constexpr int DesignedWidth = 900;
constexpr int DesignedHeight = 640;
constexpr int DesignedTreeHeight = 233;
constexpr int DesignedLeftPanelWidth = 233;
constexpr int DesignedNameWidth = 130;
constexpr int DesignedCommentWidth = 100;
constexpr int DeferredStartMs = 10;
// Group names and record numbers travel as window-message atoms, which hold at most this much.
constexpr int AtomLength = 255;

// The placement keys in the section named after the window class.
const QString PlacementLeft = QStringLiteral("Left");
const QString PlacementTop = QStringLiteral("Top");
const QString PlacementWidth = QStringLiteral("Width");
const QString PlacementHeight = QStringLiteral("Height");
const QString PlacementMaximized = QStringLiteral("Maximized");

// The window sees every key before the focused control does, as the detail pages expect.
class KeyPreview : public QObject {
public:
    KeyPreview(QWidget* window, std::function<void(QKeyEvent*)> handler)
        : QObject(window), window_(window), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        // A key travels up from the focused control to its parents: look at it once, first.
        QWidget* focus = QApplication::focusWidget();
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->window() == window_ && widget == (focus ? focus : window_))
            handler_(static_cast<QKeyEvent*>(event));
        return false;
    }

private:
    QWidget* window_;
    std::function<void(QKeyEvent*)> handler_;
};

} // namespace

TQK_Main_Form::~TQK_Main_Form() {
    // The list's rows are the open group's, which goes before the controls do.
    listModel_->Empty();
    // The controls outlive this part of the object while the window is taken down: their
    // signals must not reach it any more.
    const QList<QObject*> sources{tree_,   list_,       list_->selectionModel(), Edit1_,
                                  detail_, EMailButton_, WWWButton_};
    for (QObject* source : sources)
        source->blockSignals(true);
    disconnect(qApp, nullptr, this, nullptr);
    endpoints_.reset();
    platform::TrayIcon::current().setActivationHandler(nullptr);
    platform::TrayIcon::current().hide();
    ExceptionGuard::setDescriber(nullptr);
    if (instance_ == this)
        instance_ = nullptr;
}

void TQK_Main_Form::FormCreate() {
    QScreen* screen = QGuiApplication::primaryScreen();
    AdjustToScreen(screen ? screen->geometry().width() : DesignedWidth);
    LayoutPrimed_ = false;

    IniPath_ = records::OptionsFolder() + QStringLiteral("options.ini");
    TreePath_ = records::OptionsFolder() + QStringLiteral("directory.opt");
    TreeStatePath_ = records::OptionsFolder() + QStringLiteral("treeitems.opt");

    CreatePluginHost();
    DragPressed_ = false;
    DragActive_ = false;

    LoadGroupTree();
    // The expanded nodes come back once the tree stands, bin included, on this thread.
    if (QFileInfo::exists(TreeStatePath_))
        QTimer::singleShot(0, this, [this] { LoadTreeState(); });

    KeyPreview_ =
        new KeyPreview(this, [this](QKeyEvent* key) { detail_->FormKeyDown(key->key(), key->modifiers()); });
    qApp->installEventFilter(KeyPreview_);

    LoadAppearance();
    ReadSettings();
    Peoples_.Clear();
    FillTrayData();
    CheckTrayParam();
    QTimer::singleShot(DeferredStartMs, this, [this] { DeferredStart(); });
    if (tree_->topLevelItemCount() > 0)
        tree_->setCurrentItem(tree_->topLevelItem(0));
    TreeView1Change();
    AddTraySystemMenuItem();

    TestQueries_ = qEnvironmentVariable("VELMORA_TEST_QUERIES") == QLatin1String("1");
    endpoints_ = platform::Ipc::current().openEndpoints(
        {platform::WindowAddress::byClass(MainFormClass),
         platform::WindowAddress::byCaption(MainFormCaption)},
        [this](const platform::IpcMessage& message) { return HandleMessage(message); });
    ExceptionGuard::setDescriber([this] { return DescribeForReport(); });
}

void TQK_Main_Form::AdjustToScreen(int screenWidth) {
    Scale_ = screenWidth < 1024 ? 80 : 100;
    resize(DesignedWidth * Scale_ / 100, DesignedHeight * Scale_ / 100);
}

void TQK_Main_Form::ReadSettings() {
    const records::Settings settings(IniPath_);
    StartDirHeight_ = settings.read(keys::DirHeight, DesignedTreeHeight * Scale_ / 100);
    StartLeftPanelWidth_ = settings.read(keys::LeftPanelWidth, DesignedLeftPanelWidth * Scale_ / 100);
    list_->header()->resizeSection(
        0, qMax(0, settings.read(keys::ListNameWidth, DesignedNameWidth * Scale_ / 100)));
    list_->header()->resizeSection(
        1, qMax(0, settings.read(keys::ListCommentWidth, DesignedCommentWidth * Scale_ / 100)));
    if (settings.read(keys::SaveActive)) {
        QTabWidget* pages = detail_->pageControl();
        const int page = settings.read(keys::FocusedPage, pages->currentIndex());
        if (page >= 0 && page < pages->count())
            pages->setCurrentIndex(page);
    }
    const bool toolBar = settings.read(keys::ToolbarVisible);
    ToolBar1_->setVisible(toolBar);
    N17_->setChecked(toolBar);
    const bool caption = settings.read(keys::CaptionVisible);
    Panel3_->setVisible(caption);
    N35_->setChecked(caption);
    RestorePlacement(settings);

    ShowRecycleBin(settings.read(keys::BinShow));
    if (settings.read(keys::RunJubilaan))
        platform::Desktop::current().startProgram(records::ProgramFolder() + QStringLiteral("Festivue"),
                                                  {QStringLiteral("#CLOSEONZERO"), QStringLiteral("#NOSHOW")},
                                                  platform::WindowMode::Hidden);
    ConfirmOn_ = settings.read(keys::MessageConfirm);
    LoadTrayKey();
    LoadDirKey();
    detail_->SetFieldsReadOnly(true);
    AutoTrayOn_ = settings.read(keys::AutoTray);
    StoreFolder_ = settings.read(keys::ConnectFolder);
    CommentMailFile_ = records::joinPath(StoreFolder_, QStringLiteral("Comment_or_text.txt"));
    RecordCounter_ = settings.read(keys::RecordIncIndex);
    detail_->setCommentWordWrap(settings.read(keys::WordWrap));
    StickerColor_ = settings.read(keys::StickerColor);
    StickerAlpha_ = settings.read(keys::StickerTransparent);
}

void TQK_Main_Form::RestorePlacement(const records::Settings& settings) {
    const records::IniFile& ini = settings.file();
    const QString section = QString::fromLatin1(keys::PlacementSection);
    if (settings.read(keys::SavePos)) {
        const QRect bounds(
            ini.readInteger(section, PlacementLeft, 0), ini.readInteger(section, PlacementTop, 0),
            ini.readInteger(section, PlacementWidth, 0), ini.readInteger(section, PlacementHeight, 0));
        // A place on a screen that is gone would put the window out of reach.
        bool onScreen = false;
        for (const QScreen* screen : QGuiApplication::screens())
            onScreen = onScreen || screen->availableGeometry().intersects(bounds);
        if (bounds.width() > 0 && bounds.height() > 0 && onScreen)
            setGeometry(bounds);
    }
    if (settings.read(keys::SaveState) && ini.readBool(section, PlacementMaximized, false))
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TQK_Main_Form::SavePlacement(const records::Settings& settings, records::SettingsBatch& batch) const {
    const QString section = QString::fromLatin1(keys::PlacementSection);
    if (settings.read(keys::SavePos)) {
        const QRect bounds = normalGeometry().isValid() ? normalGeometry() : geometry();
        batch.set(section, PlacementLeft, records::IniFile::encodeInteger(bounds.x()));
        batch.set(section, PlacementTop, records::IniFile::encodeInteger(bounds.y()));
        batch.set(section, PlacementWidth, records::IniFile::encodeInteger(bounds.width()));
        batch.set(section, PlacementHeight, records::IniFile::encodeInteger(bounds.height()));
    }
    if (settings.read(keys::SaveState))
        batch.set(section, PlacementMaximized, records::IniFile::encodeBool(isMaximized()));
}

void TQK_Main_Form::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (SizesApplied_)
        return;
    SizesApplied_ = true;
    const auto apply = [](QSplitter* splitter, int first) {
        const QList<int> sizes = splitter->sizes();
        const int total = sizes.value(0) + sizes.value(1);
        first = qBound(0, first, total);
        splitter->setSizes({first, total - first});
    };
    apply(leftSplitter_, StartDirHeight_);
    apply(mainSplitter_, StartLeftPanelWidth_);
}

void TQK_Main_Form::DeferredStart() {
    ResetRecordView();
    UpdateCountMode();
    RestoreActiveGroup([this] { ReopenedGroupIn_ = true; });
    LoadStickers();
    DeferredStartRan_ = true;
}

void TQK_Main_Form::closeEvent(QCloseEvent* event) {
    CloseForm();
    QMainWindow::closeEvent(event);
    // The other windows (stickers) stay as they are: they are not asked to close.
    if (tray_->QuitWhenClosed)
        QCoreApplication::exit(0);
}

// The small files first (the tree, its state, the settings, the stickers), then the open group,
// which may be large: a save that runs out of memory or time, or that the system ends, has cost
// nothing else. Each step runs even when one before it failed, and every failure is reported.
void TQK_Main_Form::CloseForm(bool sessionEnd) {
    if (Closed_)
        return;
    Closed_ = true;
    SessionEnding_ = sessionEnd;
    // A group still coming in at the close is not opened any more: nothing of it changed.
    StartRead_.superseded();
    static const QString procName = QStringLiteral("FormDestroy");
    DeleteOpenWinSound();
    const QString activeGroup = NodeText();
    const bool binShown = BinShown_;

    list_->clearSelection();
    ShowRecycleBin(false);
    SaveGroupTree(procName);
    SaveTreeState(procName);
    WriteSettings(activeGroup, binShown);
    SaveStickers();
    SaveOpenGroupIfModified(procName);
}

// Every key of the close in one change of the file, each placed as its own write would place it.
void TQK_Main_Form::WriteSettings(const QString& activeGroup, bool binShown) {
    const records::Settings settings(IniPath_);
    records::SettingsBatch batch;
    batch.set(keys::DirHeight, SizesApplied_ ? tree_->height() : StartDirHeight_);
    batch.set(keys::LeftPanelWidth, SizesApplied_ ? Panel1_->width() : StartLeftPanelWidth_);
    batch.set(keys::ListNameWidth, list_->header()->sectionSize(0));
    batch.set(keys::ListCommentWidth, list_->header()->sectionSize(1));
    // The items' ticks: full view hides the bars without changing what the user chose.
    batch.set(keys::ToolbarVisible, N17_->isChecked());
    batch.set(keys::CaptionVisible, N35_->isChecked());
    batch.set(keys::FocusedPage, detail_->pageControl()->currentIndex());
    if (!isMinimized())
        batch.set(keys::WindowState, isMaximized() ? 1 : 0);
    const QRect frame = frameGeometry();
    batch.set(keys::WindowWidth, frame.width());
    batch.set(keys::WindowHeight, frame.height());
    batch.set(keys::WindowLeft, frame.x());
    batch.set(keys::WindowTop, frame.y());
    batch.set(keys::BinShow, binShown);
    batch.set(keys::MessageConfirm, ConfirmOn_);
    // A tree that could not be read stands in for the user's: its node names none of theirs.
    if (TreeReadError_.isEmpty())
        batch.set(keys::ActiveGroup, activeGroup);
    batch.set(keys::RecordIncIndex, RecordCounter_);
    batch.set(keys::WordWrap, detail_->commentWordWrap());
    batch.set(keys::StickerColor, StickerColor_);
    batch.set(keys::StickerTransparent, StickerAlpha_);
    SavePlacement(settings, batch);
    QString error;
    if (!batch.commit(settings, &error))
        ShowError(error, QStringLiteral("FormDestroy"));
}

bool TQK_Main_Form::event(QEvent* event) {
    // Hints of every control end up here, as the application's hint handler had them.
    if (event->type() == QEvent::StatusTip) {
        AppHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

qint64 TQK_Main_Form::HandleMessage(const platform::IpcMessage& message) {
    switch (message.id) {
    case platform::WM_ACTIVATEINSTANCE:
        QTimer::singleShot(0, this, [this] { WMActivateInstance(); });
        return 0;
    case platform::WM_SHOWRECORD: {
        // Only ever matched against the tree's nodes and the open group's numbers.
        const QString group = message.strings.value(0).left(AtomLength);
        const QString number = message.strings.value(1).left(AtomLength);
        RunWhenReady([this, group, number] { WMShowRecord(group, number); });
        return 0;
    }
    case WM_CLOSE:
        RunWhenReady([this] { close(); });
        return 0;
    case WM_TESTWINDOWSHOWN:
        return TestQueries_ ? qint64(isVisible()) : -1;
    case WM_TESTTRAYKEYCODE:
        return TestQueries_ ? WatchedTrayKeyCode() : -1;
    case WM_TESTCLIPBOARDSTICKER:
        if (!TestQueries_)
            return -1;
        RunWhenReady([this] { N106Click(); });
        return 0;
    case WM_TESTSELECTEDRECORD: {
        records::TPeopleRecord rec;
        if (!TestQueries_ || SelectedRow() < 0 || !Peoples_.Get(SelectedRow(), rec))
            return -1;
        bool ok = false;
        const qint64 number = records::shortText(rec.RecordIndex).toLongLong(&ok);
        return ok ? number : -1;
    }
    default:
        return 0;
    }
}

// A request from another process waits for the deferred start, whose reopening of the last
// group would undo what the request selected, and while a dialog of this window is open or a copy
// runs, so it never changes the group or the tree under a command that is asking the user
// something or waiting for its copy. It does not wait for the reopened group's records: a node
// the request selects drops them.
void TQK_Main_Form::RunWhenReady(std::function<void()> work) {
    constexpr int ModalRetryMs = 100;
    if (!DeferredStartRan_ || QApplication::activeModalWidget() || CopyRunning()) {
        QTimer::singleShot(DeferredStartRan_ ? ModalRetryMs : DeferredStartMs, this,
                           [this, work] { RunWhenReady(work); });
        return;
    }
    QTimer::singleShot(0, this, std::move(work));
}

void TQK_Main_Form::WMActivateInstance() {
    LeaveTray();
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

records::ExceptionReport TQK_Main_Form::DescribeForReport() const {
    records::ExceptionReport report;
    report.selectedRow = SelectedRow();
    if (const QTreeWidgetItem* node = SelectedNode())
        report.selectedNodeText = node->text(0);
    report.recordsCount = Peoples_.Count();
    records::TPeopleRecord rec;
    if (report.selectedRow >= 0 && Peoples_.Get(report.selectedRow, rec))
        report.selectedNameId = records::shortText(rec.nameid);
    return report;
}

QString TQK_Main_Form::NextRecordIndex() {
    HandOutRecordNumbers(1);
    return QString::number(RecordCounter_);
}

// The counter is stored before the numbers are used, so none is handed out twice. When it cannot
// be stored the numbers still come from the counter in memory, which the close writes again; the
// user hears of it once, not at every record.
void TQK_Main_Form::HandOutRecordNumbers(int count) {
    RecordCounter_ += count;
    records::SettingsBatch counter;
    counter.set(keys::RecordIncIndex, RecordCounter_);
    QString error;
    QString reason;
    if (!counter.commit(records::Settings(IniPath_), &error, &reason) && !CounterFailureReported_) {
        CounterFailureReported_ = true;
        ShowError(reason.isEmpty() ? error : error + QStringLiteral(": ") + reason,
                  QStringLiteral("NextRecordIndex"));
    }
}

platform::DialogButton TQK_Main_Form::ConfirmAction(const QString& text) {
    if (!ConfirmOn_)
        return platform::DialogButton::Ok;
    return platform::Dialogs::current().confirm(this, text);
}

void TQK_Main_Form::ConfirmOverwrite(platform::FileRequest& request) const {
    request.overwriteQuestion = QStringLiteral("Файл существует! Заменить новым?");
}

void TQK_Main_Form::ShowError(const QString& text, const QString& procName) {
    // A box at the session's end would wait for a click while the desktop logs out.
    if (SessionEnding_)
        records::WriteErrorLog(text, procName);
    else
        organiser::ShowError(this, text, procName);
}

void TQK_Main_Form::PlayOpenSound() {
    const QString path = OpenWinSoundPath();
    if (!path.isEmpty())
        TWavePlay::Start(path);
}

void TQK_Main_Form::AppHint(const QString& hint) {
    statusPanels_[1]->setText(hint);
    statusPanels_[0]->setText(GroupCountText());
}

} // namespace organiser
