// "Перемещение записи" (TForm4): the choice of the group a record goes to, from a copy of the
// main window's group tree.
#pragma once

#include <QDialog>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace organiser {

class TForm4 : public QDialog {
    Q_OBJECT
public:
    // Copies the nodes of groupTree. Groups and the recycle bin can be chosen; sections only hold
    // their groups and cannot be.
    explicit TForm4(const QTreeWidget& groupTree, QWidget* parent = nullptr);

    // The name of the chosen group; empty while none is chosen.
    QString SelectedGroup() const;

private:
    void FormCreate(const QTreeWidget& groupTree);
    // "Переместить" is offered exactly while a group is chosen.
    void TreeView1Click();
    // Closes with OK when a group is chosen; anything else keeps the dialog open.
    void Button1Click();

    QTreeWidgetItem* chosenGroup() const;

    QTreeWidget* TreeView1_ = nullptr;
    QPushButton* Button1_ = nullptr;
};

} // namespace organiser
