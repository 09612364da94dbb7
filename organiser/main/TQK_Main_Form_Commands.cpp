// The record commands of the main window: add, edit, delete into the bin or for good, restore,
// empty the bin, move, the colours of a record and of a group, mail and web page, and the states
// of the menus that offer them.
#include "organiser/main/TQK_Main_Form.h"

#include "organiser/ChooseColour.h"
#include "organiser/detail/RecordDetailView.h"
#include "organiser/editor/TForm10.h"
#include "organiser/editor/TForm2.h"
#include "organiser/main/GroupTreeFiles.h"
#include "organiser/main/TForm4.h"
#include "platform/Desktop.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeView>
#include <QTreeWidget>

#include <functional>

namespace organiser {

namespace {

const QString NoGroupForNewRecords =
    QStringLiteral("Сначала откройте группу, в которую нужно добавить запись!");

// When a menu item is offered. "Добавить" goes with the tool button "Добавить" (an open group,
// not a section) and "Изменить" and "Удалить" with their tool buttons (a record is selected);
// they are read from what those buttons stand for, since hiding a button, as the bin does, also
// disables it here.
enum class Offered {
    WithAddButton,
    WithMailButton,
    WithWwwButton,
    OnGroup,      // a tree node is selected and it is not a section
    WithRecord,   // a record is selected
    OnRecord,     // as WithRecord, and the selected node is not a section
    OnPerson,     // as OnRecord, and the record is a person
    OnText,       // as OnRecord, and the record is a text note
    OnEvent,      // as OnRecord, and the record is an event
    PersonChosen, // a record is selected and it is a person
};

struct ItemState {
    const char* name;
    Offered when;
};

// "Записи"; its other items are always offered.
constexpr ItemState RecordsMenuStates[] = {
    {"RecordsAdd", Offered::WithAddButton},
    {"RecordsEdit", Offered::WithRecord},
    {"RecordsDelete", Offered::WithRecord},
    {"N9", Offered::OnGroup},
    {"N53", Offered::OnGroup},
    {"N56", Offered::OnGroup},
    {"Word1", Offered::OnGroup},
    {"Word2", Offered::OnGroup},
    {"N68", Offered::OnGroup},
    {"HTML2", Offered::OnGroup},
    {"N8", Offered::OnRecord},
    {"N25", Offered::OnRecord},
    {"N43", Offered::OnRecord},
    {"N44", Offered::OnPerson},
    {"Word4", Offered::OnPerson},
    {"HTML3", Offered::OnPerson},
    {"XT1", Offered::OnText},
    {"Word5", Offered::OnEvent},
    {"HTML4", Offered::OnEvent},
};

// "Функции"; its other items are always offered.
constexpr ItemState FunctionsMenuStates[] = {
    {"FunctionsMail", Offered::WithMailButton},
    {"FunctionsWww", Offered::WithWwwButton},
    {"N46", Offered::OnGroup},
    {"Word1", Offered::OnGroup},
    {"Word2", Offered::OnGroup},
    {"FunctionsPrintAddress", Offered::PersonChosen},
    {"N19", Offered::PersonChosen},
    {"N20", Offered::PersonChosen},
    {"N110", Offered::PersonChosen},
};

// What the states depend on, read once per update.
struct Situation {
    bool addButton = false;
    bool mailButton = false;
    bool wwwButton = false;
    bool groupNode = false;
    bool record = false;
    int kind = -1; // of the selected record
};

bool isOffered(Offered when, const Situation& s) {
    switch (when) {
    case Offered::WithAddButton:
        return s.addButton;
    case Offered::WithMailButton:
        return s.mailButton;
    case Offered::WithWwwButton:
        return s.wwwButton;
    case Offered::OnGroup:
        return s.groupNode;
    case Offered::WithRecord:
        return s.record;
    case Offered::OnRecord:
        return s.record && s.groupNode;
    case Offered::OnPerson:
        return s.record && s.groupNode && s.kind == records::rkPerson;
    case Offered::OnText:
        return s.record && s.groupNode && s.kind == records::rkText;
    case Offered::OnEvent:
        return s.record && s.groupNode && s.kind == records::rkEvent;
    case Offered::PersonChosen:
        return s.record && s.kind == records::rkPerson;
    }
    return false;
}

// The list pop-up's items in order: "Изменить", "Удалить", "Цвет", a separator, "Сохранить в
// файл", a separator, "Восстановить".
constexpr const char* ListPopupItems[] = {"ListEdit",       "ListDelete",     "N27",        "ListSeparator1",
                                          "ListSaveToFile", "ListSeparator2", "ListRestore"};

struct ListPopupState {
    bool visible[std::size(ListPopupItems)];
    bool saveEnabled;
};

constexpr ListPopupState NoRecordPopup{{false, false, false, true, true, false, false}, false};
constexpr ListPopupState RecordPopup{{true, true, true, true, true, false, false}, true};
constexpr ListPopupState BinRecordPopup{{true, true, true, true, true, true, true}, true};

// Calls a handler for every key pressed in a widget.
class KeyDownFilter : public QObject {
public:
    KeyDownFilter(QObject* parent, std::function<void(int)> handler)
        : QObject(parent), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress)
            handler_(static_cast<QKeyEvent*>(event)->key());
        return false;
    }

private:
    std::function<void(int)> handler_;
};

