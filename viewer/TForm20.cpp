// Festivue's window: its controls, the start and end, the scan, the filters and the hand-over.
#include "viewer/TForm20.h"

#include "outside/DateTexts.h"
#include "outside/Occasions.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Ipc.h"
#include "platform/TerminationSignals.h"
#include "records/ErrorLog.h"
#include "records/FileRead.h"
#include "records/Folders.h"
#include "records/GroupFile.h"
#include "records/GroupTree.h"
#include "records/NameCollation.h"
#include "records/Peoples.h"
#include "records/Settings.h"
#include "viewer/Pictures.h"
#include "viewer/RecordHit.h"
#include "viewer/TForm1.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QShowEvent>
#include <QSplitter>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <new>
#include <utility>

namespace viewer {

namespace {

constexpr int kClientWidth = 695;
constexpr int kClientHeight = 476;

// Pending events run at most this often during a scan: often enough for the window to answer
// at once, rarely enough that a scan of many thousand records is not spent in the event loop.
constexpr int kMessageIntervalMs = 8;
// How often the scan looks at the clock to see whether that time has come.
constexpr int kCallsPerClockLook = 16;

// How long the hand-over waits for the organiser to handle its message.
constexpr int kShowRecordTimeoutMs = 10000;
// How often the hand-over looks for the window of an organiser it has just started.
constexpr int kStartPollMs = 20;

constexpr int kFirstDay = -7;
constexpr int kLastDay = 7;

// The hit list's columns: name, occasion, group, record number.
constexpr int kGroupColumn = 2;
constexpr int kNumberColumn = 3;

struct DayButtonInfo {
    const char* caption;
    const char* hint;
};

// The day row's day buttons, days -7..7.
constexpr std::array<DayButtonInfo, 15> kDayButtons = {{
    {"-7", "Неделю назад"},
    {"-6", "6 дней, назад"},
    {"-5", "5 дней, назад"},
    {"-4", "4 дня, назад"},
    {"-3", "3 дня, назад"},
    {"-2", "Позавчера"},
    {"-1", "Вчера"},
    {"Сегодня", "Сегодня"},
    {"1", "Завтра"},
    {"2", "Послезавтра"},
    {"3", "Через 3 дня"},
    {"4", "Через 4 дня"},
    {"5", "Через 5 дней"},
    {"6", "Через 6 дней"},
    {"7", "Через неделю"},
}};

struct CounterInfo {
    const char* captionName;
    const char* caption;
    const char* counterName;
    QRect captionPlace;
    QRect counterPlace;
};

constexpr std::array<CounterInfo, 4> kCounters = {{
    {"StaticText3", "Просмотренно групп:", "FindGroup", {160, 142, 170, 16}, {332, 142, 70, 16}},
    {"StaticText4", "Просмотренно записей:", "FindRecords", {160, 159, 170, 16}, {332, 159, 70, 16}},
    {"StaticText1", "Просмотренно подходящих:", "FindOk", {410, 142, 200, 16}, {612, 142, 76, 16}},
    {"StaticText2", "Найдено:", "FindFind", {410, 159, 200, 16}, {612, 159, 76, 16}},
}};

QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

bool hasArgument(const QStringList& arguments, QStringView marker) {
    return std::any_of(arguments.begin(), arguments.end(),
                       [marker](const QString& argument) { return argument == marker; });
}

QString optionsIniPath() {
    return outside::getOptionsPath() + QStringLiteral("options.ini");
}

QLabel* label(QWidget* parent, const char* name, const QString& caption, const QRect& place) {
    auto* widget = new QLabel(caption, parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(place);
    return widget;
}

QToolButton* toolButton(QWidget* parent, const char* name, const QString& caption, const QString& hint) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setCheckable(true);
    return button;
}

QTreeWidget* reportList(QWidget* parent, const char* name, const QStringList& columns,
                        const QList<int>& widths) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setColumnCount(int(columns.size()));
    list->setHeaderLabels(columns);
    for (int n = 0; n < widths.size(); ++n)
        list->setColumnWidth(n, widths[n]);
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->header()->setStretchLastSection(false);
    list->header()->setSectionsMovable(false);
    // The selection stays as visible while the list has no focus.
    QPalette palette = list->palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    list->setPalette(palette);
    return list;
}

} // namespace

