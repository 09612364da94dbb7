// The record list of the open group: opening a group, the rows, the count text, the search box
// and the buttons "Следующий" and "Предыдущий".
#include "organiser/main/TQK_Main_Form.h"

#include "organiser/ImageList.h"
#include "organiser/detail/RecordDetailView.h"
#include "organiser/main/CountTexts.h"
#include "organiser/main/RecordListModel.h"

#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeView>
#include <QTreeWidget>

namespace organiser {

int TQK_Main_Form::SelectedRow() const {
    const QModelIndexList selected = list_->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void TQK_Main_Form::SelectRow(int row) {
    if (row < 0 || row >= ListRowCount()) {
        list_->clearSelection();
        return;
    }
    const QModelIndex index = listModel_->index(row, RecordListModel::NameColumn);
    list_->selectionModel()->setCurrentIndex(index,
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    list_->scrollTo(index);
}

int TQK_Main_Form::ListRowCount() const {
    return listModel_->rowCount();
}

int TQK_Main_Form::ListRowAt(const QPoint& viewportPos) const {
    const QModelIndex index = list_->indexAt(viewportPos);
    return index.isValid() ? index.row() : -1;
}

void TQK_Main_Form::ShowListHint(int row) {
    const QString hint = listModel_->RowHint(row);
    // Compared with what the panel shows, not with the list's last hint: a button's hint in
    // between must not keep the row's from coming back.
    if (hint != StatusPanelText(1))
        AppHint(hint);
}

// Writes the open group to its file; once written, its records count as saved.
records::FileResult TQK_Main_Form::WriteOpenGroup() {
    const records::FileResult result = Peoples_.SaveToFile(CurrentGroup_);
    if (result)
        Peoples_.ClearModified();
    return result;
}

// Saves the open group. A failure is reported and the records stay in memory: the caller must
// not load anything over them.
bool TQK_Main_Form::SaveOpenGroup(const QString& procName) {
    const records::FileResult result = WriteOpenGroup();
    if (!result)
        ShowError(result.message, result.procName.isEmpty() ? procName : result.procName);
    return bool(result);
}

bool TQK_Main_Form::SaveOpenGroupIfModified(const QString& procName) {
    return CurrentGroup_.isEmpty() || !Peoples_.Modified() || SaveOpenGroup(procName);
}

// Whoever changed the open group says so by calling this: the group is written whatever its
// records' own account of changes says, and listed again.
void TQK_Main_Form::RefreshGroup() {
    OpenSelectedNode(this, true);
}

void TQK_Main_Form::TreeView1Click(QObject* sender) {
    OpenSelectedNode(sender, false);
}

void TQK_Main_Form::OpenSelectedNode(QObject* sender, bool saveUnchanged, GroupRead* read) {
    static const QString procName = QStringLiteral("TreeView1Click");
    QTreeWidgetItem* node = SelectedNode();
    if (!node)
        return;
    // Whatever is opened now, the group reopened at start is not wanted any more.
    StartRead_.superseded();
    const int openRow = SelectedRow();

    // A group whose records did not change is not written again: its file holds them already.
    if (sender && !CurrentGroup_.isEmpty() && (saveUnchanged || Peoples_.Modified())) {
        if (const records::FileResult saved = WriteOpenGroup(); !saved) {
            KeepOpenGroup(openRow);
            // Reported once the window shows what stays open, since the box lets other events run.
            ShowError(saved.message, saved.procName.isEmpty() ? procName : saved.procName);
            return;
        }
    }

    // The hint belonged to what the mouse was over before.
    AppHint(QString());
    records::FileResult loaded;
    const bool otherGroup = node->text(0) != CurrentGroup_;
    if (!IsSection(node)) {
        loaded = LoadOpenGroup(node->text(0), read && read->name == node->text(0) ? read : nullptr);
        if (!loaded && !CurrentGroup_.isEmpty() && FindNodeByName(CurrentGroup_)) {
            // The group that was open is still whole in memory.
            KeepOpenGroup(openRow);
            ShowError(loaded.message, procName);
            return;
        }
    }

    // The layout cache starts at the person layout without having built it: one other layout
    // first makes the person layout really build. The page the last run left active stays.
    int startPage = -1;
    if (!LayoutPrimed_) {
        startPage = detail_->pageControl()->currentIndex();
        detail_->SetRecordLayout(records::rkText);
        LayoutPrimed_ = true;
    }
    ToolButton4_->setEnabled(false);
    list_->clearSelection();
    if (IsSection(node)) {
        FolderNameLabel_->setText(node->text(0));
        rightStack_->setCurrentWidget(FolderPanel_);
        statusPanels_[0]->setText(GroupCountText());
        AddButton_->setEnabled(false);
        EmptyList();
    } else if (loaded) {
        ListOpenGroup(otherGroup);
    } else {
        CloseOpenGroup();
    }
    ResetRecordView();
    if (startPage >= 0 && detail_->pageControl()->isTabVisible(startPage))
        detail_->pageControl()->setCurrentIndex(startPage);
    UpdateMenuStates();
    // Reported once the window shows what stays open, since the box lets other events run.
    if (!loaded)
        ShowError(loaded.message, procName);
}

// The group that was open stays open, under its own node and caption, listed as its records are
// now, with the record that was selected selected and shown again.
void TQK_Main_Form::KeepOpenGroup(int openRow) {
    if (QTreeWidgetItem* open = FindNodeByName(CurrentGroup_))
        tree_->setCurrentItem(open);
    ListOpenGroup(false);
    SelectRow(openRow);
    // None was selected (a section may have been shown in the group's place): the caption and
    // the detail show the group itself.
    if (SelectedRow() < 0)
        ResetRecordView();
    UpdateMenuStates();
}

// Another group is read aside, so that the open one is still there when the read fails. The open
// group itself is read again in place: its records are in its file already, and a second copy of
// a large group would only cost memory.
records::FileResult TQK_Main_Form::LoadOpenGroup(const QString& group, GroupRead* read) {
    if (read) {
        if (read->result) {
            Peoples_ = std::move(read->peoples);
            Peoples_.ClearModified();
            CurrentGroup_ = group;
        }
        return read->result;
    }
    if (group == CurrentGroup_) {
        records::FileResult loaded = Peoples_.LoadFromFile(group);
        if (!loaded)
            CurrentGroup_.clear();
        return loaded;
    }
    records::TPeoples other;
    records::FileResult loaded = other.LoadFromFile(group);
    if (loaded) {
        Peoples_ = std::move(other);
        Peoples_.ClearModified();
        CurrentGroup_ = group;
    }
    return loaded;
}

void TQK_Main_Form::ListOpenGroup(bool otherGroup) {
    rightStack_->setCurrentWidget(detailScroll_);
    AddButton_->setEnabled(true);
    FillList();
    // Another group starts at its top; the same group listed again stays where it was.
    if (otherGroup)
        list_->scrollToTop();
    statusPanels_[0]->setText(GroupCountText());
}

void TQK_Main_Form::CloseOpenGroup() {
    EmptyList();
    CurrentGroup_.clear();
    Peoples_.Clear();
    rightStack_->setCurrentWidget(detailScroll_);
    statusPanels_[0]->setText(GroupCountText());
}

bool TQK_Main_Form::LoadGroupFile(records::TPeoples& group, const QString& name, const QString& procName) {
    const records::FileResult loaded = group.LoadFromFile(name);
    if (!loaded)
        ShowError(loaded.message, procName);
    return bool(loaded);
}

void TQK_Main_Form::FillList() {
    // Records without a number get theirs now; the numbers reach the file with the group's next
    // save. The counter is stored once for all of them.
    QList<int> unnumbered;
    for (int i = 0; i < Peoples_.Count(); ++i)
        if (Peoples_.RecordAt(i)->RecordIndex.length == 0)
            unnumbered.append(i);
    if (!unnumbered.isEmpty()) {
        int nextNumber = RecordCounter_ + 1;
        HandOutRecordNumbers(int(unnumbered.size()));
        records::TPeopleRecord rec;
        for (const int i : std::as_const(unnumbered)) {
            Peoples_.Get(i, rec);
            records::setShortText(rec.RecordIndex, QString::number(nextNumber++));
            Peoples_.Put(i, rec);
        }
    }
    listModel_->setPalette(list_->palette());
    listModel_->Relist();
}

void TQK_Main_Form::EmptyList() {
    listModel_->Empty();
}

QString TQK_Main_Form::GroupCountText() const {
    if (IsSection(SelectedNode()))
        return QStringLiteral("Раздел");
    // No group is open yet: the records of the one selected are still to come.
    if (StartRead_.nothingOpened())
        return QString();
    if (ShowAllCounts_)
        return RecordCountText(Peoples_.Count());
    if (Peoples_.Count() == 0)
        return QStringLiteral("Пусто");
    std::array<int, 5> counts{};
    for (int i = 0; i < Peoples_.Count(); ++i)
        if (const quint8 kind = Peoples_.RecordAt(i)->RecordKind; kind < counts.size())
            ++counts[kind];
    return KindCountText(counts);
}

void TQK_Main_Form::UpdateCountMode() {
    ShowAllCounts_ = records::Settings(IniPath_).read(records::keys::NotShowAllCounts);
    statusPanels_[0]->setText(GroupCountText());
    statusPanels_[0]->setFixedWidth(ShowAllCounts_ ? 150 : 380);
}

void TQK_Main_Form::UpdateNavButtons() {
    const int count = ListRowCount();
    const int row = SelectedRow();
    bool next = true;
    bool previous = true;
    if (row == 0) {
        next = true;
        previous = false;
    }
    if (row >= 0 && row == count - 1) {
        next = false;
        previous = true;
    }
    if (count == 0)
        next = previous = false;
    ToolButton16_->setEnabled(next);
    ToolButton17_->setEnabled(previous);
}

void TQK_Main_Form::ToolButton16Click() {
    const int row = SelectedRow();
    const int count = ListRowCount();
    list_->clearSelection();
    if (row != count - 1 && count > 0)
        SelectRow(row + 1);
    UpdateNavButtons();
}

void TQK_Main_Form::ToolButton17Click() {
    const int row = SelectedRow();
    list_->clearSelection();
    if (row > 0)
        SelectRow(row - 1);
    UpdateNavButtons();
}

void TQK_Main_Form::Edit1Change(const QString& text) {
    // An empty box matches no row: the selection stays.
    if (text.isEmpty())
        return;
    const QString wanted = text.toUpper();
    for (int row = 0; row < ListRowCount(); ++row)
        if (listModel_->Caption(row).toUpper().contains(wanted)) {
            SelectRow(row);
            return;
        }
}

} // namespace organiser