void paintRecords(records::TPeoples& group, records::TColor colour) {
    records::TPeopleRecord rec;
    for (int i = 0; i < group.Count(); ++i) {
        if (!group.Get(i, rec))
            continue;
        rec.RecordColor = colour;
        group.Put(i, rec);
    }
}

} // namespace

void TQK_Main_Form::BuildRecordCommands() {
    const auto command = [this](const char* name) {
        auto* action = findChild<QAction*>(QString::fromLatin1(name));
        Q_ASSERT(action);
        return action;
    };
    const auto on = [&](const char* name, auto handler) {
        connect(command(name), &QAction::triggered, this, handler);
    };
    on("RecordsAdd", [this] { N1Click(records::rkPerson); });
    // The kind actions work wherever the focus is in the window, also with their menu closed.
    const char* kindActions[] = {"Action1", "Action2", "Action3", "Action4", "Action5"};
    for (int kind = records::rkPerson; kind <= records::rkEvent; ++kind) {
        QAction* action = command(kindActions[kind]);
        addAction(action);
        connect(action, &QAction::triggered, this, [this, kind] { N1Click(kind); });
    }
    on("N78", [this] { N78Click(); });
    on("RecordsEdit", [this] { EditButtonClick(); });
    on("ListEdit", [this] { EditButtonClick(); });
    on("RecordsDelete", [this] { DeleteButtonClick(); });
    on("ListDelete", [this] { DeleteButtonClick(); });
    on("ListRestore", [this] { N31Click(); });
    on("PopupEmptyBin", [this] { PopupEmptyBinClick(); });
    on("N25", [this] { N25Click(); });
    on("N27", [this] { N27Click(); });
    on("N38", [this] { N38Click(false); });
    on("PopupColor", [this] { N38Click(true); });
    on("FunctionsMail", [this] { EMailButtonClick(); });
    on("FunctionsWww", [this] { WWWButtonClick(); });

    connect(findChild<QMenu*>(QStringLiteral("N3")), &QMenu::aboutToShow, this, [this] { N3Click(); });
    connect(findChild<QMenu*>(QStringLiteral("N13")), &QMenu::aboutToShow, this, [this] { N13Click(); });
    connect(listPopup_, &QMenu::aboutToShow, this, [this] { PopupMenu2Popup(); });

    // A double click does what "Изменить" does, also while the button is hidden.
    connect(list_, &QAbstractItemView::doubleClicked, this, [this] { EditButtonClick(); });
    list_->installEventFilter(new KeyDownFilter(this, [this](int key) { ListView1KeyDown(key); }));

    // Shortcuts run only while their items are enabled, so the items follow every change they
    // depend on rather than only the opening of their menu.
    for (QAction* button : {EMailButton_, WWWButton_})
        connect(button, &QAction::changed, this, [this] { UpdateMenuStates(); });
    UpdateMenuStates();
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { UpdateMenuStates(); });
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this] { UpdateMenuStates(); });
}

