// The captions of the real programs' windows and boxes as the window system has them: on a
// display of the test's own with a window manager, each window is named exactly as its own
// caption, with no program title appended.
#include "tests/e2e/E2EFixture.h"

#include <QRegularExpression>
#include <QStandardPaths>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <memory>

namespace {

using e2e::waitUntil;

// The names (_NET_WM_NAME) of every window on a display.
class WindowNames {
public:
    explicit WindowNames(const QByteArray& display) : display_(XOpenDisplay(display.constData())) {
        // A window may go while the tree is walked; its name is simply not read.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    ~WindowNames() {
        if (display_)
            XCloseDisplay(display_);
    }
    WindowNames(const WindowNames&) = delete;
    WindowNames& operator=(const WindowNames&) = delete;

    bool isOpen() const { return display_ != nullptr; }

    QStringList all() {
        QStringList names;
        walk(DefaultRootWindow(display_), names);
        return names;
    }

private:
    void walk(Window window, QStringList& names) {
        const QString name = nameOf(window);
        if (!name.isEmpty())
            names << name;
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display_, window, &root, &parent, &children, &count))
            return;
        for (unsigned int i = 0; i < count; ++i)
            walk(children[i], names);
        if (children)
            XFree(children);
    }

    QString nameOf(Window window) {
        const Atom property = XInternAtom(display_, "_NET_WM_NAME", False);
        const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
        Atom type = 0;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display_, window, property, 0, 1024, False, utf8, &type, &format, &items,
                               &after, &data) != Success ||
            !data)
            return QString();
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(items));
        XFree(data);
        return name;
    }

    Display* display_;
};

class CaptionsE2E : public e2e::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        for (const char* tool : {"Xvfb", "openbox", "xdotool"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                GTEST_SKIP() << tool << " is not installed";
        // Xvfb picks a free display and says which. The display and its window manager end with
        // this process, also when a test crashes.
        for (QProcess* process : {&xvfb_, &openbox_})
            process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        xvfb_.start(QStringLiteral("Xvfb"),
                    {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                     QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                     QStringLiteral("tcp")});
        ASSERT_TRUE(xvfb_.waitForStarted(10000));
        ASSERT_TRUE(
            waitUntil([&] { return xvfb_.canReadLine() || xvfb_.state() != QProcess::Running; }, 20000));
        const QByteArray number = xvfb_.readLine().trimmed();
        ASSERT_FALSE(number.isEmpty());
        display_ = ':' + number;
        setEnvironment("DISPLAY", display_);
        setEnvironment("QT_QPA_PLATFORM", "xcb");
        openbox_.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        openbox_.start(QStringLiteral("openbox"), {});
        ASSERT_TRUE(openbox_.waitForStarted(10000));
        names_ = std::make_unique<WindowNames>(display_);
        ASSERT_TRUE(names_->isOpen());
        // The window manager has taken the screen once it names its own check window.
        ASSERT_TRUE(waitUntil([&] { return names_->all().contains(QStringLiteral("Openbox")); }, 20000));
    }

    void TearDown() override {
        names_.reset();
        ProgramFolderTest::TearDown();
        for (QProcess* process : {&openbox_, &xvfb_})
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
    }

    // Waits until a window of exactly that name is on the screen.
    bool shows(const QString& caption) {
        return waitUntil([&] { return names_->all().contains(caption); }, 20000);
    }
    bool gone(const QString& caption) {
        return waitUntil([&] { return !names_->all().contains(caption); }, 20000);
    }
    // No window name carries a title added to its own caption.
    QStringList appendedNames() {
        QStringList appended;
        for (const QString& name : names_->all())
            if (name.contains(QStringLiteral(" — ")) || name.endsWith(QStringLiteral("Tovren Velmora")) ||
                name.endsWith(QStringLiteral("Tovren Jubilane 1.0")))
                appended << name;
        return appended;
    }

    // Keys typed into the window that has the focus, as the keyboard types them.
    static bool keys(const QString& combination) {
        QProcess tool;
        tool.start(QStringLiteral("xdotool"),
                   {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), combination});
        return tool.waitForFinished(10000) && tool.exitCode() == 0;
    }
    static bool activate(const QString& caption) {
        QProcess tool;
        tool.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--sync"),
                                               QStringLiteral("--name"), QRegularExpression::escape(caption),
                                               QStringLiteral("windowactivate"), QStringLiteral("--sync")});
        return tool.waitForFinished(20000) && tool.exitCode() == 0;
    }

    // Opens a box with the keys, checks its name, and closes it with Esc.
    void expectBox(const QString& window, const QString& combination, const QString& caption) {
        ASSERT_TRUE(activate(window)) << window.toStdString();
        ASSERT_TRUE(keys(combination));
        EXPECT_TRUE(shows(caption)) << caption.toStdString() << " not among "
                                    << names_->all().join(u'|').toStdString();
        EXPECT_EQ(appendedNames(), QStringList());
        ASSERT_TRUE(activate(caption)) << caption.toStdString();
        ASSERT_TRUE(keys(QStringLiteral("Escape")));
        EXPECT_TRUE(gone(caption)) << caption.toStdString();
    }

    QProcess xvfb_;
    QProcess openbox_;
    QByteArray display_;
    std::unique_ptr<WindowNames> names_;
};