TForm20::TForm20(const QStringList& arguments, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form20"));
    buildWindow();
    // Open before the first scan, whose looks at the event loop answer too.
    if (qEnvironmentVariable("VELMORA_TEST_QUERIES") == QLatin1String("1"))
        testEndpoint_ = platform::Ipc::current().openEndpoints(
            {platform::WindowAddress::byClass(FestivueWindowClass)},
            [this](const platform::IpcMessage& message) { return HandleTestMessage(message); });
    FormCreate(arguments);
    creating_ = false;
}

TForm20::~TForm20() {
    testEndpoint_.reset();
    FormDestroy();
}

qint64 TForm20::HandleTestMessage(const platform::IpcMessage& message) {
    switch (message.id) {
    case platform::WM_CLOSE:
        // The reply goes out first: closing may end the program.
        QTimer::singleShot(0, this, [this] { close(); });
        return 0;
    case WM_TESTWINDOWSHOWN:
        return isVisible() ? 1 : 0;
    default:
        return 0;
    }
}

void TForm20::buildWindow() {
    setWindowTitle(QStringLiteral("Festivue for Tovren Velmora 1.0"));
    setFixedSize(kClientWidth, kClientHeight);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                   Qt::WindowTitleHint);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    Image1 = label(this, "Image1", QString(), {0, 0, kClientWidth, 136});
    // The banner is drawn when the window first shows (showEvent): started hidden with nothing to
    // remind of, the program ends without ever drawing it.

    SpeedButton1 = toolButton(this, "SpeedButton1", text("Поиск"), QString());
    SpeedButton2 = toolButton(this, "SpeedButton2", text("Закрыть"), QString());
    for (QToolButton* button : {SpeedButton1, SpeedButton2}) {
        button->setCheckable(false);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(32, 32));
    }
    SpeedButton1->setIcon(pictures::SearchPicture());
    SpeedButton2->setIcon(pictures::ClosePicture());
    SpeedButton1->setGeometry(6, 139, 70, 54);
    SpeedButton2->setGeometry(80, 139, 70, 54);
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm20::Button2Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TForm20::Button1Click);

    for (const CounterInfo& counter : kCounters) {
        label(this, counter.captionName, text(counter.caption), counter.captionPlace);
        QLabel* value = label(this, counter.counterName, QStringLiteral("0"), counter.counterPlace);
        value->setStyleSheet(QStringLiteral("font-weight: bold"));
    }
    FindGroup = findChild<QLabel*>(QStringLiteral("FindGroup"));
    FindRecords = findChild<QLabel*>(QStringLiteral("FindRecords"));
    FindOk = findChild<QLabel*>(QStringLiteral("FindOk"));
    FindFind = findChild<QLabel*>(QStringLiteral("FindFind"));

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(160, 177, 529, 14);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setRange(0, 0);
    ProgressBar1->setMaximum(1);
    ProgressBar1->setValue(0);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Raised);
    Bevel1->setGeometry(0, 194, 660, 44);
    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(2, 196, 656, 40);
    Shape1->setStyleSheet(QStringLiteral("background-color: black"));

    buildDayRow();

    auto* toolBar2 = new QWidget(this);
    toolBar2->setObjectName(QStringLiteral("ToolBar2"));
    toolBar2->setGeometry(663, 200, 30, 32);
    ToolButton18 = new QToolButton(toolBar2);
    ToolButton18->setObjectName(QStringLiteral("ToolButton18"));
    ToolButton18->setAutoRaise(true);
    ToolButton18->setIconSize(QSize(24, 24));
    ToolButton18->setGeometry(0, 0, 30, 32);
    ToolButton18->setIcon(pictures::NavigationPicture(0));
    ToolButton18->setProperty("ImageIndex", 0);
    connect(ToolButton18, &QToolButton::clicked, this, &TForm20::ToolButton18Click);

    lists_ = new QSplitter(Qt::Horizontal, this);
    lists_->setGeometry(0, 241, kClientWidth, 179);
    lists_->setChildrenCollapsible(false);
    ListView2 = reportList(lists_, "ListView2", {text("Название"), text("Осталось")}, {150, 100});
    ListView1 = reportList(lists_, "ListView1", {text("Имя"), text("Праздник"), text("Группа"), QString()},
                           {200, 200, 100, 50});
    lists_->addWidget(ListView2);
    lists_->addWidget(ListView1);
    lists_->setSizes({177, kClientWidth - 177});
    lists_->handle(1)->setObjectName(QStringLiteral("Splitter1"));
    ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { N1Click(); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = PopupMenu1->addAction(text("Быстро просмотреть"));
    N1->setObjectName(QStringLiteral("N1"));
    N2 = PopupMenu1->addAction(text("Просмотреть"));
    N2->setObjectName(QStringLiteral("N2"));
    connect(N1, &QAction::triggered, this, &TForm20::N1Click);
    connect(N2, &QAction::triggered, this, &TForm20::N2Click);
    connect(ListView1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        PopupMenu1Popup();
        PopupMenu1->popup(ListView1->viewport()->mapToGlobal(at));
    });

    auto* image2 = label(this, "Image2", QString(), {0, 422, kClientWidth, 14});
    image2->setPixmap(pictures::BottomStrip(kClientWidth, 14));
    markers_[4] = label(this, "Label5", text("Текущее действие:"), {6, 439, 120, 16});
    Current = label(this, "Current", QString(), {128, 439, 560, 16});
    label(this, "StaticText5", text("Прошло времени:"), {6, 457, 120, 16});
    StaticText6 = label(this, "StaticText6", QString(), {128, 457, 200, 16});
}