void TQK_Main_Form::UpdateMenuStates() {
    EnableCommand(AddButton_, AddOffered());
    N3Click();
    N13Click();
}

bool TQK_Main_Form::AddOffered() const {
    return !CurrentGroup_.isEmpty() && rightStack_->currentWidget() == detailScroll_;
}

namespace {

template <std::size_t N>
void applyStates(const QMenuBar& menus, const ItemState (&table)[N], const Situation& situation,
                 const std::function<void(QAction*, bool)>& enable) {
    for (const ItemState& item : table) {
        const QString name = QString::fromLatin1(item.name);
        QAction* action = menus.findChild<QAction*>(name);
        if (!action)
            if (auto* menu = menus.findChild<QMenu*>(name))
                action = menu->menuAction();
        if (action)
            enable(action, isOffered(item.when, situation));
    }
}

Situation situationOf(bool add, const QAction* mail, const QAction* www, const QTreeWidgetItem* node, int row,
                      const records::TPeoples& peoples) {
    Situation situation;
    situation.addButton = add;
    situation.mailButton = mail->isEnabled();
    situation.wwwButton = www->isEnabled();
    situation.groupNode = node && !TQK_Main_Form::IsSection(node);
    records::TPeopleRecord rec;
    situation.record = row >= 0 && peoples.Get(row, rec);
    situation.kind = situation.record ? rec.RecordKind : -1;
    return situation;
}

} // namespace

void TQK_Main_Form::N3Click() {
    const Situation situation =
        situationOf(AddOffered(), EMailButton_, WWWButton_, SelectedNode(), SelectedRow(), Peoples_);
    applyStates(*menuBar(), RecordsMenuStates, situation,
                [this](QAction* action, bool enabled) { EnableCommand(action, enabled); });
}

void TQK_Main_Form::N13Click() {
    UpdatePluginItems(findChild<QMenu*>(QStringLiteral("N13")));
    const Situation situation =
        situationOf(AddOffered(), EMailButton_, WWWButton_, SelectedNode(), SelectedRow(), Peoples_);
    applyStates(*menuBar(), FunctionsMenuStates, situation,
                [this](QAction* action, bool enabled) { EnableCommand(action, enabled); });
}

void TQK_Main_Form::PopupMenu2Popup() {
    const ListPopupState& state = SelectedRow() < 0          ? NoRecordPopup
                                  : CurrentGroup_ == BinName ? BinRecordPopup
                                                             : RecordPopup;
    for (std::size_t i = 0; i < std::size(ListPopupItems); ++i) {
        auto* action = listPopup_->findChild<QAction*>(QString::fromLatin1(ListPopupItems[i]));
        action->setVisible(state.visible[i]);
        if (action->objectName() == QLatin1String("ListSaveToFile"))
            EnableCommand(action, state.saveEnabled);
    }
}

// --- adding

// Records are added to the open group; before a group was opened there is none to take them.
bool TQK_Main_Form::HasGroupForNewRecords() {
    if (!CurrentGroup_.isEmpty())
        return true;
    platform::Dialogs::current().messageDlg(this, NoGroupForNewRecords, platform::MessageIcon::Information,
                                            {platform::DialogButton::Ok});
    return false;
}

void TQK_Main_Form::N1Click(int kind) {
    if (!HasGroupForNewRecords())
        return;
    TForm2 editor(
        Peoples_, [this] { return NextRecordIndex(); }, StoreFolder_, this);
    if (kind >= records::rkText && kind <= records::rkEvent)
        editor.KindCombo()->setCurrentIndex(kind);
    editor.SetLayout(editor.KindCombo()->currentIndex());
    if (platform::Dialogs::current().execModal(editor) == QDialog::Accepted) {
        records::TPeopleRecord rec = records::emptyRecord();
        editor.FormToRecord(rec);
        records::setShortText(rec.RecordIndex, NextRecordIndex());
        Peoples_.Add(rec);
    }
    // The editor's "Добавить " may have added records even when it was cancelled.
    TreeView1Click(this);
}

