// The group tree: its nodes and their kinds, its two files, the recycle-bin node, the commands
// that add, rename and delete nodes, and opening a group or a record by name.
#include "organiser/main/TQK_Main_Form.h"

#include "organiser/detail/RecordDetailView.h"
#include "organiser/main/GroupTreeFiles.h"
#include "records/AtomicFile.h"
#include "records/Codec1251.h"
#include "records/FileRead.h"
#include "records/Folders.h"
#include "records/NameCollation.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <utility>

namespace organiser {

namespace {

const QString NameInvalid = QStringLiteral("Не правильно введено название!");
const QString NameTaken = QStringLiteral("Такая группа уже существует!");
const QString GroupNamePrompt = QStringLiteral("Введите название отличное от других");

void forEachNode(const QTreeWidget& tree, const std::function<bool(QTreeWidgetItem*)>& visit) {
    const std::function<bool(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* node) {
        if (!visit(node))
            return false;
        for (int i = 0; i < node->childCount(); ++i)
            if (!walk(node->child(i)))
                return false;
        return true;
    };
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        if (!walk(tree.topLevelItem(i)))
            return;
}

// The node that is selected once node is gone: its next sibling, else the one before it, else
// its parent.
QTreeWidgetItem* successorOf(QTreeWidget& tree, QTreeWidgetItem* node) {
    QTreeWidgetItem* parent = node->parent();
    const int index = parent ? parent->indexOfChild(node) : tree.indexOfTopLevelItem(node);
    const int count = parent ? parent->childCount() : tree.topLevelItemCount();
    const auto at = [&](int i) { return parent ? parent->child(i) : tree.topLevelItem(i); };
    if (index + 1 < count)
        return at(index + 1);
    if (index > 0)
        return at(index - 1);
    return parent;
}

} // namespace

bool TQK_Main_Form::IsBin(const QTreeWidgetItem* node) {
    return node && node->text(0) == BinName;
}

bool TQK_Main_Form::IsSection(const QTreeWidgetItem* node) {
    return node && !node->parent() && !IsBin(node);
}

bool TQK_Main_Form::IsGroup(const QTreeWidgetItem* node) {
    return node && node->parent() && !IsBin(node);
}

QTreeWidgetItem* TQK_Main_Form::SelectedNode() const {
    return tree_->currentItem();
}

QString TQK_Main_Form::NodeText() const {
    const QTreeWidgetItem* node = SelectedNode();
    return node ? node->text(0) : QString();
}

void TQK_Main_Form::LoadGroupTree() {
    tree_->clear();
    const records::FileRead file = records::readWholeFile(TreePath_);
    if (file.outcome != records::ReadOutcome::Read) {
        new QTreeWidgetItem(tree_, {QStringLiteral("Книга")});
        // The tree shown stands in for the user's: their file must outlive this run.
        if (file.unreadable()) {
            TreeReadError_ = TreePath_ + QStringLiteral(": ") + file.reason;
            ShowError(TreeReadError_, QStringLiteral("FormCreate"));
        }
        return;
    }
    DecodeGroupTree(*tree_, file.bytes);
    // The bin is added by the settings; one that a file holds would stand twice.
    BinShown_ = true;
    ShowRecycleBin(false);
}

bool TQK_Main_Form::TreeChangeAllowed(const QString& procName) {
    if (TreeReadError_.isEmpty())
        return true;
    ShowError(TreeReadError_, procName);
    return false;
}

bool TQK_Main_Form::SaveGroupTree(const QString& procName) {
    // Already reported at start; the close goes on with the rest.
    if (!TreeReadError_.isEmpty())
        return false;
    QString reason;
    if (records::writeFileAtomically(TreePath_, EncodeGroupTree(*tree_), &reason))
        return true;
    ShowError(TreePath_ + QStringLiteral(": ") + reason, procName);
    return false;
}

bool TQK_Main_Form::SaveTreeState(const QString& procName) {
    // The states of a stand-in tree would not fit the user's tree when it is read again.
    if (!TreeReadError_.isEmpty() || TreeStateUnread_)
        return false;
    QString reason;
    if (records::writeFileAtomically(TreeStatePath_, EncodeTreeState(*tree_), &reason))
        return true;
    ShowError(TreeStatePath_ + QStringLiteral(": ") + reason, procName);
    return false;
}

void TQK_Main_Form::LoadTreeState() {
    const records::FileRead file = records::readWholeFile(TreeStatePath_);
    if (file.outcome == records::ReadOutcome::Read) {
        ApplyTreeState(*tree_, file.bytes);
    } else if (file.unreadable()) {
        TreeStateUnread_ = true;
        ShowError(TreeStatePath_ + QStringLiteral(": ") + file.reason, QStringLiteral("LoadTreeState"));
    }
}

void TQK_Main_Form::ShowRecycleBin(bool show) {
    if (show == BinShown_)
        return;
    if (show) {
        if (!TopLevelBin())
            new QTreeWidgetItem(tree_, {BinName.toString()});
    } else {
        QList<QTreeWidgetItem*> bins;
        forEachNode(*tree_, [&](QTreeWidgetItem* node) {
            if (IsBin(node))
                bins.append(node);
            return true;
        });
        // A bin below another bin goes with it.
        for (QTreeWidgetItem* bin : bins)
            if (IsInTree(bin))
                delete bin;
    }
    BinShown_ = show;
}

QTreeWidgetItem* TQK_Main_Form::TopLevelBin() const {
    for (int i = 0; i < tree_->topLevelItemCount(); ++i)
        if (IsBin(tree_->topLevelItem(i)))
            return tree_->topLevelItem(i);
    return nullptr;
}

bool TQK_Main_Form::IsInTree(const QTreeWidgetItem* node) const {
    bool found = false;
    if (node)
        forEachNode(*tree_, [&](QTreeWidgetItem* each) {
            found = each == node;
            return !found;
        });
    return found;
}

QTreeWidgetItem* TQK_Main_Form::FindNodeByName(const QString& name) const {
    QTreeWidgetItem* found = nullptr;
    forEachNode(*tree_, [&](QTreeWidgetItem* node) {
        if (node->text(0) == name)
            found = node;
        return !found;
    });
    return found;
}

// A name must be able to name its group file and its line of "directory.opt": not empty, none
// of the characters file names refuse, no control characters (a line break would split the
// tree's line) and nothing Windows-1251 cannot hold (it would come back as '?').
bool TQK_Main_Form::IsGroupNameValid(const QString& name) const {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name)
        if (records::InvalidNameChars.contains(c) || c.unicode() < 0x20)
            return false;
    // The name is also its group file's name, and a file whose name is too long cannot exist.
    return records::fromCp1251(records::toCp1251(name)) == name &&
           records::FileNameFits(name + QStringLiteral(".pdb"));
}

