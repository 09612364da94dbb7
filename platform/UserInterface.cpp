// The process-wide look and key rules of both programs.
#include "platform/UserInterface.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTranslator>

#include <clocale>

namespace platform {

RussianSystemLocale::RussianSystemLocale() {
    const char* user = std::setlocale(LC_ALL, "");
    savedCLocale_ = user ? QByteArray(user) : QByteArray("C");
    hadLcAll_ = qEnvironmentVariableIsSet("LC_ALL");
    savedLcAll_ = qgetenv("LC_ALL");
    qputenv("LC_ALL", "ru_RU.UTF-8");
}

void RussianSystemLocale::restore() {
    if (restored_)
        return;
    restored_ = true;
    if (hadLcAll_)
        qputenv("LC_ALL", savedLcAll_);
    else
        qunsetenv("LC_ALL");
    std::setlocale(LC_ALL, savedCLocale_.constData());
}

namespace {

QString& title() {
    static QString text;
    return text;
}

bool isEnter(const QKeyEvent& key) {
    const Qt::KeyboardModifiers held = key.modifiers() & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && held == Qt::NoModifier;
}

bool claimedIn(const QList<QAction*>& actions, const QKeySequence& key) {
    for (const QAction* action : actions) {
        if (!action->isVisible() || !action->isEnabled())
            continue;
        if (action->shortcuts().contains(key))
            return true;
        if (const QMenu* menu = action->menu(); menu && claimedIn(menu->actions(), key))
            return true;
    }
    return false;
}

// Qt's Russian translations lack the file dialogs' names for a folder and a drive (the type
// column of every file dialog); files get their Russian type from the MIME database.
class FileTypeNames : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                      int /*n*/) const override {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        if (qstrcmp(sourceText, "Folder") == 0)
            return QStringLiteral("Папка");
        if (qstrcmp(sourceText, "Drive") == 0)
            return QStringLiteral("Диск");
        return {};
    }
};

// The original platform's rules for keys, which Qt draws differently:
// - a focused push button takes Enter and does its own job, whatever the dialog's default is;
// - a key that a menu item claims goes to the menu item first, even while a text field (which
//   would take Ctrl+A or Ctrl+Z for itself) has the focus.
class KeyRules : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        // A key travels up from the focused control to its parents: only the control decides.
        if (!watched->isWidgetType() || watched != QApplication::focusWidget())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        if (event->type() == QEvent::KeyPress) {
            auto* button = qobject_cast<QPushButton*>(widget);
            if (!button || !isEnter(*key) || !button->isEnabled() || !button->isVisible())
                return false;
            button->click();
            return true;
        }
        const int combination = key->keyCombination().toCombined() & ~int(Qt::KeypadModifier);
        if (!MenuClaimsKey(widget->window(), combination))
            return false;
        // Refusing the override lets the shortcut run instead of the field's own use of the key.
        event->ignore();
        return true;
    }
};

} // namespace

void PrepareUserInterface(const QString& applicationTitle) {
    title() = applicationTitle;
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    // The user interface is Russian whatever the user's locale: Qt's standard dialogs, calendars
    // and context menus too.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    auto* translator = new QTranslator(qApp);
    if (translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    QCoreApplication::installTranslator(new FileTypeNames(qApp));
    qApp->installEventFilter(new KeyRules(qApp));
}

QString ApplicationTitle() {
    return title();
}

bool MenuClaimsKey(const QWidget* window, int keyWithModifiers) {
    if (!window)
        return false;
    const auto* bar = window->findChild<const QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
    return bar && claimedIn(bar->actions(), QKeySequence(keyWithModifiers));
}

} // namespace platform