void TQK_Main_Form::N78Click() {
    if (!HasGroupForNewRecords())
        return;
    TForm10 dialog(this);
    if (platform::Dialogs::current().execModal(dialog) != QDialog::Accepted)
        return;
    records::TPeopleRecord rec = records::emptyRecord();
    dialog.CounterToRecord(rec);
    records::setShortText(rec.RecordIndex, NextRecordIndex());
    Peoples_.Add(rec);
    TreeView1Click(this);
}

// --- editing

void TQK_Main_Form::EditButtonClick() {
    EditRecord(true);
}

void TQK_Main_Form::ListView1KeyDown(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        EditRecord(false);
}

// The record is edited as a copy that goes back to its row on OK. The group is then saved and
// sorted again, and the row at the old position is selected, whatever record now stands there.
void TQK_Main_Form::EditRecord(bool followDetailPage) {
    const int row = SelectedRow();
    records::TPeopleRecord rec;
    if (row < 0 || !Peoples_.Get(row, rec))
        return;
    if (rec.RecordKind == records::rkCounter) {
        TForm10 dialog(this);
        dialog.CounterFromRecord(rec);
        if (platform::Dialogs::current().execModal(dialog) != QDialog::Accepted)
            return;
        list_->clearSelection();
        dialog.CounterToRecord(rec);
    } else {
        // The editor knows the record is in the list: it adds nothing while it edits it.
        TForm2 editor(
            Peoples_, [this] { return NextRecordIndex(); }, StoreFolder_, this);
        editor.RecordToForm(rec);
        if (followDetailPage)
            editor.PageControl()->setCurrentIndex(detail_->pageControl()->currentIndex());
        if (platform::Dialogs::current().execModal(editor) != QDialog::Accepted)
            return;
        list_->clearSelection();
        editor.FormToRecord(rec);
    }
    Peoples_.Put(row, rec);
    RefreshGroup();
    SelectRow(row);
}

// --- deleting, restoring, moving

bool TQK_Main_Form::AddToGroupFile(const QString& group, const records::TPeopleRecord& rec,
                                   const QString& procName) {
    records::TPeoples target;
    if (!LoadGroupFile(target, group, procName))
        return false;
    target.Add(rec);
    const records::FileResult saved = target.SaveToFile(group);
    if (!saved)
        ShowError(saved.message, saved.procName.isEmpty() ? procName : saved.procName);
    return bool(saved);
}

void TQK_Main_Form::RemoveRow(int row) {
    list_->clearSelection();
    Peoples_.Delete(row);
    RefreshGroup();
    detail_->SetRecordLayout(records::rkPerson);
    detail_->ClearRecordView();
}

void TQK_Main_Form::DeleteButtonClick() {
    static const QString procName = QStringLiteral("DeleteButtonClick");
    const int row = SelectedRow();
    records::TPeopleRecord rec;
    if (row < 0 || !Peoples_.Get(row, rec))
        return;
    // Which group the record leaves is the open group's business, not the tree's selection.
    if (BinShown_ && CurrentGroup_ != BinName) {
        if (ConfirmAction(QStringLiteral("Вы действительно хотите удалить в корзину текущею запись?")) ==
            platform::DialogButton::Ok) {
            records::setShortText(rec.OriginGroup, CurrentGroup_);
            if (AddToGroupFile(BinName.toString(), rec, procName))
                RemoveRow(row);
        }
    } else if (ConfirmAction(QStringLiteral("Вы действительно хотите удалить текущею запись?")) ==
               platform::DialogButton::Ok) {
        RemoveRow(row);
    }
    UpdateNavButtons();
}