// Sections and groups share one name space, letter case ignored; the bin's name is taken even
// while the bin is hidden.
bool TQK_Main_Form::IsGroupNameFree(const QString& name) const {
    if (records::NameCollation::compare(name, BinName.toString()) == 0)
        return false;
    bool free = true;
    forEachNode(*tree_, [&](QTreeWidgetItem* node) {
        free = records::NameCollation::compare(node->text(0).trimmed(), name) != 0;
        return free;
    });
    return free;
}

// Names are trimmed: a leading blank would read back from "directory.opt" as one more level.
std::optional<QString> TQK_Main_Form::AskGroupName(const QString& caption, const QString& start) {
    QString name = start;
    if (!platform::Dialogs::current().inputQuery(this, caption, GroupNamePrompt, name))
        return std::nullopt;
    return name.trimmed();
}

bool TQK_Main_Form::CheckNewName(const QString& name, const QString& procName) {
    if (!IsGroupNameValid(name)) {
        ShowError(NameInvalid, procName);
        return false;
    }
    if (!IsGroupNameFree(name)) {
        ShowError(NameTaken, procName);
        return false;
    }
    return true;
}

void TQK_Main_Form::N4Click(bool fromPopup) {
    AddNode(false, fromPopup, QStringLiteral("N4Click"));
}

void TQK_Main_Form::N2Click(bool fromPopup) {
    AddNode(true, fromPopup, QStringLiteral("n2Click"));
}

