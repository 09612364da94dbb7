// What every window of both programs shares, set up once per process: Qt's own texts in Russian
// and the Russian locale, the program's title, Enter on a focused button, and menu shortcuts
// that win over a focused field.
#pragma once

#include <QByteArray>
#include <QString>

class QWidget;

namespace platform {

// Qt reads the system locale, which its file dialogs use for dates and sizes, from the
// environment while the application object is made. Made before that object, this makes Qt read
// Russian there; restore() (at the latest the destructor), called once the object exists, gives
// the environment and the C library the user's own locale back, so programs started later and
// the C library are untouched, and no Russian locale needs to be installed.
class RussianSystemLocale {
public:
    RussianSystemLocale();
    ~RussianSystemLocale() { restore(); }
    RussianSystemLocale(const RussianSystemLocale&) = delete;
    RussianSystemLocale& operator=(const RussianSystemLocale&) = delete;
    void restore();

private:
    QByteArray savedLcAll_;
    QByteArray savedCLocale_;
    bool hadLcAll_ = false;
    bool restored_ = false;
};

// Call once the application object exists. Loads Qt's Russian translations, makes Russian the
// default locale whatever the user's, remembers the title and installs the key rules below.
// Calling it again only changes the title.
void PrepareUserInterface(const QString& applicationTitle);

// The program's title (the taskbar text of the original): the caption of its plain message
// boxes. It is never appended to window captions.
QString ApplicationTitle();

// Whether an action of window's menu bar, enabled and visible, has key as its shortcut.
bool MenuClaimsKey(const QWidget* window, int keyWithModifiers);

} // namespace platform
