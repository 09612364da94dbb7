// The organiser's main window: start-up and close, the group tree, the record list of the open
// group and the frame around the detail pages (menus, tool bar, caption bar, status bar).
#pragma once

#include "organiser/main/StartGroupRead.h"
#include "platform/Dialogs.h"
#include "platform/Ipc.h"
#include "records/ErrorLog.h"
#include "records/Peoples.h"
#include "records/Settings.h"
#include "records/TColor.h"

#include <QMainWindow>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollArea;
class QSplitter;
class QStackedWidget;
class QToolBar;
class QToolButton;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

namespace organiser {

class RecordDetailView;
class TPlugins;
class TStickers;
struct TrayState;
class SharedKeyDispatch;
class SearchCommands;
struct ControlFont;
class RecordListModel;

// The caption and window class by which other processes find the main window.
inline constexpr QStringView MainFormCaption = platform::MainWindowCaption;
inline constexpr QStringView MainFormClass = platform::MainWindowClass;

// The window's standard close request, as any process of the user may send it.
inline constexpr quint32 WM_CLOSE = platform::WM_CLOSE;
// Only while VELMORA_TEST_QUERIES=1 is set at start: answers the selected record's number (-1
// when no record is selected), so end-to-end tests can see what a request selected.
inline constexpr quint32 WM_TESTSELECTEDRECORD = platform::WM_USER + 901;
// Only while VELMORA_TEST_QUERIES=1 is set at start: answers 1 while the main window shows, 0
// while it is hidden (in the tray).
inline constexpr quint32 WM_TESTWINDOWSHOWN = platform::WM_USER + 903;
// Only while VELMORA_TEST_QUERIES=1 is set at start: makes a sticker from the clipboard, as the
// tray menu's "Создать заметку из буфера" does.
inline constexpr quint32 WM_TESTCLIPBOARDSTICKER = platform::WM_USER + 904;
// Only while VELMORA_TEST_QUERIES=1 is set at start: answers the display's key code under which
// the tray key is watched once the display has taken the watch, 0 while it is not watched.
inline constexpr quint32 WM_TESTTRAYKEYCODE = platform::WM_USER + 905;

class TQK_Main_Form : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window and runs FormCreate; the deferred start follows 10 ms after the event
    // loop runs.
    explicit TQK_Main_Form(QWidget* parent = nullptr);
    ~TQK_Main_Form() override;

    // The one main window of the process, for the windows that reach ShowError and the open
    // group through it; nullptr before it is created and after it is destroyed.
    static TQK_Main_Form* instance();

    // --- services every part of the organiser uses
    // Hands out the next record number. The counter reaches options.ini at once, so a number is
    // never handed out twice, not even after a crash.
    QString NextRecordIndex();
    // OK at once while confirmations are switched off; otherwise the confirmation box's answer.
    platform::DialogButton ConfirmAction(const QString& text);
    // Makes a save dialog ask before it overwrites an existing file (asked whatever ConfirmOn).
    void ConfirmOverwrite(platform::FileRequest& request) const;
    // The error box owned by this window, then the "Error.log" entry.
    void ShowError(const QString& text, const QString& procName);
    // Plays the program's sound on a short thread of its own.
    void PlayOpenSound();
    // Status panel 1 shows the hint, panel 0 the group count text.
    void AppHint(const QString& hint);
    // On a screen narrower than 1024 pixels the window and its controls come up at 80 %.
    void AdjustToScreen(int screenWidth);
    // Where a second start's request is answered: brings the window to the front.
    void WMActivateInstance();

    const QString& IniPath() const { return IniPath_; }
    const QString& TreePath() const { return TreePath_; }
    const QString& TreeStatePath() const { return TreeStatePath_; }
    const QString& StoreFolder() const { return StoreFolder_; }
    const QString& CommentMailFile() const { return CommentMailFile_; }
    bool ConfirmOn() const { return ConfirmOn_; }
    void setConfirmOn(bool on) { ConfirmOn_ = on; }
    bool AutoTrayOn() const { return AutoTrayOn_; }
    records::TColor StickerColor() const { return StickerColor_; }
    int StickerAlpha() const { return StickerAlpha_; }
    // False until the first tick after the window appeared has run the deferred start and the
    // group it reopens is in: listed, or its read dropped (at once when there is none to reopen).
    bool ReopenedGroupIn() const { return ReopenedGroupIn_; }
    // Whether main() should show the window (a start into the tray does not).
    bool ShowAtStart() const { return ShowAtStart_; }