void TQK_Main_Form::AddNode(bool subgroup, bool fromPopup, const QString& procName) {
    if (!TreeChangeAllowed(procName))
        return;
    QTreeWidgetItem* node = fromPopup ? PopupNode_ : SelectedNode();
    if (node && !IsInTree(node))
        return;
    // Nothing may stand below the bin: hiding the bin would take it along.
    if (subgroup && IsBin(node))
        return;
    const std::optional<QString> name = AskGroupName(QStringLiteral("Создание новой группы"), QString());
    if (!name || !CheckNewName(*name, procName) || (node && !IsInTree(node)))
        return;
    const QStringList text{*name};
    if (subgroup && node) {
        new QTreeWidgetItem(node, text);
    } else if (node && node->parent()) {
        new QTreeWidgetItem(node->parent(), text);
    } else if (fromPopup && BinShown_ && TopLevelBin()) {
        // The bin stays the last top-level node.
        tree_->insertTopLevelItem(tree_->indexOfTopLevelItem(TopLevelBin()), new QTreeWidgetItem(text));
    } else {
        new QTreeWidgetItem(tree_, text);
    }
    SaveGroupTree(procName);
}

void TQK_Main_Form::N28Click(bool fromPopup) {
    static const QString procName = QStringLiteral("N28Click");
    QTreeWidgetItem* node = fromPopup ? PopupNode_ : SelectedNode();
    if (!node || !IsInTree(node) || IsBin(node))
        return;
    if (!TreeChangeAllowed(procName))
        return;
    SaveOpenGroupIfModified(procName);
    const QString oldName = node->text(0);
    const std::optional<QString> name = AskGroupName(QStringLiteral("Новое название группы"), oldName);
    if (!name || !CheckNewName(*name, procName) || !IsInTree(node))
        return;
    const QString oldPath = records::groupFilePath(oldName);
    const QString newPath = records::groupFilePath(*name);
    if (!oldPath.isEmpty() && QFileInfo::exists(oldPath)) {
        // Two files of one name: neither may go, so the group keeps its name.
        if (QFileInfo::exists(newPath)) {
            ShowError(NameTaken, procName);
            return;
        }
        QFile file(oldPath);
        if (!file.rename(newPath)) {
            ShowError(oldPath + QStringLiteral(": ") + file.errorString(), procName);
            return;
        }
    }
    node->setText(0, *name);
    if (CurrentGroup_ == oldName)
        CurrentGroup_ = *name;
    SaveGroupTree(procName);
}

void TQK_Main_Form::N30Click(bool fromPopup) {
    static const QString procName = QStringLiteral("N30Click");
    QTreeWidgetItem* node = fromPopup ? PopupNode_ : SelectedNode();
    if (!node || !IsInTree(node) || IsBin(node))
        return;
    if (!TreeChangeAllowed(procName))
        return;
    if (ConfirmAction(QStringLiteral("Вы действительно хотите удалить текущею группу?")) !=
        platform::DialogButton::Ok)
        return;
    if (!IsInTree(node))
        return;
    const QString name = node->text(0);
    // The group that is open goes on living unless it is the one deleted.
    if (CurrentGroup_ != name)
        SaveOpenGroupIfModified(procName);
    const QString path = records::groupFilePath(name);
    if (!path.isEmpty())
        QFile::remove(path);
    QTreeWidgetItem* next = successorOf(*tree_, node);
    delete node;
    // Pointers kept to nodes of the deleted branch are only compared, never followed.
    PopupNode_ = nullptr;
    if (!IsInTree(DragSourceNode_))
        DragSourceNode_ = nullptr;
    tree_->setCurrentItem(next);

    CurrentGroup_.clear();
    Peoples_.Clear();
    EmptyList();
    detail_->ClearRecordView();
    SaveGroupTree(procName);
    if (SelectedNode()) {
        TreeView1Click(this);
    } else {
        ResetRecordView();
        AppHint(QString());
    }
}