void TForm20::buildDayRow() {
    ToolBar1 = new QWidget(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setGeometry(6, 204, 648, 28);
    ToolBar1->setAutoFillBackground(true);
    QPalette light = ToolBar1->palette();
    light.setColor(QPalette::Window, QColor(240, 240, 240));
    ToolBar1->setPalette(light);

    int x = 2;
    auto place = [&x](QWidget* widget, int width) {
        widget->setGeometry(x, 2, width, 24);
        x += width;
    };
    auto separator = [this, &x] {
        auto* line = new QFrame(ToolBar1);
        line->setFrameStyle(QFrame::VLine | QFrame::Sunken);
        line->setGeometry(x + 2, 4, 2, 20);
        x += 6;
    };

    for (int day = kFirstDay; day <= kLastDay; ++day) {
        const int n = day - kFirstDay;
        const QByteArray name = "ToolButton" + QByteArray::number(n + 1);
        QToolButton* button =
            toolButton(ToolBar1, name.constData(), text(kDayButtons[n].caption), text(kDayButtons[n].hint));
        button->setProperty("Tag", day);
        dayButtons_[n] = button;
        if (day == 0) {
            SpeedButton3 = toolButton(ToolBar1, "SpeedButton3", QString(), text("Прошедшие празники"));
            SpeedButton3->setIcon(pictures::PastPicture());
            place(SpeedButton3, 22);
        }
        place(button, day == 0 ? 58 : 26);
        if (day == 0) {
            SpeedButton4 = toolButton(ToolBar1, "SpeedButton4", QString(), text("Будущие праздники"));
            SpeedButton4->setIcon(pictures::FuturePicture());
            place(SpeedButton4, 22);
        }
        if (day < 0)
            connect(button, &QToolButton::clicked, this, [this, button] { ToolButton1Click(button); });
        else if (day == 0)
            connect(button, &QToolButton::clicked, this, &TForm20::ToolButton8Click);
        else
            connect(button, &QToolButton::clicked, this, [this, button] { ToolButton9Click(button); });
    }
    ToolButton16 =
        toolButton(ToolBar1, "ToolButton16", text("Все"),
                   text("Все праздники") + QLatin1Char('\n') + text("Неделю назад <> Неделю вперёд"));
    place(ToolButton16, 36);
    connect(ToolButton16, &QToolButton::clicked, this, &TForm20::ToolButton16Click);
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton4Click(SpeedButton3); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(SpeedButton4); });

    separator();
    SpeedButton5 = toolButton(ToolBar1, "SpeedButton5", QString(), QString());
    SpeedButton5->setIcon(pictures::PersonsPicture());
    place(SpeedButton5, 26);
    SpeedButton6 = toolButton(ToolBar1, "SpeedButton6", QString(), QString());
    SpeedButton6->setIcon(pictures::EventsPicture());
    place(SpeedButton6, 26);
    separator();
    SpeedButton7 = toolButton(ToolBar1, "SpeedButton7", QString(), QString());
    SpeedButton7->setIcon(pictures::CountdownPicture());
    place(SpeedButton7, 26);
    for (QToolButton* button : {SpeedButton5, SpeedButton6, SpeedButton7})
        button->setChecked(true);
    connect(SpeedButton5, &QToolButton::clicked, this, &TForm20::SpeedButton5Click);
    connect(SpeedButton6, &QToolButton::clicked, this, &TForm20::SpeedButton6Click);
    connect(SpeedButton7, &QToolButton::clicked, this, &TForm20::SpeedButton7Click);

    // A marker stands above the button of its day; Label5 is the caption of the current action.
    for (int day = kFirstDay; day <= kLastDay; ++day) {
        const int number = day <= -4 ? day + 8 : day + 9;
        const QByteArray name = "Label" + QByteArray::number(number);
        const QRect button = dayButtons_[day - kFirstDay]->geometry().translated(ToolBar1->pos());
        QLabel* shape = label(this, name.constData(), QString(), {button.center().x() - 2, 198, 5, 6});
        shape->setStyleSheet(QStringLiteral("background-color: red"));
        shape->hide();
        markers_[number - 1] = shape;
    }
}