    // --- the open group
    records::TPeoples& Peoples() { return Peoples_; }
    const QString& CurrentGroup() const { return CurrentGroup_; }
    // The list's selected row, which is the record's position in Peoples; -1 for none.
    int SelectedRow() const;
    // Selects a row (-1 clears the selection) and shows it in the detail view.
    void SelectRow(int row);
    RecordDetailView* DetailView() const { return detail_; }

    // --- the group tree
    QTreeWidget* TreeView1() const { return tree_; }
    QTreeWidgetItem* SelectedNode() const;
    static bool IsBin(const QTreeWidgetItem* node);
    static bool IsSection(const QTreeWidgetItem* node);
    static bool IsGroup(const QTreeWidgetItem* node);
    bool IsGroupNameValid(const QString& name) const;
    bool IsGroupNameFree(const QString& name) const;
    void ShowRecycleBin(bool show);
    bool BinShown() const { return BinShown_; }
    // Writes "directory.opt" (never with the bin node); false after a failure it reported.
    bool SaveGroupTree(const QString& procName);
    bool SaveTreeState(const QString& procName);
    void LoadTreeState();
    bool SelectGroupByName(const QString& name);
    void SelectRecordByIndex(const QString& group, const QString& number);
    // Reopens the group open at the last close. Its file is read away from this thread
    // (StartGroupRead), so the window answers while a large group comes in; meanwhile the node
    // shows selected and the caption names it. A node opened meanwhile wins; after a node selected
    // meanwhile, a rename of the group's node or a change of its file, the node the user is on
    // opens from its file as it stands then. What was read waits while a dialog is open. done
    // runs once the group is listed or dropped, or when there is none to reopen; never once the
    // window is gone.
    void RestoreActiveGroup(std::function<void()> done = {});
    void WMShowRecord(const QString& group, const QString& number);

    // Tree commands; fromPopup: acting on the node the tree's pop-up menu was opened on.
    void N4Click(bool fromPopup = false);  // "Добавить группу"
    void N2Click(bool fromPopup = false);  // "Добавить подгруппу"
    void N28Click(bool fromPopup = false); // "Изменить": renames the node
    void N30Click(bool fromPopup = false); // "Удалить": the node, its groups' files with it
    void N26Click();                       // the menu "Группы" opens: its items' states
    void PopupMenu1Popup();
    QMenu* PopupMenu1() const { return treePopup_; }

    // --- the record list
    // Opens the selected node. With a sender the open group is saved first when its records
    // changed (a group that did not change is not written); without one (after another window
    // changed the open group's file) it is only loaded again.
    void TreeView1Click(QObject* sender);
    // Saves the open group, whatever its records say about changes, and loads it again: the
    // call that ends a command which changed the open group.
    void RefreshGroup();
    // Writes the open group only when its records changed since it was loaded or saved; false
    // after a failure it reported.
    bool SaveOpenGroupIfModified(const QString& procName);
    // Reads a group other than the open one into group. A file that exists but could not be read
    // whole is reported under procName, and then group must not be saved: false.
    bool LoadGroupFile(records::TPeoples& group, const QString& name, const QString& procName);
    QString GroupCountText() const;
    void UpdateCountMode();
    void UpdateNavButtons();
    void ToolButton16Click();
    void ToolButton17Click();
    void Edit1Change(const QString& text);
    QString StatusPanelText(int panel) const;

    // --- the main window's share of the detail view
    void ListView1SelectItem();
    void ResetRecordView();
    void UpdateLinkButtons();

