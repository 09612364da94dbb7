// TForm20: Festivue's one window. It scans every group for occasions a week either side of
// today, lists them with day and kind filters, lists the counters with the time left, and
// hands a chosen record to the quick view or to the running organiser.
#pragma once

#include "outside/Occasions.h"
#include "platform/Ipc.h"
#include "records/GroupFile.h"
#include "viewer/TDetectList.h"

#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QProgressBar;
class QSplitter;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace viewer {

class TForm1;

// Only while VELMORA_TEST_QUERIES=1 is set at start does the window answer other processes, at
// its class name: the standard close request, and a query whether it is showing (1) or not
// (0), so end-to-end tests can see what a start decided without a display.
inline constexpr QStringView FestivueWindowClass = u"TForm20";
inline constexpr quint32 WM_TESTWINDOWSHOWN = platform::WM_USER + 902;

class TForm20 : public QWidget {
    Q_OBJECT
public:
    // Runs the start: settings, the markers of the command line, the first scan.
    explicit TForm20(const QStringList& arguments, QWidget* parent = nullptr);
    // Writes the settings.
    ~TForm20() override;

    // The item data role that holds a row's picture index in the two lists.
    static constexpr int ImageIndexRole = Qt::UserRole + 1;

    // True when the program is to end without running its message loop: "#CLOSEONZERO" found
    // no row to show, or the window was closed during the first scan.
    bool programEnded() const { return programEnded_; }
    bool isScanning() const { return scanning_; }
    const TDetectList& DetectList() const { return detectList_; }
    const QSet<int>& ShownKinds() const { return shownKinds_; }
    // Entry n - 1 for marker Label<n>.
    const std::array<bool, 16>& MarkerShown() const { return markerShown_; }
    bool navigationShown() const { return navigationImage_ == 0; }

    // How long the hand-over gives an organiser it has just started to put up its window.
    int organiserStartWait() const { return organiserStartWaitMs_; }
    void setOrganiserStartWait(int milliseconds) { organiserStartWaitMs_ = milliseconds; }

    void ScanGroups();
    void Button2Click();
    void Button1Click();
    void ToolButton1Click(QToolButton* sender);
    void ToolButton8Click();
    void ToolButton9Click(QToolButton* sender);
    void ToolButton16Click();
    void SpeedButton4Click(QToolButton* sender);
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton7Click();
    void ToolButton18Click();
    void N1Click();
    void PopupMenu1Popup();
    void N2Click();
    void ShowInMainProgram();

signals:
    // The window was closed: the program ends.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildWindow();
    void buildDayRow();
    void FormCreate(const QStringList& arguments);
    void FormDestroy();
    qint64 HandleTestMessage(const platform::IpcMessage& message);

    void ShowHits(int filter);
    void AddListItem(const TDetect& hit);
    void ApplyFilterRule();
    // Releases every button of the day row but keep, and the past and future pair.
    void releaseFilterButtons(const QToolButton* keep);

    // The scan's steps.
    bool scanLines(const QStringList& lines);
    void ShowCounters();
    void ShowAction(const QString& text);
    void refreshElapsed();
    // Lets pending window events run, at most every few milliseconds so that a large scan is
    // not spent in the event loop. Returns false once the scan is to stop.
    bool letMessagesRun();
    // A counter row of the group under scan.
    struct CounterRow {
        QString name;
        QString timeLeft;
    };
    // Scans one group: its hits and counter rows join the lists once all of it has been read. A
    // group that cannot be read whole, or whose rows cannot be had for want of memory, is passed
    // over like a missing one, counting no records. False once the scan is to stop.
    bool scanGroup(const QString& group, std::vector<TDetect>& hits, std::vector<CounterRow>& counters);
    // Adds a scanned group's hits and counter rows in the order of the group's display names;
    // the counter rows wait until the list next gets to show them.
    void addGroupRows(std::vector<TDetect>& hits, std::vector<CounterRow>& counters);
    void addPendingCounters();
    void showMarkersAndDayButtons();

    QLabel* marker(int day) const;
    QTreeWidgetItem* selectedHit() const;

    // Controls, by their names.
    QLabel* Image1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QLabel* FindGroup = nullptr;
    QLabel* FindRecords = nullptr;
    QLabel* FindOk = nullptr;
    QLabel* FindFind = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QWidget* ToolBar1 = nullptr;
    std::array<QToolButton*, 15> dayButtons_{}; // ToolButton1..ToolButton15, days -7..7
    QToolButton* ToolButton16 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QToolButton* SpeedButton4 = nullptr;
    QToolButton* SpeedButton5 = nullptr;
    QToolButton* SpeedButton6 = nullptr;
    QToolButton* SpeedButton7 = nullptr;
    std::array<QLabel*, 16> markers_{}; // Label1..Label16; entry 4 is the caption Label5
    QFrame* Shape1 = nullptr;
    QFrame* Bevel1 = nullptr;
    QToolButton* ToolButton18 = nullptr;
    QSplitter* lists_ = nullptr;
    QTreeWidget* ListView2 = nullptr;
    QTreeWidget* ListView1 = nullptr;
    QLabel* Current = nullptr;
    QLabel* StaticText6 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* N1 = nullptr;
    QAction* N2 = nullptr;

    TDetectList detectList_;
    QSet<int> shownKinds_{hkPerson, hkEvent};
    std::array<bool, 16> markerShown_{};
    int navigationImage_ = 0;

    // The scan under way.
    int groupsSeen_ = 0;
    int recordsSeen_ = 0;
    int suitableSeen_ = 0;
    int hitsFound_ = 0;
    QElapsedTimer scanClock_;
    QElapsedTimer sinceMessages_;
    int callsSinceClock_ = 0;
    QList<QTreeWidgetItem*> pendingCounters_;
    // Kept from scan to scan: memory got afresh for every search is slow to fill the first time.
    records::GroupSlices groupSlices_;
    // Worked out again only when the day has turned.
    std::optional<outside::OccasionDays> occasions_;
    bool scanning_ = false;
    bool stopScan_ = false;

    bool creating_ = true;
    bool programEnded_ = false;
    int organiserStartWaitMs_ = 1000;
    QList<QPointer<TForm1>> quickViews_;
    std::unique_ptr<platform::IpcHandle> testEndpoint_;
};

} // namespace viewer
