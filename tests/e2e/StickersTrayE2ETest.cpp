// The real Velmora with its stickers and its tray: the file kept byte for byte through the close
// request, the close order run by a termination signal, and, on a desktop of the test's own with
// a notification area, the start into the tray, a second start, windows closed meanwhile, and
// where the about box's credits window stands.
#include "E2EFixture.h"
#include "XDesktop.h"
#include "tests/common/ForeignSticker.h"

#include "organiser/main/TQK_Main_Form.h"
#include "records/IniFile.h"
#include "records/StickerFile.h"

namespace {

using e2e::waitUntil;
using organiser::WM_CLOSE;
using organiser::WM_TESTCLIPBOARDSTICKER;
using organiser::WM_TESTSELECTEDRECORD;
using organiser::WM_TESTTRAYKEYCODE;
using organiser::WM_TESTWINDOWSHOWN;
using platform::IpcMessage;
using testing_support::foreignSticker;

class StickersTrayE2E : public e2e::ProgramFolderTest {
protected:
    void TearDown() override {
        for (const auto& [name, value] : std::as_const(saved_))
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        ProgramFolderTest::TearDown();
    }

    static std::optional<qint64> send(const IpcMessage& message) {
        return ProgramFolderTest::send(organiser(), message);
    }
    // Up, with its deferred start done (requests wait for it).
    static bool ready() {
        return waitUntil([] { return send({WM_TESTSELECTEDRECORD, 0, 0, {}}).has_value(); });
    }
    static std::optional<qint64> shown() { return send({WM_TESTWINDOWSHOWN, 0, 0, {}}); }
    // Whether the tray key is watched, under the key code that types it now.
    bool watchesTrayKey() {
        const int code = desktop_.keyCode("F5");
        return code != 0 && send({WM_TESTTRAYKEYCODE, 0, 0, {}}) == code;
    }