    // --- record commands
    // Adds records through the record editor, the kind preselected (the actions "Человек" ..
    // "Событиие" give kinds 0 to 4). Records go into the open group; with none open the command is
    // refused with a message.
    void N1Click(int kind = records::rkPerson);
    // Adds a counter through the counter dialog, into the open group as N1Click does.
    void N78Click();
    // Edits the selected record: counters in the counter dialog, every other kind in the record
    // editor on the detail view's page. Afterwards the row at the record's old position is
    // selected, whatever record the new order put there.
    void EditButtonClick();
    // Enter edits the selected record as EditButtonClick does, on the page the editor chooses.
    void ListView1KeyDown(int key);
    // Into the bin while the bin is shown and another group is open; otherwise for good.
    void DeleteButtonClick();
    // Puts the selected record of the open bin back into the group it was deleted from; asks for
    // the group when that one is not in the tree.
    void N31Click();
    // "Очистить козину".
    void PopupEmptyBinClick();
    // Moves the selected record to a group chosen in the move dialog.
    void N25Click();
    // The colour of the selected record.
    void N27Click();
    // The colour of every record of a group: the node the tree's pop-up menu was opened on, or
    // the selected node.
    void N38Click(bool fromPopup = false);
    // Mail to the selected record's address and its web page, through the desktop.
    void EMailButtonClick(); // a mail to the record's address
    void WWWButtonClick();   // the record's web page
    // The states of the menus "Записи" and "Функции" and of the record list's pop-up menu. The
    // menus' states also follow every change of the selection, so their shortcuts obey them.
    void N3Click();         // the menu "Записи" opens
    void N13Click();        // the menu "Функции" opens
    void PopupMenu2Popup(); // the record list's pop-up menu opens
    QMenu* PopupMenu2() const { return listPopup_; }
    // The link the web command opens for an address: "http://" is put in front of an address
    // that does not begin with a scheme.
    static QString WebPageLink(const QString& address);

    // --- dragging a record onto another group (Ctrl and the right mouse button)
    bool DragActive() const { return DragActive_; }
    void ListView1MouseDown();
    void TreeView1MouseMove(const QPoint& treeViewportPos);
    void TreeView1MouseUp();
    void ListView1MouseUp();
    void TabSheet1MouseUp();
    void ApplicationEvents1Deactivate();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Building the window (TQK_Main_Form.cpp).
    void BuildWindow();
    void BuildMenus();
    void BuildToolBar();
    void BuildStatusBar();
    QAction* AddCommand(QMenu* menu, const char* name, const char* caption,
                        const QKeySequence& shortcut = {});
    QToolButton* AddToolButton(const char* name, const char* caption, const QString& hint, QAction** action);
    // Items whose commands are not part of this window yet stay disabled whatever a state rule says.
    void EnableCommand(QAction* action, bool enabled);

    // Life cycle (TQK_Main_Form_Life.cpp).
    void FormCreate();
    void ReadSettings();
    void DeferredStart();
    // sessionEnd: the quit came from outside (a termination signal, the session's end), not from
    // a close of the window; nobody is there to answer a box.
    void CloseForm(bool sessionEnd = false);
    void WriteSettings(const QString& activeGroup, bool binShown);
    void RestorePlacement(const records::Settings& settings);
    void SavePlacement(const records::Settings& settings, records::SettingsBatch& batch) const;
    qint64 HandleMessage(const platform::IpcMessage& message);
    void RunWhenReady(std::function<void()> work);
    records::ExceptionReport DescribeForReport() const;
    void HandOutRecordNumbers(int count);

    // Takes a command that stood disabled until its part was built: the item or button of that
    // objectName leaves the not-built set and follows its state rules from now on.
    QAction* TakeCommand(const QString& objectName);
    // The same, and its triggered signal runs the handler.
    void TakeCommand(const char* objectName, void (TQK_Main_Form::*handler)());

