// The menu bar's look-up of a key claimed twice.
#include "organiser/tray/SharedKeyDispatch.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QShortcutEvent>

#include <functional>

namespace organiser {

SharedKeyDispatch::SharedKeyDispatch(QMenuBar* bar) : QObject(bar), bar_(bar) {}

QList<QAction*> SharedKeyDispatch::MenuOrder() const {
    QList<QAction*> order;
    // A std::function lets the lambda call itself for sub-menus. Only leaf items are collected: a
    // sub-menu's own entry and separators are not.
    const std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
        for (QAction* action : actions) {
            if (QMenu* menu = action->menu())
                walk(menu->actions());
            else if (!action->isSeparator())
                order << action;
        }
    };
    walk(bar_->actions());
    return order;
}

void SharedKeyDispatch::Watch(const QList<QKeySequence>& keys) {
    // Filters from the previous call are removed first, so an item whose key is no longer listed
    // stops being watched. QPointer skips items destroyed since then.
    for (const QPointer<QAction>& action : std::as_const(watched_))
        if (action)
            action->removeEventFilter(this);
    watched_.clear();
    for (QAction* action : MenuOrder()) {
        // An item with no key is never watched, even if keys holds an empty sequence.
        if (!action->shortcut().isEmpty() && keys.contains(action->shortcut())) {
            action->installEventFilter(this);
            watched_ << action;
        }
    }
}

bool SharedKeyDispatch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Shortcut)
        return QObject::eventFilter(watched, event);
    const auto* shortcut = static_cast<QShortcutEvent*>(event);
    // A key that only one item claims is left to Qt as usual.
    if (!shortcut->isAmbiguous())
        return false;
    // For example, if two items share Ctrl+N and the first is disabled, the second one fires.
    for (QAction* action : MenuOrder()) {
        if (action->shortcut() == shortcut->key() && action->isEnabled()) {
            action->trigger();
            break;
        }
    }
    // The ambiguous event is consumed even when no enabled item was found.
    return true;
}

} // namespace organiser