    QString sdb() const { return file(QStringLiteral("options/Stickers.sdb")); }
    QByteArray read(const QString& path) const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void write(const QString& path, const QByteArray& bytes) const {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // The programs started from here run on the test's own desktop, which has a tray.
    void useDesktop() {
        const QString failure = desktop_.start();
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        ASSERT_TRUE(desktop_.waitForTray()) << "no notification area on " << desktop_.display().toStdString();
        const QProcessEnvironment environment = desktop_.environment();
        for (const char* name : {"DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"}) {
            saved_.append({name, qgetenv(name)});
            qputenv(name, environment.value(QString::fromLatin1(name)).toLocal8Bit());
        }
        saved_.append({"WAYLAND_DISPLAY", qgetenv("WAYLAND_DISPLAY")});
        qunsetenv("WAYLAND_DISPLAY");
    }
    QRect geometry(const QByteArray& id) {
        const QByteArray shell = desktop_.run(
            {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::fromLatin1(id)});
        QRect rect;
        for (const QByteArray& line : shell.split('\n')) {
            const QList<QByteArray> pair = line.split('=');
            const int value = pair.value(1).toInt();
            if (pair[0] == "X")
                rect.moveLeft(value);
            else if (pair[0] == "Y")
                rect.moveTop(value);
            else if (pair[0] == "WIDTH")
                rect.setWidth(value);
            else if (pair[0] == "HEIGHT")
                rect.setHeight(value);
        }
        return rect;
    }
    // The windows whose name begins with title.
    QList<QByteArray> windows(const QString& title) {
        QList<QByteArray> ids =
            desktop_.run({QStringLiteral("search"), QStringLiteral("--name"), QLatin1Char('^') + title})
                .trimmed()
                .split('\n');
        ids.removeAll(QByteArray());
        return ids;
    }
    // The top left corner of a window whose name begins with title.
    std::optional<QPoint> windowCorner(const QString& title) {
        const QList<QByteArray> ids = windows(title);
        if (ids.isEmpty())
            return std::nullopt;
        return geometry(ids.first()).topLeft();
    }
    // Gives a window the keyboard, as a click on its title would, and waits until it has it.
    bool activate(const QByteArray& id) {
        return waitUntil([&] {
            desktop_.run(
                {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::fromLatin1(id)});
            return desktop_.run({QStringLiteral("getactivewindow")}).trimmed() == id;
        });
    }
    // Whether a window whose name begins with title has the keyboard: keys sent go to it.
    bool active(const QString& title) {
        return windows(title).contains(desktop_.run({QStringLiteral("getactivewindow")}).trimmed());
    }
    // The middle of the notification area, which holds our icon alone.
    std::optional<QPoint> trayIcon() {
        for (const QByteArray& id :
             desktop_.run({QStringLiteral("search"), QStringLiteral("--class"), QStringLiteral("trayer")})
                 .split('\n')) {
            const QRect rect = id.isEmpty() ? QRect() : geometry(id);
            if (rect.width() >= 16 && rect.height() >= 16)
                return rect.center();
        }
        return std::nullopt;
    }
    void click(const QPoint& at, int button = 1) {
        desktop_.run({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                      QString::number(at.y()), QStringLiteral("click"), QString::number(button)});
    }
    void key(const QString& name) { desktop_.run({QStringLiteral("key"), name}); }
    // Down and up in one go: a few microseconds apart, far shorter than any poll.
    void tap(const QString& name) {
        desktop_.run({QStringLiteral("keydown"), QStringLiteral("--delay"), QStringLiteral("0"), name,
                      QStringLiteral("keyup"), QStringLiteral("--delay"), QStringLiteral("0"), name});
    }
    // The main window's id, or empty; viewable only, or also when the window manager has it
    // unmapped.
    QByteArray mainWindow(bool viewable) {
        QStringList arguments{QStringLiteral("search")};
        if (viewable)
            arguments << QStringLiteral("--onlyvisible");
        arguments << QStringLiteral("--name") << QStringLiteral("^Tovren Velmora 1\\.0 $");
        return desktop_.run(arguments).split('\n').first().trimmed();
    }

    // The main window once it shows, moved where the user would put it, not where the window
    // manager places it; empty when it did not show or the program did not take the move.
    QByteArray mainWindowMovedTo(const QPoint& at) {
        QByteArray id;
        if (!waitUntil([&] { return !(id = mainWindow(true)).isEmpty(); }))
            return {};
        desktop_.run({QStringLiteral("windowmove"), QStringLiteral("--sync"), QString::fromLatin1(id),
                      QString::number(at.x()), QString::number(at.y())});
        return desktop_.waitForEventsHandled(id) ? id : QByteArray();
    }

    e2e::XDesktop desktop_;
    QList<std::pair<const char*, QByteArray>> saved_;
};

TEST_F(StickersTrayE2E, TheCloseRequestKeepsTheStickersByteForByte) {
    const QByteArray three =
        foreignSticker(QStringLiteral("Купить"), QStringLiteral("хлеб"), '\x11') +
        foreignSticker(QStringLiteral("Купить"), QStringLiteral("молоко"), '\x22') +
        foreignSticker(QStringLiteral("Сайт"), QStringLiteral("www.example.org"), '\x33');
    write(sdb(), three + QByteArray(100, '\x44'));
    QProcess& velmora = startVelmora();
    ASSERT_TRUE(ready());
    ASSERT_TRUE(send({WM_CLOSE, 0, 0, {}}));
    ASSERT_TRUE(velmora.waitForFinished(15000));
    EXPECT_EQ(velmora.exitCode(), 0);
    EXPECT_EQ(read(sdb()), three);
    const records::IniFile positions(file(QStringLiteral("options/StickersPos.opt")));
    for (const QString& section : {QStringLiteral("Купить"), QStringLiteral("Сайт")})
        EXPECT_NE(positions.readInteger(section, QStringLiteral("Left"), -99999), -99999)
            << section.toStdString();
}

TEST_F(StickersTrayE2E, ATerminationSignalSavesTheStickersOfTheRun) {
    useDesktop();
    QProcess& velmora = startVelmora();
    ASSERT_TRUE(ready());
    ASSERT_EQ(send({WM_TESTCLIPBOARDSTICKER, 0, 0, {}}), 0);
    // The sticker is made once the start has run; its window shows it is there.
    ASSERT_TRUE(waitUntil([&] { return !windows(QStringLiteral("clb")).isEmpty(); }));
    velmora.terminate();
    ASSERT_TRUE(velmora.waitForFinished(15000));
    EXPECT_EQ(velmora.exitStatus(), QProcess::NormalExit);
    const QList<records::TStickerRec> stickers = records::parseStickers(read(sdb()));
    ASSERT_EQ(stickers.size(), 1);
    EXPECT_TRUE(records::shortText(stickers[0].StickerName).startsWith(QStringLiteral("clb")));
}

TEST_F(StickersTrayE2E, AStickerClosedJustBeforeTheExitIsGone) {
    useDesktop();
    write(sdb(), foreignSticker(QStringLiteral("Закрыть"), QStringLiteral("текст"), 0) +
                     foreignSticker(QStringLiteral("Оставить"), QStringLiteral("текст"), 0));
    QProcess& velmora = startVelmora();
    ASSERT_TRUE(ready());
    QList<QByteArray> ids;
    ASSERT_TRUE(waitUntil([&] { return !(ids = windows(QStringLiteral("Закрыть"))).isEmpty(); }));
    // The close button at the right end of the top strip. The sticker fades out for a while after
    // the click: the close request comes once the click is handled, while it fades.
    click(geometry(ids.first()).topLeft() + QPoint(162, 7));
    ASSERT_TRUE(desktop_.waitForEventsHandled(ids.first()));
    ASSERT_TRUE(send({WM_CLOSE, 0, 0, {}}));
    ASSERT_TRUE(velmora.waitForFinished(15000));
    const QList<records::TStickerRec> stickers = records::parseStickers(read(sdb()));
    ASSERT_EQ(stickers.size(), 1);
    EXPECT_EQ(records::shortText(stickers[0].StickerName), QStringLiteral("Оставить"));
}

TEST_F(StickersTrayE2E, AfterAStartIntoTheTrayASecondStartBringsTheWindowBack) {
    useDesktop();
    QProcess& first = startVelmora({QStringLiteral("/TRAY")});
    ASSERT_TRUE(ready());
    EXPECT_EQ(shown(), 0);
    QProcess& second = startVelmora();
    ASSERT_TRUE(second.waitForFinished(15000));
    EXPECT_EQ(second.exitCode(), 1);
    EXPECT_TRUE(waitUntil([] { return shown() == 1; }));
    ASSERT_TRUE(send({WM_CLOSE, 0, 0, {}}));
    ASSERT_TRUE(first.waitForFinished(15000));
}

TEST_F(StickersTrayE2E, TheTrayKeyPressedAnywhereBringsTheWindowBack) {
    useDesktop();
    QProcess& velmora = startVelmora({QStringLiteral("/TRAY")});
    ASSERT_TRUE(ready());
    EXPECT_EQ(shown(), 0);
    ASSERT_TRUE(waitUntil([&] { return watchesTrayKey(); }));
    desktop_.run({QStringLiteral("keydown"), QStringLiteral("F5")});
    EXPECT_TRUE(waitUntil([] { return shown() == 1; }, 5000));
    desktop_.run({QStringLiteral("keyup"), QStringLiteral("F5")});
    ASSERT_TRUE(send({WM_CLOSE, 0, 0, {}}));
    ASSERT_TRUE(velmora.waitForFinished(15000));
}

TEST_F(StickersTrayE2E, AMessageClosedInTheTrayLeavesTheProgramRunning) {
    useDesktop();
    QProcess& velmora = startVelmora({QStringLiteral("/tray")});
    ASSERT_TRUE(ready());
    std::optional<QPoint> icon;
    ASSERT_TRUE(waitUntil([&] { return (icon = trayIcon()).has_value(); }));
    // The icon's menu: "Создать заметку", then "Добавить" with nothing typed gives an error box.
    ASSERT_TRUE(desktop_.runAndWaitForKeyboardGrab([&] { click(*icon, 3); }));
    for (int i = 0; i < 3; ++i)
        key(QStringLiteral("Down"));
    key(QStringLiteral("Return"));
    ASSERT_TRUE(waitUntil([&] { return active(QStringLiteral("Добавить наклейку")); }, 10000));
    key(QStringLiteral("Return"));
    ASSERT_TRUE(waitUntil([&] { return active(QStringLiteral("Ошибка")); }, 10000));
    key(QStringLiteral("Return"));
    ASSERT_TRUE(waitUntil([&] { return !windowCorner(QStringLiteral("Ошибка")).has_value(); }, 10000));
    // Still answering once the message has gone: closing it did not end the program.
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(velmora.state(), QProcess::Running);
    EXPECT_TRUE(read(file(QStringLiteral("Error.log")))
                    .contains(records::toCp1251(QStringLiteral("Вы не ввели название!"))));
    ASSERT_TRUE(send({WM_CLOSE, 0, 0, {}}));
    ASSERT_TRUE(velmora.waitForFinished(15000));
}

TEST_F(StickersTrayE2E, AShortTapOfTheTrayKeyBringsTheWindowBackAlsoAfterAKeymapChange) {
    useDesktop();
    QProcess& velmora = startVelmora({QStringLiteral("/TRAY")});
    ASSERT_TRUE(ready());
    EXPECT_EQ(shown(), 0);
    ASSERT_TRUE(waitUntil([&] { return watchesTrayKey(); }));
    tap(QStringLiteral("F5"));
    ASSERT_TRUE(waitUntil([] { return shown() == 1; }, 5000));

    // Back to the tray by the key, then F5 moved to another key: that key brings it back.
    QByteArray id;
    ASSERT_TRUE(waitUntil([&] { return !(id = mainWindow(true)).isEmpty(); }));
    ASSERT_TRUE(activate(id));
    key(QStringLiteral("F5"));
    ASSERT_TRUE(waitUntil([] { return shown() == 0; }, 5000));
    ASSERT_TRUE(desktop_.moveKey("F5", 200));
    ASSERT_TRUE(waitUntil([&] { return send({WM_TESTTRAYKEYCODE, 0, 0, {}}) == 200; }));
    tap(QStringLiteral("F5"));
    EXPECT_TRUE(waitUntil([] { return shown() == 1; }, 5000));
    ASSERT_TRUE(send({WM_CLOSE, 0, 0, {}}));
    ASSERT_TRUE(velmora.waitForFinished(15000));
}

TEST_F(StickersTrayE2E, AutoTrayTakesTheMinimisedWindowOffTheScreenAndBackToItsPlace) {
    useDesktop();
    options().write(records::keys::AutoTray, true);
    QProcess& velmora = startVelmora();
    ASSERT_TRUE(ready());
    const QByteArray id = mainWindowMovedTo({300, 150});
    ASSERT_FALSE(id.isEmpty());
    const QRect place = geometry(id);
    const struct {
        const char* way;
        std::function<void()> back;
    } ways[] = {
        {"icon", [&] { click(trayIcon().value_or(QPoint())); }},
        {"tray key", [&] { tap(QStringLiteral("F5")); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        desktop_.run({QStringLiteral("windowminimize"), QString::fromLatin1(id)});
        ASSERT_TRUE(waitUntil([] { return shown() == 0; }, 5000));
        ASSERT_TRUE(waitUntil([&] { return trayIcon().has_value(); }, 5000));
        // Nothing of the window stays on the screen, also once the program has handled all the
        // window system told it of the minimising.
        ASSERT_TRUE(desktop_.waitForEventsHandled(id));
        EXPECT_TRUE(mainWindow(true).isEmpty());
        EXPECT_EQ(mainWindow(false), id);
        ASSERT_TRUE(waitUntil([&] { return watchesTrayKey(); }));
        way.back();
        ASSERT_TRUE(waitUntil([] { return shown() == 1; }, 5000));
        EXPECT_TRUE(waitUntil([&] { return geometry(id) == place && !mainWindow(true).isEmpty(); }, 5000))
            << "at " << geometry(id).x() << "," << geometry(id).y() << " " << geometry(id).width() << "x"
            << geometry(id).height();
    }
    ASSERT_TRUE(send({WM_CLOSE, 0, 0, {}}));
    ASSERT_TRUE(velmora.waitForFinished(15000));
}

// The about box centres over the main window, and the credits centred over it followed it, into
// the corner with a main window there: they belong in the middle of the screen.
TEST_F(StickersTrayE2E, TheCreditsOpenInTheMiddleOfTheScreen) {
    useDesktop();
    QProcess& velmora = startVelmora();
    ASSERT_TRUE(ready());
    const QByteArray main = mainWindowMovedTo({0, 0});
    ASSERT_FALSE(main.isEmpty());
    ASSERT_TRUE(activate(main));
    // The program's windows are told apart by their size: neither has a caption.
    const auto window = [&](const QSize& size) {
        for (const QByteArray& id : desktop_
                                        .run({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                              QStringLiteral("--pid"), QString::number(velmora.processId())})
                                        .split('\n'))
            if (!id.isEmpty() && geometry(id).size() == size)
                return id;
        return QByteArray();
    };
    key(QStringLiteral("F1"));
    QByteArray about;
    ASSERT_TRUE(waitUntil([&] { return !(about = window({398, 234})).isEmpty(); }));
    // The hot spot in the about box's top right corner.
    click(geometry(about).topLeft() + QPoint(384, 12));
    QByteArray credits;
    ASSERT_TRUE(waitUntil([&] { return !(credits = window({250, 200})).isEmpty(); }));
    const QList<QByteArray> screen =
        desktop_.run({QStringLiteral("getdisplaygeometry")}).trimmed().split(' ');
    ASSERT_EQ(screen.size(), 2);
    const QPoint corner = geometry(credits).topLeft();
    EXPECT_EQ(corner, QPoint((screen[0].toInt() - 250) / 2, (screen[1].toInt() - 200) / 2))
        << "at " << corner.x() << "," << corner.y();
    velmora.kill();
}

} // namespace