    // Settings dialog and appearance (TQK_Main_Form_Settings.cpp).
    void BuildSettingsCommands();

public:
    // "Настройки": the dialog, and after OK its keys written and applied.
    void OptionsMenuClick();
    // The look of the detail fields from options.ini, and its three parts: the labelled edits,
    // the comment pane and the children list.
    void LoadAppearance();
    void SetControlsColor(records::TColor color);
    void SetControlsFont(const ControlFont& font);
    void SetControlsFlat(bool flat);

private:
    void ForEachDetailControl(const std::function<void(QWidget*)>& apply);
signals:
    // The settings dialog changed the sticker colour or opacity (StickerColor(), StickerAlpha()):
    // every open sticker takes them at once.
    void StickerLookChanged();

private:
    // Small windows and help pages (TQK_Main_Form_Help.cpp).
    void BuildHelpCommands();
    // The page window over a local page, captioned caption unless that is empty.
    void ShowPageWindow(const QString& caption, const QString& path);

public:
    void N23Click();         // about box
    void N70Click();         // the manual
    void N1BClick();         // the generated hot-key page
    void N71Click();         // "Что нового"
    void OptionsShowClick(); // settings files and component versions
    void N69Click();         // the web site
    void AN1Click();         // mail to the maker
    // The text OptionsShowClick shows.
    QString SettingsFilesText() const;

private:
    // Plug-in host (TQK_Main_Form_Plugins.cpp).
    void BuildPluginCommands();
    void CreatePluginHost();

public:
    // CreatePluginHost runs these three: the host from CanLoad, the start-up plug-ins, the items.
    void CreatePlugins();
    void InitPlugins();
    void BuildPluginMenus();
    // A click on the plug-in item tagged tag (its index in the host's MenuList).
    void PluginItemClick(int tag);
    // Removes the plug-in items, reads CanLoad again and adds the items anew.
    void RebuildPluginMenus();
    // Enables the plug-in items of menu by what their call type needs.
    void UpdatePluginItems(QMenu* menu);
    // "Плугины": the plug-in dialog, then the items as its ticks say.
    void BN1Click();
    TPlugins* PluginHost() const { return PluginHost_.get(); }

private:
    // Shared rather than unique: the window's destructor lives in a file that does not know it.
    std::shared_ptr<TPlugins> PluginHost_;

    // Desktop stickers (TQK_Main_Form_Stickers.cpp).
    void BuildStickerCommands();
    void LoadStickers();
    void SaveStickers();

public:
    // Gives the open stickers the colour and opacity of now (after the settings changed them).
    void RefreshStickers();
    // The sticker list; nullptr until the deferred start made it.
    TStickers* StickerList() const { return StickerList_.get(); }
    // "Наклейки" opens: the record sticker needs a text record of a group selected.
    void N96Click();
    // A sticker from the dialog, from the selected text record, from the clipboard.
    void N98Click();  // "Создать наклейку": the sticker dialog
    void N97Click();  // "Создать наклейку из записи (текстовые)"
    void N106Click(); // "Создать заметку из буфера"

private:
    std::unique_ptr<TStickers> StickerList_;
    // Clipboard sticker names; seeded once a run, so names do not recur from run to run.
    quint64 ClipboardNameSeed_ = 0;

    // Tray, hot keys and window commands (TQK_Main_Form_Tray.cpp).
    void BuildTrayCommands();
    void LoadTrayKey();
    void LoadDirKey();
    void FillTrayData();
    void CheckTrayParam();
    void AddTraySystemMenuItem();
    void LeaveTray();
    void TrayKeyTick();
    void TrayKeyChanged(bool down);
    void WindowStateChanged(Qt::WindowStates before);
    void GoToTray(Qt::WindowStates before);
    void TellOnce(bool& told, const QString& text);
    void FullViewChanged();

public:
    // The program ends when this window closes (the window is the program's, not a test's).
    void QuitWhenClosed();
    // Sends the window to the tray; without a notification area it is minimised instead.
    void TrayButtonClick();
    // The icon was clicked (only a click brings the window back).
    void WMTrayNotify(int activation);
    // The tray menu: "Показать" and "Выход".
    void N99Click();  // "Показать"
    void N102Click(); // "Выход"
    // "Вид": tool bar, caption bar, catalogue, full view.
    void N17Click(); // "Панель инструментов"
    void N35Click(); // "Заголовок"
    void N24Click(); // "Убрать\вернуть каталог"
    void N55Click(); // "Во весь экран"
    bool InTray() const;
    QMenu* PopupMenu4() const;
    int TrayHotKey() const;
    int DirHotKey() const;
    // The display's key code under which the tray key is watched, or 0.
    int WatchedTrayKeyCode() const;

private:
    std::unique_ptr<TrayState> tray_;
    SharedKeyDispatch* sharedKeys_ = nullptr;