void TQK_Main_Form::N26Click() {
    // The colour is offered unless the selected node is the topmost one in view.
    QTreeWidgetItem* node = SelectedNode();
    const bool topmost = node && tree_->itemAt(0, 0) == node;
    N26Separator_->setEnabled(!topmost);
    EnableCommand(N38_, !topmost);
    EnableCommand(N2_, !IsBin(node));
    EnableCommand(N28_, node && !IsBin(node));
    EnableCommand(N30_, node && !IsBin(node));
}

void TQK_Main_Form::PopupMenu1Popup() {
    PopupNode_ = SelectedNode();
    QTreeWidgetItem* node = PopupNode_;
    const bool bin = IsBin(node);
    EnableCommand(PopupRename_, node && !bin);
    EnableCommand(PopupDelete_, node && !bin);
    PopupEmptyBin_->setVisible(bin);
    PopupEmptyBinSeparator_->setVisible(bin);
    PopupAddSubgroup_->setVisible(!bin);
    EnableCommand(PopupAddSubgroup_, node != nullptr);
    EnableCommand(PopupEmptyBin_, QFileInfo::exists(records::groupFilePath(BinName.toString())));
    PopupColor_->setVisible(node && !IsSection(node));
    PopupColorSeparator_->setVisible(node && !IsSection(node));
    EnableCommand(PopupColor_, node != nullptr);
}

void TQK_Main_Form::TreeView1Change() {
    // A node selected while the group reopened at start is read (arrow keys, a right click, a
    // request that opens another group, a deletion) wins over that group. While nothing is open
    // yet, the caption names the node the user is on.
    StartRead_.nodeLeft();
    if (StartRead_.nothingOpened())
        CaptionSelectedNode();
    const bool bin = IsBin(SelectedNode());
    ToolButton4_->setVisible(bin);
    AddButton_->setVisible(!bin);
    EditButton_->setVisible(!bin);
}

bool TQK_Main_Form::SelectGroupByName(const QString& name) {
    QTreeWidgetItem* node = FindNodeByName(name);
    if (!node)
        return false;
    tree_->setCurrentItem(node);
    TreeView1Click(this);
    return true;
}

void TQK_Main_Form::SelectRecordByIndex(const QString& group, const QString& number) {
    // Without the group's node the open list belongs to another group.
    if (!SelectGroupByName(group))
        return;
    int last = -1;
    records::TPeopleRecord rec;
    for (int row = 0; row < Peoples_.Count() && row < ListRowCount(); ++row)
        if (Peoples_.Get(row, rec) && records::shortText(rec.RecordIndex) == number)
            last = row;
    if (last >= 0)
        SelectRow(last);
}

void TQK_Main_Form::RestoreActiveGroup(std::function<void()> done) {
    const records::Settings settings(IniPath_);
    const QString name = settings.read(records::keys::ActiveGroup);
    QTreeWidgetItem* node = settings.read(records::keys::SaveGroup) ? FindNodeByName(name) : nullptr;
    if (!node || IsSection(node) || StartRead_.out()) {
        if (node)
            SelectGroupByName(name);
        if (done)
            done();
        return;
    }
    tree_->setCurrentItem(node);
    StartRead_.start(name, this, [this, done = std::move(done)](std::shared_ptr<GroupRead> read) {
        // A dialog open now may be asking about this very group: the records wait for it to
        // close, as requests from other processes do.
        RunWhenReady([this, done, read] {
            TakeRestoredGroup(*read);
            if (done)
                done();
        });
    });
    // The node shows selected at once, under its own caption; the group is listed when its
    // records are in.
    CaptionSelectedNode();
}

void TQK_Main_Form::TakeRestoredGroup(GroupRead& read) {
    switch (StartRead_.take(read, NodeText())) {
    case StartReadTake::Drop:
        return;
    case StartReadTake::Open:
        OpenSelectedNode(this, false, &read);
        return;
    case StartReadTake::ReadAgain:
        TreeView1Click(this);
        return;
    }
}

void TQK_Main_Form::CaptionSelectedNode() {
    CurrentStateLabel_->setText(NodeText());
    statusPanels_[0]->setText(GroupCountText());
}

void TQK_Main_Form::WMShowRecord(const QString& group, const QString& number) {
    SelectRecordByIndex(group, number);
}

} // namespace organiser
