// Mouse and keys on the tree and the list: opening groups by keyboard, the status-bar hint of the
// row under the mouse, and dragging a record onto another group with Ctrl and the right button.
#include "organiser/main/TQK_Main_Form.h"

#include "organiser/detail/RecordDetailView.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTreeView>
#include <QTreeWidget>

namespace organiser {

bool TQK_Main_Form::eventFilter(QObject* watched, QEvent* event) {
    // Filters see events while the window is still being built.
    if (!list_ || !tree_ || !Edit1_)
        return QMainWindow::eventFilter(watched, event);
    if (watched == list_->viewport())
        return ListViewportEvent(event);
    if (watched == tree_->viewport())
        return TreeViewportEvent(event);
    if (watched == tree_ && event->type() == QEvent::KeyRelease) {
        // Walking the tree with the arrow keys opens each group it stops on.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat() && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down))
            TreeView1Click(this);
        return false;
    }
    if (watched == Edit1_ && event->type() == QEvent::MouseButtonRelease)
        TabSheet1MouseUp();
    return QMainWindow::eventFilter(watched, event);
}

bool TQK_Main_Form::ListViewportEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::RightButton || mouse->modifiers() != Qt::ControlModifier)
            return false;
        DragButtonHeld_ = true;
        ListView1MouseDown();
        // The press starts a drag; it neither selects a row nor opens the list's menu.
        return true;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (DragButtonHeld_) {
            // While the button is held the list keeps the mouse: pass its moves on to the tree.
            const QPoint inTree = tree_->viewport()->mapFromGlobal(mouse->globalPosition().toPoint());
            if (DragActive_ && tree_->viewport()->rect().contains(inTree))
                TreeView1MouseMove(inTree);
            return true;
        }
        ShowListHint(ListRowAt(mouse->position().toPoint()));
        return false;
    }
    case QEvent::Leave:
        // Off the list there is no row whose hint could show.
        if (!DragButtonHeld_)
            ShowListHint(-1);
        return false;
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (DragButtonHeld_ && mouse->button() == Qt::RightButton) {
            // The release of the press that started the drag drops only over the tree.
            DragButtonHeld_ = false;
            const QPoint inTree = tree_->viewport()->mapFromGlobal(mouse->globalPosition().toPoint());
            if (DragActive_ && tree_->viewport()->rect().contains(inTree))
                TreeView1MouseUp();
            return true;
        }
        ListView1MouseUp();
        return false;
    }
    default:
        return false;
    }
}

bool TQK_Main_Form::TreeViewportEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseMove:
        if (DragActive_)
            TreeView1MouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // While dragging, a click drops: it must not select or open the node under it.
        return DragActive_;
    case QEvent::MouseButtonRelease: {
        const bool dropped = DragActive_;
        TreeView1MouseUp();
        return dropped;
    }
    default:
        return false;
    }
}

void TQK_Main_Form::SetDragCursors(bool on) {
    tree_->setContextMenuPolicy(on ? Qt::PreventContextMenu : Qt::CustomContextMenu);
    Edit1_->setCursor(on ? Qt::ForbiddenCursor : Qt::IBeamCursor);
    tree_->viewport()->setCursor(on ? Qt::ForbiddenCursor : Qt::ArrowCursor);
    list_->viewport()->setCursor(on ? Qt::ForbiddenCursor : Qt::ArrowCursor);
}

// Cursors off, the drag over, and the group it started from selected again.
void TQK_Main_Form::EndDrag() {
    SetDragCursors(false);
    DragActive_ = false;
    if (IsInTree(DragSourceNode_))
        tree_->setCurrentItem(DragSourceNode_);
}

void TQK_Main_Form::ListView1MouseDown() {
    if (DragPressed_) {
        if (DragActive_)
            EndDrag();
        return;
    }
    DragPressed_ = true;
    if (ListRowCount() > 0 && SelectedRow() >= 0) {
        DragActive_ = true;
        DragSourceNode_ = SelectedNode();
        SetDragCursors(true);
    }
}

void TQK_Main_Form::TreeView1MouseMove(const QPoint& treeViewportPos) {
    if (!DragActive_)
        return;
    tree_->setFocus();
    QTreeWidgetItem* node = tree_->itemAt(treeViewportPos);
    if (IsGroup(node)) {
        tree_->setCurrentItem(node);
        tree_->viewport()->setCursor(Qt::DragMoveCursor);
    } else {
        tree_->viewport()->setCursor(Qt::ForbiddenCursor);
    }
}

void TQK_Main_Form::TreeView1MouseUp() {
    DragPressed_ = false;
    QTreeWidgetItem* target = SelectedNode();
    if (!DragActive_ || !target)
        return;
    const QString targetName = target->text(0);
    const int row = SelectedRow();
    records::TPeopleRecord rec;
    // The record leaves the open group: onto that same group there is nothing to move.
    if ((IsInTree(DragSourceNode_) && targetName == DragSourceNode_->text(0)) ||
        targetName == CurrentGroup_ || CurrentGroup_.isEmpty() || !IsGroup(target) ||
        !Peoples_.Get(row, rec)) {
        EndDrag();
        return;
    }
    // The record leaves its group only once it is safe in the other one.
    if (!AddToGroupFile(targetName, rec, QStringLiteral("TreeView1MouseUp"))) {
        EndDrag();
        return;
    }
    list_->clearSelection();
    Peoples_.Delete(row);
    detail_->ClearRecordView();
    EndDrag();
    RefreshGroup();
}

void TQK_Main_Form::ListView1MouseUp() {
    if (DragActive_)
        EndDrag();
    DragPressed_ = false;
    DragActive_ = false;
    SetDragCursors(false);
}

void TQK_Main_Form::TabSheet1MouseUp() {
    if (DragActive_)
        EndDrag();
}

void TQK_Main_Form::ApplicationEvents1Deactivate() {
    if (!DragActive_)
        return;
    SetDragCursors(false);
    DragActive_ = false;
}

} // namespace organiser