QLabel* TForm20::marker(int day) const {
    return markers_[day <= -4 ? day + 7 : day + 8];
}

// The start.
void TForm20::FormCreate(const QStringList& arguments) {
    shownKinds_ = {hkPerson, hkEvent};
    markerShown_.fill(false);

    const records::Settings settings(optionsIniPath());
    for (int column = 0; column < int(records::keys::JubilaneColWidth.size()); ++column)
        ListView1->setColumnWidth(
            column, settings.read(records::keys::JubilaneColWidth[column], ListView1->columnWidth(column)));
    detectList_.Clear();
    dayButtons_[-kFirstDay]->setChecked(true);
    if (!settings.read(records::keys::Navigation))
        ToolButton18Click();
    if (!settings.read(records::keys::HowMuch)) {
        SpeedButton7Click();
        SpeedButton7->setChecked(false);
    }

    if (!hasArgument(arguments, u"#NOSHOW")) {
        show();
        repaint();
    }
    ScanGroups();
    if (ListView1->topLevelItemCount() == 0 && hasArgument(arguments, u"#CLOSEONZERO"))
        programEnded_ = true;
    // The session ended during the scan, when no message loop ran yet to be ended.
    if (platform::TerminationRequested())
        programEnded_ = true;
}

// The end: the hit list's columns, the navigation and the countdown list are kept.
void TForm20::FormDestroy() {
    // One change of the file: each key by itself would read, replace and sync it again.
    records::SettingsBatch batch;
    for (std::size_t column = 0; column < records::keys::JubilaneColWidth.size(); ++column) {
        // Written as any integer is; the default of a key matters only to its reading.
        const records::LayoutKey& key = records::keys::JubilaneColWidth[column];
        batch.set(records::IntegerKey{key.section, key.name, 0}, ListView1->columnWidth(int(column)));
    }
    batch.set(records::keys::Navigation, navigationShown());
    batch.set(records::keys::HowMuch, SpeedButton7->isChecked());
    QString error;
    if (batch.commit(records::Settings(optionsIniPath()), &error))
        return;
    // A run that ends without its window (started hidden at login with nothing to remind of), or
    // at the session's end, has nobody to click a box: it would wait there for ever.
    if (programEnded_ || platform::TerminationRequested())
        records::WriteErrorLog(error, QStringLiteral("FormDestroy"));
    else
        platform::Dialogs::current().error(nullptr, error);
}