    // Record search, database scans, found records, phone lookup (TQK_Main_Form_Search.cpp).
    void BuildSearchCommands();

public:
    // "Поиск", "Найти человека" and F3: the search dialog, made once and kept.
    void ToolButton1Click();
    // "Информация о записях", "Несуществующие присоединения", "Прошедшие записи", "Найти телефон".
    void N37Click();  // "Информация о записях"
    void N64Click();  // "Несуществующие присоединения"
    void N95Click();  // "Прошедшие записи"
    void N108Click(); // "Найти телефон"
    // After another window wrote the open group's file: the open group (CurrentGroup, whatever
    // node is selected) is read again from its file, without saving it first.
    void ReloadOpenGroup();

private:
    SearchCommands* search_ = nullptr;

    // Printing (TQK_Main_Form_Print.cpp).
    void BuildPrintCommands();

public:
    // Prints the comment pane's text under the selected record's display name (N20Click too).
    void ToolButton12Click();
    // The address of the selected person: standard style, field style; its phone numbers.
    void N50Click(); // the address, standard style
    void N18Click(); // the address, field style
    void N19Click(); // the person's phone numbers
    // The birthdays, wedding anniversaries and event dates of the open group.
    void N46Click();
    void PrintHolidayList(const records::TPeoples& group);

private:
    void PrintAddress(bool fieldStyle, const QString& procName);
    bool PrintAndReport(const QStringList& lines, const QString& title, const QString& procName);
    bool PrintTextAndReport(const QString& text, const QString& title, const QString& procName);

    // Text and HTML export, single-record files, mail, gallery (TQK_Main_Form_Export.cpp).
    void BuildExportCommands();

public:
    // Text files: a person (labelled), a text record, every text record, the comment pane.
    void N44Click();          // the selected person, labelled
    void XT1Click();          // the selected text record
    void N56Click();          // every text record of the group, a file each
    void ToolButton10Click(); // the comment pane's text
    // HTML pages: every person, one person, every event, one event.
    void N68Click();   // every person of the group
    void HTML3Click(); // the selected person
    void HTML2Click(); // every event of the group
    void HTML4Click(); // the selected event
    // Single-record files: save the selected record, add from files, save the whole group.
    void N8Click();  // the selected record to a ".peo" file
    void N9Click();  // records added from ".peo" files
    void N53Click(); // every record of the group, a ".peo" file each
    // Mail of the selected record as a single-record file, of the comment pane's text.
    void N43Click();          // the selected record as a ".peo" attachment
    void ToolButton13Click(); // the comment pane's text
    // A picture record for every picture file of a folder.
    void N90Click();

private:
    bool SelectedRecord(records::TPeopleRecord& rec) const;
    QString CommentPaneText() const;
    bool WriteExport(const QString& path, const QByteArray& bytes, const QString& procName);
    QString AskRecordFile(const QString& filter, const QString& suffix, const QString& name);
    QString AskSaveFolder();
    QString AskHtmlFile();
    void WriteHtmlExport(const QString& page, const QString& success, const QString& procName);
    bool GroupHolds(quint8 kind) const;
    void ExportGroupHtml(quint8 kind, const QString& missing, QString (*page)(const records::TPeoples&),
                         const QString& procName);
    void ExportRecordHtml(quint8 kind, const QString& wrongKind,
                          const std::function<QString(const records::TPeopleRecord&)>& body,
                          const QString& success, const QString& procName);
    bool OpenGroupShown();
    void MailWithAttachment(const QString& caption, const QString& attachment, const QString& procName);

