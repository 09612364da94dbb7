// Where two menu items claim one key, Qt fires neither of them. Here the first enabled one in the
// order of the menu bar acts, as the menus of the Windows program looked keys up.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QMenuBar;

namespace organiser {

class SharedKeyDispatch : public QObject {
public:
    explicit SharedKeyDispatch(QMenuBar* bar);

    // Watches every item of the menu bar whose key is one of keys (call again when keys change).
    void Watch(const QList<QKeySequence>& keys);

    // The items of the menu bar with their sub-menus, depth first, in the order they show.
    QList<QAction*> MenuOrder() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMenuBar* bar_;
    QList<QPointer<QAction>> watched_;
};

} // namespace organiser