void TForm20::showEvent(QShowEvent* event) {
    if (Image1->pixmap().isNull())
        Image1->setPixmap(pictures::Banner(kClientWidth, 136));
    QWidget::showEvent(event);
}

void TForm20::closeEvent(QCloseEvent* event) {
    // A scan under way sees the flag at its next look at the event loop and ends there; the
    // window itself lives on until the program is done with it.
    stopScan_ = scanning_;
    for (const QPointer<TForm1>& view : std::as_const(quickViews_)) {
        if (view)
            view->close();
    }
    quickViews_.clear();
    event->accept();
    if (creating_)
        programEnded_ = true;
    emit closed();
}

void TForm20::Button1Click() {
    close();
}

void TForm20::Button2Click() {
    ListView2->clear();
    ListView1->clearSelection();
    ListView1->clear();
    ScanGroups();
}

// The scan.
void TForm20::ScanGroups() {
    if (scanning_)
        return;
    for (QLabel* shape : markers_) {
        if (shape != markers_[4])
            shape->hide();
    }
    detectList_.Clear();
    scanClock_.start();
    ShowAction(text("Подготовка..."));
    groupsSeen_ = recordsSeen_ = suitableSeen_ = hitsFound_ = 0;
    StaticText6->clear();
    ShowCounters();
    SpeedButton1->setEnabled(false);

    const QString treePath = outside::getOptionsPath() + QStringLiteral("directory.opt");
    if (!QFileInfo::exists(treePath)) {
        platform::Dialogs::current().message(this, {text("Ошибка"),
                                                    text("Ошибка загрузки директорий!"),
                                                    platform::MessageIcon::None,
                                                    {platform::DialogButton::Ok}});
        return;
    }
    QStringList lines = records::ReadTextLines(treePath).lines;
    lines.removeIf(
        [](const QString& line) { return records::GroupNameOfLine(line) == records::RecycleBinName; });

    scanning_ = true;
    stopScan_ = false;
    sinceMessages_.invalidate();
    const bool completed = scanLines(lines);
    scanning_ = false;
    if (completed)
        addPendingCounters();
    qDeleteAll(pendingCounters_);
    pendingCounters_.clear();
    if (!completed)
        return;

    ShowAction(text("Выполнено"));
    SpeedButton1->setEnabled(true);
    refreshElapsed();
    ShowCounters();
    showMarkersAndDayButtons();
    ApplyFilterRule();
}

bool TForm20::scanLines(const QStringList& lines) {
    qint64 total = 0;
    for (const QString& line : lines) {
        if (!letMessagesRun())
            return false;
        const QString path = records::groupFilePath(records::GroupNameOfLine(line));
        const QFileInfo file(path);
        if (!path.isEmpty() && file.isFile())
            total += file.size() / qint64(records::kRecordSize);
    }
    // With nothing to look at the bar stays empty: a range of none would draw Qt's "busy" bar.
    ProgressBar1->setRange(0, int(std::clamp<qint64>(total, 1, std::numeric_limits<int>::max())));
    ProgressBar1->setValue(0);

    // The records of a group are visited in file order. Only its hits and counter rows need
    // the group's display-name order, so only they are put in it, once the group is done.
    std::vector<TDetect> hits;
    std::vector<CounterRow> counters;
    for (const QString& line : lines) {
        if (!letMessagesRun())
            return false;
        const QString group = records::GroupNameOfLine(line);
        ShowAction(text("Просмотр: ") + group);
        ++groupsSeen_;
        ShowCounters();
        if (!scanGroup(group, hits, counters))
            return false;
    }
    return true;
}