TEST_F(CaptionsE2E, VelmorasWindowsAndBoxesShowExactlyTheirOwnCaptions) {
    ASSERT_TRUE(options().write(records::keys::BinShow, false));
    writeTree({QStringLiteral("Книга"), QStringLiteral("\tДрузья")});
    writeGroup(QStringLiteral("Друзья"),
               {record(records::rkPerson, QStringLiteral("Иванов"), QStringLiteral("5"))});
    QProcess& velmora = startVelmora();
    const QString main = QStringLiteral("Tovren Velmora 1.0 ");
    ASSERT_TRUE(shows(main)) << names_->all().join(u'|').toStdString();
    EXPECT_EQ(appendedNames(), QStringList());

    // No group is open yet: adding is refused in an information box.
    expectBox(main, QStringLiteral("ctrl+alt+p"), QStringLiteral("Information"));
    expectBox(main, QStringLiteral("ctrl+a"), QStringLiteral("Создание новой группы"));
    ASSERT_TRUE(
        send(organiser(), {platform::WM_SHOWRECORD, 0, 0, {QStringLiteral("Друзья"), QStringLiteral("5")}}));
    expectBox(main, QStringLiteral("ctrl+z"), QStringLiteral("Добавление\\Изменение записи"));

    ASSERT_TRUE(send(organiser(), {platform::WM_CLOSE, 0, 0, {}}));
    EXPECT_TRUE(velmora.waitForFinished(15000));
}

TEST_F(CaptionsE2E, FestivuesWindowAndErrorBoxShowExactlyTheirOwnCaptions) {
    // Without a group tree the scan stops at once with its error box.
    QProcess festivue;
    festivue.setProgram(file(QStringLiteral("Festivue")));
    festivue.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    festivue.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    festivue.start();
    ASSERT_TRUE(festivue.waitForStarted(10000));
    EXPECT_TRUE(shows(QStringLiteral("Ошибка"))) << names_->all().join(u'|').toStdString();
    EXPECT_EQ(appendedNames(), QStringList());
    ASSERT_TRUE(activate(QStringLiteral("Ошибка")));
    ASSERT_TRUE(keys(QStringLiteral("Return")));
    const QString main = QStringLiteral("Festivue for Tovren Velmora 1.0");
    EXPECT_TRUE(shows(main)) << names_->all().join(u'|').toStdString();
    EXPECT_EQ(appendedNames(), QStringList());
    festivue.kill();
    festivue.waitForFinished(5000);
}

} // namespace
