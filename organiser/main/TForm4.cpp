// The move dialog.
#include "organiser/main/TForm4.h"

#include "organiser/main/GroupTreeFiles.h"
#include "organiser/main/TreeImages.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

namespace organiser {

namespace {

// The recycle bin is recognised only by its text. Any node whose text equals BinName counts as the
// bin, wherever it stands.
bool isBin(const QTreeWidgetItem* node) {
    return node->text(0) == BinName;
}

// Sections are the top-level nodes other than the bin, so the bin counts as a group even though it
// is top-level.
bool isSection(const QTreeWidgetItem* node) {
    return !node->parent() && !isBin(node);
}

// A copy of node and everything below it. Sections stay in view, holding their groups, but
// cannot be chosen.
QTreeWidgetItem* copyOf(const QTreeWidgetItem* node) {
    // The copy takes only column 0's text. Its icon and flags come from the source node's place
    // and text, not from the source's own icon. The recursion goes as deep as the tree does.
    auto* copy = new QTreeWidgetItem({node->text(0)});
    const bool section = isSection(node);
    copy->setFlags(section ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    copy->setIcon(0, TreeImageList(section       ? treeimages::Section
                                   : isBin(node) ? treeimages::Bin
                                                 : treeimages::Group));
    for (int i = 0; i < node->childCount(); ++i)
        copy->addChild(copyOf(node->child(i)));
    return copy;
}

} // namespace

// The layout uses absolute geometry inside a fixed 300 by 380 window, so changing a size means
// moving the widgets by hand.
TForm4::TForm4(const QTreeWidget& groupTree, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Перемещение записи"));
    setFixedSize(300, 380);

    auto* label = new QLabel(QStringLiteral("Укажите группу в которую хотите переместить запись"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setWordWrap(true);
    label->setGeometry(8, 8, 284, 34);

    TreeView1_ = new QTreeWidget(this);
    TreeView1_->setObjectName(QStringLiteral("TreeView1"));
    TreeView1_->setHeaderHidden(true);
    TreeView1_->setColumnCount(1);
    TreeView1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1_->setSelectionMode(QAbstractItemView::SingleSelection);
    TreeView1_->setGeometry(8, 46, 284, 286);

    Button1_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                               QStringLiteral("Переместить"), this);
    Button1_->setObjectName(QStringLiteral("Button1"));
    // The button starts disabled because the fresh copy has no selection.
    Button1_->setEnabled(false);
    Button1_->setGeometry(84, 342, 100, 28);
    auto* cancel =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("Button2"));
    // Without auto-default, Cancel does not become the default button when it takes focus, so
    // Enter does not cancel.
    cancel->setAutoDefault(false);
    cancel->setGeometry(192, 342, 100, 28);

    // Connected to selection changes rather than clicks, so choosing with the keyboard also
    // updates the button.
    connect(TreeView1_, &QTreeWidget::itemSelectionChanged, this, &TForm4::TreeView1Click);
    connect(Button1_, &QPushButton::clicked, this, &TForm4::Button1Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The tree is filled after the connections exist, but filling selects nothing, so the button
    // stays disabled.
    FormCreate(groupTree);
}

void TForm4::FormCreate(const QTreeWidget& groupTree) {
    // Clearing first means a repeated call replaces the copy instead of appending a second one.
    TreeView1_->clear();
    for (int i = 0; i < groupTree.topLevelItemCount(); ++i)
        TreeView1_->addTopLevelItem(copyOf(groupTree.topLevelItem(i)));
    TreeView1_->expandAll();
}

// With single selection there is at most one selected item. A section yields nullptr just as no
// selection does, while the bin is returned like any group.
QTreeWidgetItem* TForm4::chosenGroup() const {
    const QList<QTreeWidgetItem*> selected = TreeView1_->selectedItems();
    if (selected.isEmpty() || isSection(selected.first()))
        return nullptr;
    return selected.first();
}

QString TForm4::SelectedGroup() const {
    const QTreeWidgetItem* group = chosenGroup();
    return group ? group->text(0) : QString();
}

void TForm4::TreeView1Click() {
    Button1_->setEnabled(chosenGroup() != nullptr);
}

// The choice is checked again here, so a click never accepts without a group, whatever the
// button's enabled state says.
void TForm4::Button1Click() {
    if (chosenGroup())
        accept();
}

} // namespace organiser