void TQK_Main_Form::N31Click() {
    static const QString procName = QStringLiteral("N31Click");
    const int row = SelectedRow();
    records::TPeopleRecord rec;
    if (CurrentGroup_ != BinName || row < 0 || !Peoples_.Get(row, rec))
        return;
    // The group the record was deleted from, as long as it is still a group of the tree; a name
    // from a record is never made into a path of its own.
    QString target = records::shortText(rec.OriginGroup);
    if (!IsGroup(FindNodeByName(target))) {
        TForm4 dialog(*tree_, this);
        if (platform::Dialogs::current().execModal(dialog) != QDialog::Accepted)
            return;
        target = dialog.SelectedGroup();
    }
    if (target.isEmpty() || target == CurrentGroup_)
        return;
    if (AddToGroupFile(target, rec, procName))
        RemoveRow(row);
}

void TQK_Main_Form::PopupEmptyBinClick() {
    static const QString procName = QStringLiteral("PopupEmptyBinClick");
    if (ConfirmAction(QStringLiteral("Вы действительно хотите очистить корзину?")) !=
        platform::DialogButton::Ok)
        return;
    const QString path = records::groupFilePath(BinName.toString());
    if (QFile file(path); file.exists() && !file.remove()) {
        ShowError(path + QStringLiteral(": ") + file.errorString(), procName);
        return;
    }
    // Only an open bin is emptied in memory: a right click on the bin node while another group
    // is open leaves that group as it is.
    if (CurrentGroup_ == BinName) {
        EmptyList();
        Peoples_.Clear();
    }
    TreeView1Click(this);
}

void TQK_Main_Form::N25Click() {
    static const QString procName = QStringLiteral("N25Click");
    const int row = SelectedRow();
    records::TPeopleRecord rec;
    if (row < 0 || !Peoples_.Get(row, rec))
        return;
    TForm4 dialog(*tree_, this);
    if (platform::Dialogs::current().execModal(dialog) == QDialog::Accepted) {
        const QString target = dialog.SelectedGroup();
        // Into the group it is in, the record stays where it is, once.
        if (!target.isEmpty() && target != CurrentGroup_ && AddToGroupFile(target, rec, procName)) {
            list_->clearSelection();
            Peoples_.Delete(row);
            detail_->ClearRecordView();
        }
    }
    TreeView1Click(this);
}

// --- colours

void TQK_Main_Form::N27Click() {
    const int row = SelectedRow();
    records::TPeopleRecord rec;
    if (row < 0 || !Peoples_.Get(row, rec))
        return;
    QString storeError;
    if (const std::optional<records::TColor> colour =
            ChooseColour(this, rec.RecordColor, IniPath_, &storeError)) {
        rec.RecordColor = *colour;
        Peoples_.Put(row, rec);
    }
    if (!storeError.isEmpty())
        ShowError(storeError, QStringLiteral("N27Click"));
    TreeView1Click(this);
    SelectRow(row);
}

void TQK_Main_Form::N38Click(bool fromPopup) {
    static const QString procName = QStringLiteral("N38Click");
    QString storeError;
    const std::optional<records::TColor> colour = ChooseColour(this, 0, IniPath_, &storeError);
    QTreeWidgetItem* node = fromPopup ? PopupNode_ : SelectedNode();
    // A section holds no records.
    if (colour && IsInTree(node) && !IsSection(node)) {
        const QString group = node->text(0);
        if (group == CurrentGroup_) {
            paintRecords(Peoples_, *colour);
            TreeView1Click(this);
        } else {
            records::TPeoples other;
            if (LoadGroupFile(other, group, procName)) {
                paintRecords(other, *colour);
                if (const records::FileResult saved = other.SaveToFile(group); !saved)
                    ShowError(saved.message, saved.procName.isEmpty() ? procName : saved.procName);
            }
        }
    }
    if (!storeError.isEmpty())
        ShowError(storeError, procName);
}

// --- mail and web page

void TQK_Main_Form::EMailButtonClick() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents();
    platform::Desktop::current().composeMailTo(detail_->emailText());
    QApplication::restoreOverrideCursor();
}

void TQK_Main_Form::WWWButtonClick() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents();
    platform::Desktop::current().openLink(WebPageLink(detail_->wwwText()));
    QApplication::restoreOverrideCursor();
}

QString TQK_Main_Form::WebPageLink(const QString& address) {
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    return scheme.match(address).hasMatch() ? address : QStringLiteral("http://") + address;
}

} // namespace organiser