bool TForm20::scanGroup(const QString& group, std::vector<TDetect>& hits, std::vector<CounterRow>& counters) {
    hits.clear();
    counters.clear();
    // Asked once a group: the clock is slow to ask, and a scan lasts seconds.
    const qint64 today = outside::todayDayCount();
    if (!occasions_ || occasions_->today() != today)
        occasions_.emplace(today);
    const int recordsBefore = recordsSeen_;
    const int suitableBefore = suitableSeen_;
    const int hitsBefore = hitsFound_;
    // Where the group's rows begin in the lists, once they are being added.
    std::optional<std::pair<int, qsizetype>> rowsFrom;
    try {
        bool stopped = false;
        const records::ReadStatus status =
            groupSlices_.read(group, [&](const records::TPeopleRecord& rec, int) {
                ++recordsSeen_;
                if (!letMessagesRun()) {
                    stopped = true;
                    return false;
                }
                if (rec.RecordKind == records::rkPerson || rec.RecordKind == records::rkEvent) {
                    ++suitableSeen_;
                    if (std::optional<TDetect> hit = HitOfRecord(rec, group, *occasions_)) {
                        ++hitsFound_;
                        hits.push_back(std::move(*hit));
                    }
                } else if (rec.RecordKind == records::rkCounter) {
                    counters.push_back({records::shortText(rec.nameid), outside::howMuchTodo(rec)});
                }
                return true;
            });
        if (stopped)
            return false;
        if (!status.unreadable()) {
            rowsFrom.emplace(detectList_.Count(), pendingCounters_.size());
            addGroupRows(hits, counters);
            return true;
        }
    } catch (const std::bad_alloc&) {
        // The group's hits or rows could not be had. Festivue only reads, and no error of its
        // scan is shown: a window started hidden at login would wait on the box. The next search
        // tries the group again.
    }
    // A group that cannot be read now, or not shown, is passed over like a missing one.
    recordsSeen_ = recordsBefore;
    suitableSeen_ = suitableBefore;
    hitsFound_ = hitsBefore;
    if (rowsFrom) {
        detectList_.Truncate(rowsFrom->first);
        qDeleteAll(pendingCounters_.begin() + rowsFrom->second, pendingCounters_.end());
        pendingCounters_.resize(rowsFrom->second);
    }
    return true;
}

namespace {

// A row of the countdown list. Its texts and picture are answered from the row itself: a scan
// lists every counter of every group, and rows that store each as item data cost several times
// the memory and time to make and to free.
class CounterItem : public QTreeWidgetItem {
public:
    CounterItem(QString name, QString timeLeft) : name_(std::move(name)), timeLeft_(std::move(timeLeft)) {}

    QVariant data(int column, int role) const override {
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            if (column == 0)
                return name_;
            if (column == 1)
                return timeLeft_;
        } else if (column == 0 && role == Qt::DecorationRole) {
            return pictures::ListImage(pictures::kCounterImage);
        } else if (column == 0 && role == TForm20::ImageIndexRole) {
            return pictures::kCounterImage;
        }
        return QTreeWidgetItem::data(column, role);
    }

private:
    QString name_;
    QString timeLeft_;
};

} // namespace

void TForm20::addGroupRows(std::vector<TDetect>& hits, std::vector<CounterRow>& counters) {
    records::putInNameOrder(hits, 0, [](const TDetect& hit) -> const QString& { return hit.Name; });
    for (const TDetect& hit : hits)
        detectList_.Add(hit);

    records::putInNameOrder(counters, 0,
                            [](const CounterRow& counter) -> const QString& { return counter.name; });
    // Room first, so that no row made is left without a place in the list.
    pendingCounters_.reserve(pendingCounters_.size() + qsizetype(counters.size()));
    for (CounterRow& counter : counters)
        pendingCounters_.append(new CounterItem(std::move(counter.name), std::move(counter.timeLeft)));
}

void TForm20::addPendingCounters() {
    // Rows added one by one, or group by group, would each time make the list lay itself out
    // and paint itself again.
    ListView2->addTopLevelItems(pendingCounters_);
    pendingCounters_.clear();
}

bool TForm20::letMessagesRun() {
    // Asking the clock for every record would cost as much as looking at the record.
    if (sinceMessages_.isValid() && ++callsSinceClock_ < kCallsPerClockLook)
        return !stopScan_;
    callsSinceClock_ = 0;
    if (!sinceMessages_.isValid() || sinceMessages_.elapsed() >= kMessageIntervalMs) {
        refreshElapsed();
        ShowCounters();
        addPendingCounters();
        QCoreApplication::processEvents();
        sinceMessages_.start();
        // Ends the scan as a close does: the message loop, if one runs, ends after it.
        if (platform::TerminationRequested())
            stopScan_ = true;
    }
    return !stopScan_;
}

