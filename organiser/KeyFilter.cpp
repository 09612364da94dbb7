// Key filters: which key events type characters, and dropping the ones a handler refuses.
#include "organiser/KeyFilter.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWidget>

namespace organiser {

KeyFilter::KeyFilter(QWidget* field, Handler handler) : QObject(field), handler_(std::move(handler)) {}

void KeyFilter::install(QWidget* field, Handler handler) {
    field->installEventFilter(new KeyFilter(field, std::move(handler)));
}

bool KeyFilter::typesText(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.isEmpty())
        return false;
    // Ctrl and Ctrl+Shift make shortcuts; AltGr (Ctrl+Alt on some keyboards) still types.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    const QChar first = text.front();
    return first.isPrint() || first.category() == QChar::Other_Format ||
           first.category() == QChar::Other_PrivateUse || first.isHighSurrogate();
}

bool KeyFilter::passes(const QString& text) const {
    for (QChar key : text) {
        handler_(key);
        if (key.isNull())
            return false;
    }
    return true;
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (typesText(key) && !passes(key.text()))
            return true;
    } else if (event->type() == QEvent::InputMethod) {
        // Characters composed by an input method arrive without a key press.
        const auto& input = static_cast<const QInputMethodEvent&>(*event);
        if (!input.commitString().isEmpty() && !passes(input.commitString()))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace organiser
