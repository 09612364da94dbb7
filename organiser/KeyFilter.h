// Key filters of entry fields: a handler sees each character the user types into a field and
// may refuse it, as the fields' KeyPress handlers do.
#pragma once

#include <QObject>

#include <functional>

class QKeyEvent;
class QWidget;

namespace organiser {

class KeyFilter : public QObject {
public:
    // Gets a typed character; setting it to the null character refuses it (the handler says
    // why to the user).
    using Handler = std::function<void(QChar& key)>;

    // Runs handler on every character typed into field while the field lives. Editing keys and
    // shortcuts (Backspace, Ctrl+C, Ctrl+V ...) are no typed characters and pass untouched; text
    // that does not come from typing (pasting, setText) is not filtered.
    static void install(QWidget* field, Handler handler);

    // Whether the key event would type its text into a field, as a line edit decides it.
    static bool typesText(const QKeyEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyFilter(QWidget* field, Handler handler);
    // Whether every character passes the handler.
    bool passes(const QString& text) const;

    Handler handler_;
};

} // namespace organiser
