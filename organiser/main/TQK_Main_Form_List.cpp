// The record list of the open group: opening a group, the rows, the count text, the search box
// and the buttons "Следующий" and "Предыдущий".
#include "organiser/main/TQK_Main_Form.h"

#include "organiser/ImageList.h"
#include "organiser/detail/RecordDetailView.h"
#include "organiser/main/CountTexts.h"
#include "organiser/main/RecordRowTexts.h"
#include "platform/ColorConvert.h"

#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTreeWidget>

namespace organiser {

int TQK_Main_Form::SelectedRow() const {
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    return selected.isEmpty() ? -1 : list_->indexOfTopLevelItem(selected.first());
}

void TQK_Main_Form::SelectRow(int row) {
    if (row < 0 || row >= list_->topLevelItemCount()) {
        list_->clearSelection();
        return;
    }
    QTreeWidgetItem* item = list_->topLevelItem(row);
    list_->setCurrentItem(item);
    item->setSelected(true);
    list_->scrollToItem(item);
}

// Saves the open group. A failure is reported and the records stay in memory: the caller must
// not load anything over them.
bool TQK_Main_Form::SaveOpenGroup(const QString& procName) {
    const records::FileResult result = Peoples_.SaveToFile(CurrentGroup_);
    if (result)
        return true;
    ShowError(result.message, result.procName.isEmpty() ? procName : result.procName);
    return false;
}

void TQK_Main_Form::RefreshGroup() {
    TreeView1Click(this);
}

void TQK_Main_Form::TreeView1Click(QObject* sender) {
    QTreeWidgetItem* node = SelectedNode();
    if (!node)
        return;
    // The layout cache starts at the person layout without having built it: one other layout
    // first makes the person layout really build.
    if (!LayoutPrimed_) {
        detail_->SetRecordLayout(records::rkText);
        LayoutPrimed_ = true;
    }
    ToolButton4_->setEnabled(false);
    list_->clearSelection();

    if (sender && !CurrentGroup_.isEmpty() && !SaveOpenGroup(QStringLiteral("TreeView1Click"))) {
        // The unsaved records stay open, under their own node.
        if (QTreeWidgetItem* open = FindNodeByName(CurrentGroup_))
            tree_->setCurrentItem(open);
        return;
    }

    if (IsSection(node)) {
        FolderNameLabel_->setText(node->text(0));
        rightStack_->setCurrentWidget(FolderPanel_);
        statusPanels_[0]->setText(GroupCountText());
        AddButton_->setEnabled(false);
        list_->blockSignals(true);
        list_->clear();
        list_->blockSignals(false);
    } else {
        rightStack_->setCurrentWidget(detailScroll_);
        AddButton_->setEnabled(true);
        Peoples_.LoadFromFile(node->text(0));
        CurrentGroup_ = node->text(0);
        FillList();
        statusPanels_[0]->setText(GroupCountText());
    }
    ResetRecordView();
    UpdateMenuStates();
}

void TQK_Main_Form::FillList() {
    list_->setUpdatesEnabled(false);
    list_->blockSignals(true);
    list_->clear();

    records::TPeopleRecord rec;
    int unnumbered = 0;
    for (int i = 0; i < Peoples_.Count(); ++i)
        if (Peoples_.Get(i, rec) && records::shortText(rec.RecordIndex).isEmpty())
            ++unnumbered;
    int nextNumber = RecordCounter_ + 1;
    if (unnumbered > 0)
        HandOutRecordNumbers(unnumbered);

    const QStringList& keys = Peoples_.List();
    QList<QTreeWidgetItem*> rows;
    rows.reserve(Peoples_.Count());
    const QPalette palette = list_->palette();
    for (int i = 0; i < Peoples_.Count(); ++i) {
        if (!Peoples_.Get(i, rec))
            continue;
        // The number reaches the file with the group's next save.
        if (records::shortText(rec.RecordIndex).isEmpty()) {
            records::setShortText(rec.RecordIndex, QString::number(nextNumber++));
            Peoples_.Put(i, rec);
        }
        auto* row = new QTreeWidgetItem({keys.value(i), SecondColumnText(rec)});
        const int image = RecordKindImage(rec.RecordKind);
        if (image >= 0)
            row->setIcon(0, ImageList1(image));
        const QBrush colour(platform::toQColor(rec.RecordColor, palette));
        row->setForeground(0, colour);
        row->setForeground(1, colour);
        rows.append(row);
    }
    list_->addTopLevelItems(rows);
    list_->blockSignals(false);
    list_->setUpdatesEnabled(true);
}

QString TQK_Main_Form::GroupCountText() const {
    if (IsSection(SelectedNode()))
        return QStringLiteral("Раздел");
    if (ShowAllCounts_)
        return RecordCountText(Peoples_.Count());
    if (Peoples_.Count() == 0)
        return QStringLiteral("Пусто");
    std::array<int, 5> counts{};
    records::TPeopleRecord rec;
    for (int i = 0; i < Peoples_.Count(); ++i)
        if (Peoples_.Get(i, rec) && rec.RecordKind < counts.size())
            ++counts[rec.RecordKind];
    return KindCountText(counts);
}

void TQK_Main_Form::UpdateCountMode() {
    ShowAllCounts_ = records::Settings(IniPath_).read(records::keys::NotShowAllCounts);
    statusPanels_[0]->setText(GroupCountText());
    statusPanels_[0]->setFixedWidth(ShowAllCounts_ ? 150 : 380);
}

void TQK_Main_Form::UpdateNavButtons() {
    const int count = list_->topLevelItemCount();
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
    const int count = list_->topLevelItemCount();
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
    for (int row = 0; row < list_->topLevelItemCount(); ++row)
        if (list_->topLevelItem(row)->text(0).toUpper().contains(wanted)) {
            SelectRow(row);
            return;
        }
}

} // namespace organiser