    // Outside programs and libraries, computed dates (TQK_Main_Form_Outside.cpp).
    void BuildOutsideCommands();
    // Loads the library of that file name from the program folder, looks up the export and runs
    // call with its address; reports what is missing by the handler's name. The library is freed
    // on every path.
    void CallOutsideLibrary(const QString& fileName, const char* exportName, const QString& procName,
                            const std::function<void(void*)>& call);
    // The word processor export of the open group, of the selected record.
    void GroupToWord(const char* exportName, const QString& procName);
    void RecordToWord(const char* exportName, const QString& procName);

public:
    // Starts Festivue from the program folder ("Праздники", the tray menu); says so when it is
    // missing.
    void RunHolidayViewer();
    void Word1Click();     // persons of the open group to a word processor
    void Word2Click();     // events of the open group
    void Word4Click();     // the selected person
    void Word5Click();     // the selected event
    void N110Click();      // the zodiac page of the selected person
    void N111Click();      // the update check
    void ShowDay1Click();  // "Показать дату пасхи"
    void N91Click();       // "Показать дату страстной пятницы"
    void Sysadmin1Click(); // "Показать День Sysadmin'а"

private:
    // Record commands (TQK_Main_Form_Commands.cpp).
    void BuildRecordCommands();
    void UpdateMenuStates();
    // "Добавить" and its tool button are offered while a group, not a section, is open.
    bool AddOffered() const;
    bool HasGroupForNewRecords();
    void EditRecord(bool followDetailPage);
    // Adds a copy of rec to the file of a group that is not the open one. False, after the error
    // was reported, when that file could not be written.
    bool AddToGroupFile(const QString& group, const records::TPeopleRecord& rec, const QString& procName);
    // Takes the row out of the open group once its record is safe elsewhere, and lists the group
    // again.
    void RemoveRow(int row);

    // Tree (TQK_Main_Form_Tree.cpp).
    void LoadGroupTree();
    // The commands that change the tree refuse, with the start's report, while the tree file
    // could not be read: the close must not write over it.
    bool TreeChangeAllowed(const QString& procName);
    QTreeWidgetItem* FindNodeByName(const QString& name) const;
    QTreeWidgetItem* TopLevelBin() const;
    bool IsInTree(const QTreeWidgetItem* node) const;
    std::optional<QString> AskGroupName(const QString& caption, const QString& start);
    bool CheckNewName(const QString& name, const QString& procName);
    void AddNode(bool subgroup, bool fromPopup, const QString& procName);
    void TreeView1Change();
    // While the start's read is out and nothing is open: the caption and the count name the
    // selected node.
    void CaptionSelectedNode();
    bool SaveOpenGroup(const QString& procName);

    // List (TQK_Main_Form_List.cpp).
    // TreeView1Click and RefreshGroup: saveUnchanged writes the open group even when its
    // records report no change.
    // read: the selected node's group as already read, in place of reading it now.
    void OpenSelectedNode(QObject* sender, bool saveUnchanged, GroupRead* read = nullptr);
    // Makes group the open group, read from its file (or taken from read). When the file could not
    // be read, the group that was open stays open, unless it was that group: then none is open.
    records::FileResult LoadOpenGroup(const QString& group, GroupRead* read = nullptr);
    void TakeRestoredGroup(GroupRead& read);
    records::FileResult WriteOpenGroup();
    // After a refused save or a failed read: the group that was open stays shown, with the row
    // that was selected.
    void KeepOpenGroup(int openRow);
    void ListOpenGroup(bool otherGroup);
    // No group is open: nothing is listed and nothing will be saved.
    void CloseOpenGroup();
    void FillList();
    void EmptyList();
    int ListRowCount() const;
    int ListRowAt(const QPoint& viewportPos) const;
    // The status bar hint of the row under the mouse, or none.
    void ShowListHint(int row);
    QString NodeText() const;

    // Drag (TQK_Main_Form_Drag.cpp).
    void SetDragCursors(bool on);
    void EndDrag();
    bool ListViewportEvent(QEvent* event);
    bool TreeViewportEvent(QEvent* event);

    static TQK_Main_Form* instance_;