void TForm20::ShowCounters() {
    FindGroup->setText(QString::number(groupsSeen_));
    FindRecords->setText(QString::number(recordsSeen_));
    FindOk->setText(QString::number(suitableSeen_));
    FindFind->setText(QString::number(hitsFound_));
    ProgressBar1->setValue(std::min(recordsSeen_, ProgressBar1->maximum()));
}

void TForm20::ShowAction(const QString& action) {
    Current->setText(action);
    Current->repaint();
}

void TForm20::refreshElapsed() {
    const qint64 elapsed = scanClock_.elapsed();
    StaticText6->setText(
        QStringLiteral("%1,%2 сек.").arg(elapsed / 1000).arg(elapsed % 1000, 3, 10, QLatin1Char('0')));
}

void TForm20::showMarkersAndDayButtons() {
    for (int day = kFirstDay; day <= kLastDay; ++day) {
        const bool has = detectList_.HasDay(day);
        QLabel* shape = marker(day);
        if (has && navigationShown())
            shape->show();
        markerShown_[std::size_t(std::find(markers_.begin(), markers_.end(), shape) - markers_.begin())] =
            has;
    }
    const std::bitset<256> days = detectList_.DaySet();
    for (int day = kFirstDay; day <= kLastDay; ++day)
        dayButtons_[day - kFirstDay]->setEnabled(days.test(std::size_t(day + 7)));
    auto anyEnabled = [this](int from, int to) {
        for (int day = from; day <= to; ++day) {
            if (dayButtons_[day - kFirstDay]->isEnabled())
                return true;
        }
        return false;
    };
    SpeedButton3->setEnabled(anyEnabled(-7, -1));
    SpeedButton4->setEnabled(anyEnabled(1, 7));
}

// The hits.
void TForm20::ShowHits(int filter) {
    ListView1->clearSelection();
    ListView1->clear();
    detectList_.ShowHits(filter, shownKinds_, [this](const TDetect& hit) { AddListItem(hit); });
}

void TForm20::AddListItem(const TDetect& hit) {
    auto* row =
        new QTreeWidgetItem({hit.Name, hit.Text, hit.Group, hit.ID ? QString::number(*hit.ID) : QString()});
    row->setIcon(0, pictures::ListImage(hit.Kind));
    row->setData(0, ImageIndexRole, hit.Kind);
    ListView1->addTopLevelItem(row);
}

void TForm20::ApplyFilterRule() {
    if (ToolButton16->isChecked()) {
        ShowHits(FILTER_ALL);
        return;
    }
    if (SpeedButton3->isChecked()) {
        ShowHits(FILTER_PAST);
        return;
    }
    if (SpeedButton4->isChecked()) {
        ShowHits(FILTER_FUTURE);
        return;
    }
    for (QToolButton* button : dayButtons_) {
        if (button->isChecked())
            ShowHits(button->property("Tag").toInt());
    }
}

void TForm20::releaseFilterButtons(const QToolButton* keep) {
    for (QToolButton* button : dayButtons_) {
        if (button != keep)
            button->setChecked(false);
    }
    if (ToolButton16 != keep)
        ToolButton16->setChecked(false);
    SpeedButton3->setChecked(false);
    SpeedButton4->setChecked(false);
}

void TForm20::ToolButton1Click(QToolButton* sender) {
    releaseFilterButtons(sender);
    ShowHits(sender->property("Tag").toInt());
}

void TForm20::ToolButton9Click(QToolButton* sender) {
    releaseFilterButtons(sender);
    ShowHits(sender->property("Tag").toInt());
}

void TForm20::ToolButton8Click() {
    QToolButton* today = dayButtons_[-kFirstDay];
    releaseFilterButtons(today);
    today->setChecked(true);
    ShowHits(0);
}

