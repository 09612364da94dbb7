// The found-records window.
#include "organiser/search/TError_records_form.h"

#include "organiser/main/TQK_Main_Form.h"
#include "organiser/search/ListGrid.h"
#include "organiser/search/RecordLookup.h"
#include "platform/Dialogs.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace organiser::search {

namespace {

// The hidden third column keeps each row's RecordIndex, which, together with the name, finds the
// record again in its group.
constexpr int kNumberColumn = 2;

} // namespace

TError_records_form::TError_records_form(TQK_Main_Form& main, const std::vector<FoundRecord>& rows)
    : QWidget(&main, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      main_(main) {
    setObjectName(QStringLiteral("Error_records_form"));
    setWindowTitle(QStringLiteral("Найденные записи"));
    // Closing the window, Button3Click included, deletes it, so no pointer to it may be used after
    // close.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(460, 340);

    ListView1_ = new QTreeWidget(this);
    ListView1_->setObjectName(QStringLiteral("ListView1"));
    ListView1_->setColumnCount(3);
    ListView1_->setHeaderLabels({QStringLiteral("Имя"), QStringLiteral("Группа"), QString()});
    ListView1_->setColumnWidth(0, 250);
    ListView1_->setColumnWidth(1, 150);
    ListView1_->hideColumn(kNumberColumn);
    ListView1_->setRootIsDecorated(false);
    // Sorting stays off so the rows keep the order the scan handed them.
    ListView1_->setSortingEnabled(false);
    ListView1_->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1_->setAllColumnsShowFocus(true);
    ShowGridLines(ListView1_);
    QList<QTreeWidgetItem*> items;
    for (const FoundRecord& row : rows)
        items << new QTreeWidgetItem(QStringList{row.name, row.group, row.number});
    ListView1_->addTopLevelItems(items);

    Button4_ = new QPushButton(QStringLiteral("Показать"), this);
    Button4_->setObjectName(QStringLiteral("Button4"));
    Button1_ = new QPushButton(QStringLiteral("Удалить"), this);
    Button1_->setObjectName(QStringLiteral("Button1"));
    Button3_ = new QPushButton(QStringLiteral("Закрыть"), this);
    Button3_->setObjectName(QStringLiteral("Button3"));
    // Show and Delete stay disabled until a row is selected; ListView1SelectItem then keeps them
    // in step with the selection.
    Button4_->setEnabled(false);
    Button1_->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button4_);
    buttons->addWidget(Button1_);
    buttons->addStretch();
    buttons->addWidget(Button3_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListView1_);
    layout->addLayout(buttons);

    connect(Button4_, &QPushButton::clicked, this, &TError_records_form::Button4Click);
    connect(Button1_, &QPushButton::clicked, this, &TError_records_form::Button1Click);
    connect(Button3_, &QPushButton::clicked, this, &TError_records_form::Button3Click);
    connect(ListView1_, &QTreeWidget::itemSelectionChanged, this, &TError_records_form::ListView1SelectItem);
    connect(ListView1_, &QTreeWidget::itemDoubleClicked, this, &TError_records_form::ListView1DblClick);

    // The window is centred on the primary screen's free area. With no screen it stays where it
    // was placed.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QTreeWidgetItem* TError_records_form::selectedRow() const {
    const QList<QTreeWidgetItem*> selected = ListView1_->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void TError_records_form::ListView1SelectItem() {
    const bool row = selectedRow() != nullptr;
    Button4_->setEnabled(row);
    Button1_->setEnabled(row);
}

void TError_records_form::ListView1DblClick() {
    if (selectedRow())
        Button4Click();
}

void TError_records_form::Button4Click() {
    QTreeWidgetItem* row = selectedRow();
    if (!row)
        return;
    const QString group = row->text(1);
    // A group no longer in the tree selects nothing, and neither does a gone record.
    if (!main_.SelectGroupByName(group) || main_.CurrentGroup() != group) {
        ShowRecordGone(this);
        return;
    }
    // The record is looked for in the group the main window has just opened, by the hidden number
    // and the display name. Its position there is then selected.
    const int found = FindFoundRecord(main_.Peoples(), row->text(kNumberColumn), row->text(0));
    if (found < 0) {
        ShowRecordGone(this);
        return;
    }
    main_.SelectRow(found);
}

void TError_records_form::Button1Click() {
    static const QString procName = QStringLiteral("Button1Click");
    QTreeWidgetItem* row = selectedRow();
    if (!row)
        return;
    // Asked whatever the setting for confirmations says: the record does not go to the bin.
    if (platform::Dialogs::current().messageDlg(
            this, QStringLiteral("Вы действительно хотите удалить\n\rтекущую запись?"),
            platform::MessageIcon::Question,
            {platform::DialogButton::Yes, platform::DialogButton::No}) != platform::DialogButton::Yes)
        return;
    const QString group = row->text(1);
    // When the row's group is the open one, it is saved first, so changes held in memory reach the
    // file loaded next. Without this, the reload below would lose them.
    if (group == main_.CurrentGroup() && !SaveOpenGroupFirst(main_, procName))
        return;
    // The group is loaded into its own list, edited and written back. The main window's list stays
    // as it was until ReloadOpenGroup shows the new file.
    records::TPeoples peoples;
    if (!main_.LoadGroupFile(peoples, group, procName))
        return;
    const int found = FindFoundRecord(peoples, row->text(kNumberColumn), row->text(0));
    if (found >= 0) {
        peoples.Delete(found);
        // When the write fails, the error is shown and the row stays listed.
        if (!ReportFileResult(main_, peoples.SaveToFile(group), procName))
            return;
        if (group == main_.CurrentGroup())
            main_.ReloadOpenGroup();
    }
    // The row is removed even when its record was not found, since it names nothing left. The
    // message then comes after the list has been updated.
    delete row;
    ListView1_->clearSelection();
    // The first remaining row is selected so Show and Delete work again at once.
    // ListView1SelectItem is then called directly, so an emptied list disables both buttons.
    if (ListView1_->topLevelItemCount() > 0) {
        ListView1_->setCurrentItem(ListView1_->topLevelItem(0));
        ListView1_->topLevelItem(0)->setSelected(true);
    }
    ListView1SelectItem();
    if (found < 0)
        ShowRecordGone(this);
}

void TError_records_form::Button3Click() {
    close();
}

} // namespace organiser::search