    // Folders and settings held for the run.
    QString IniPath_, TreePath_, TreeStatePath_, StoreFolder_, CommentMailFile_;
    int RecordCounter_ = 0;
    bool CounterFailureReported_ = false;
    bool ConfirmOn_ = true;
    bool AutoTrayOn_ = false;
    bool BinShown_ = false;
    bool ShowAllCounts_ = true;
    records::TColor StickerColor_ = 0;
    int StickerAlpha_ = 0;
    bool LayoutPrimed_ = false;
    // The deferred start has run; requests from other processes wait for it.
    bool DeferredStartRan_ = false;
    // The group the deferred start reopens is listed, or its read dropped.
    bool ReopenedGroupIn_ = false;
    bool ShowAtStart_ = true;
    bool Closed_ = false;
    // Errors go to "Error.log" alone: the close runs at the session's end.
    bool SessionEnding_ = false;
    int Scale_ = 100;

    // Set when "directory.opt" (the report) or "treeitems.opt" exists but could not be read: the
    // run then never writes that file.
    QString TreeReadError_;
    bool TreeStateUnread_ = false;

    // The reading of the group reopened at start, until the window takes it.
    StartGroupRead StartRead_;

    // The open group.
    records::TPeoples Peoples_;
    QString CurrentGroup_;

    // The tree's pop-up menu acts on this node.
    QTreeWidgetItem* PopupNode_ = nullptr;

    // Drag state.
    bool DragPressed_ = false;
    bool DragActive_ = false;
    bool DragButtonHeld_ = false;
    QTreeWidgetItem* DragSourceNode_ = nullptr;

    // Sizes read at start, applied once the window is laid out.
    int StartDirHeight_ = 0;
    int StartLeftPanelWidth_ = 0;
    bool SizesApplied_ = false;

    std::unique_ptr<platform::IpcHandle> endpoints_;
    QObject* KeyPreview_ = nullptr;
    bool TestQueries_ = false;

    // Controls.
    QWidget* Panel1_ = nullptr;
    QWidget* Panel3_ = nullptr;
    QLabel* CurrentStateLabel_ = nullptr;
    QSplitter* mainSplitter_ = nullptr;
    QSplitter* leftSplitter_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    QLineEdit* Edit1_ = nullptr;
    QTreeView* list_ = nullptr;
    RecordListModel* listModel_ = nullptr;
    QStackedWidget* rightStack_ = nullptr;
    QScrollArea* detailScroll_ = nullptr;
    RecordDetailView* detail_ = nullptr;
    QWidget* FolderPanel_ = nullptr;
    QLabel* FolderNameLabel_ = nullptr;
    QToolBar* ToolBar1_ = nullptr;
    QList<QLabel*> statusPanels_;
    QMenu* treePopup_ = nullptr;
    QMenu* listPopup_ = nullptr;
    QSet<QAction*> notBuilt_;

    // Tool bar actions (their buttons carry the system names).
    QAction* AddButton_ = nullptr;
    QAction* EditButton_ = nullptr;
    QAction* DeleteButton_ = nullptr;
    QAction* ToolButton4_ = nullptr;
    QAction* ToolButton1_ = nullptr;
    QAction* EMailButton_ = nullptr;
    QAction* WWWButton_ = nullptr;
    QAction* HolidaysButton_ = nullptr;
    QAction* ToolButton16_ = nullptr;
    QAction* ToolButton17_ = nullptr;
    QAction* ToolButton18_ = nullptr;
    QAction* TrayButton_ = nullptr;
    QAction* ExitButton_ = nullptr;

    // Menu items the window's own rules switch.
    QAction* N4_ = nullptr;
    QAction* N2_ = nullptr;
    QAction* N28_ = nullptr;
    QAction* N30_ = nullptr;
    QAction* N26Separator_ = nullptr;
    QAction* N38_ = nullptr;
    QAction* N17_ = nullptr;
    QAction* N35_ = nullptr;
    QAction* PopupAddGroup_ = nullptr;
    QAction* PopupAddSubgroup_ = nullptr;
    QAction* PopupRename_ = nullptr;
    QAction* PopupDelete_ = nullptr;
    QAction* PopupColorSeparator_ = nullptr;
    QAction* PopupColor_ = nullptr;
    QAction* PopupEmptyBinSeparator_ = nullptr;
    QAction* PopupEmptyBin_ = nullptr;
};

} // namespace organiser