void TForm20::ToolButton16Click() {
    releaseFilterButtons(ToolButton16);
    ShowHits(FILTER_ALL);
}

void TForm20::SpeedButton4Click(QToolButton* sender) {
    releaseFilterButtons(nullptr);
    sender->setChecked(true);
    ShowHits(sender == SpeedButton3 ? FILTER_PAST : FILTER_FUTURE);
}

void TForm20::SpeedButton5Click() {
    if (SpeedButton5->isChecked())
        shownKinds_.insert(hkPerson);
    else
        shownKinds_.remove(hkPerson);
    ApplyFilterRule();
}

void TForm20::SpeedButton6Click() {
    if (SpeedButton6->isChecked())
        shownKinds_.insert(hkEvent);
    else
        shownKinds_.remove(hkEvent);
    ApplyFilterRule();
}

void TForm20::SpeedButton7Click() {
    const bool show = ListView2->isHidden();
    ListView2->setVisible(show);
    lists_->handle(1)->setVisible(show);
}

void TForm20::ToolButton18Click() {
    if (navigationShown()) {
        for (std::size_t n = 0; n < markers_.size(); ++n) {
            if (n == 4)
                continue;
            markerShown_[n] = !markers_[n]->isHidden();
            markers_[n]->hide();
        }
        navigationImage_ = 1;
        ToolBar1->hide();
        Shape1->hide();
        Bevel1->hide();
        ToolButton16Click();
        ToolButton16->setChecked(true);
    } else {
        for (std::size_t n = 0; n < markers_.size(); ++n) {
            if (n != 4)
                markers_[n]->setVisible(markerShown_[n]);
        }
        navigationImage_ = 0;
        ToolBar1->show();
        Shape1->show();
        Bevel1->show();
    }
    ToolButton18->setIcon(pictures::NavigationPicture(navigationImage_));
    ToolButton18->setProperty("ImageIndex", navigationImage_);
}

// The pop-up menu, the quick view and the hand-over.
QTreeWidgetItem* TForm20::selectedHit() const {
    const QList<QTreeWidgetItem*> selected = ListView1->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void TForm20::PopupMenu1Popup() {
    N1->setEnabled(selectedHit() != nullptr);
    N2->setEnabled(true);
}

void TForm20::N1Click() {
    const QTreeWidgetItem* row = selectedHit();
    if (!row)
        return;
    if (TForm1* view = TForm1::Open(row->text(kGroupColumn), row->text(kNumberColumn), this))
        quickViews_.append(view);
}

void TForm20::N2Click() {
    ShowInMainProgram();
}

void TForm20::ShowInMainProgram() {
    const QTreeWidgetItem* row = selectedHit();
    if (!row)
        return;
    const platform::IpcMessage message{
        platform::WM_SHOWRECORD, 0, 0, {row->text(kGroupColumn), row->text(kNumberColumn)}};
    const platform::WindowAddress organiser = platform::WindowAddress::byClass(platform::MainWindowClass);
    platform::Ipc& ipc = platform::Ipc::current();
    if (!ipc.windowExists(organiser)) {
        const platform::DialogButton answer = platform::Dialogs::current().message(
            this, {text("Невозможен показ"),
                   text("Программа просмотра не загружена!\n\rЗагрузить её?"),
                   platform::MessageIcon::None,
                   {platform::DialogButton::Yes, platform::DialogButton::No}});
        if (answer != platform::DialogButton::Yes)
            return;
        // By its full path beside Festivue: a bare name would be looked up elsewhere.
        platform::Desktop::current().startProgram(records::ProgramFolder() + QStringLiteral("Velmora"), {});
        // The organiser has the wait to put up its window; the message goes as soon as it is up.
        const QDeadlineTimer deadline(std::max(organiserStartWaitMs_, 0));
        while (!ipc.windowExists(organiser)) {
            if (deadline.hasExpired())
                return;
            QThread::msleep(
                static_cast<unsigned long>(std::min<qint64>(kStartPollMs, deadline.remainingTime())));
        }
    }
    ipc.sendMessage(organiser, message, kShowRecordTimeoutMs);
}

} // namespace viewer
