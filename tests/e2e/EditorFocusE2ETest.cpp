// The record editor of the real Velmora on a desktop of the test's own: whichever way it opens,
// what the user types at once lands in the first field of its page, and the kind stays.
#include "E2EFixture.h"
#include "XDesktop.h"

#include "organiser/main/TQK_Main_Form.h"

#include <QRegularExpression>

namespace {

using e2e::waitUntil;
using organiser::WM_CLOSE;
using organiser::WM_TESTSELECTEDRECORD;

const QString EditorCaption = QStringLiteral("Добавление\\Изменение записи");
const QString MainCaption = QStringLiteral("Tovren Velmora 1.0 ");
const QString Group = QStringLiteral("Друзья");

class EditorFocusE2E : public e2e::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        const QString failure = desktop_.start();
        if (failure.endsWith(QStringLiteral("is not installed")))
            GTEST_SKIP() << failure.toStdString();
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        const QProcessEnvironment environment = desktop_.environment();
        for (const char* name : {"DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
            setEnvironment(name, environment.value(QString::fromLatin1(name)).toLocal8Bit());
    }

    static std::optional<qint64> send(const platform::IpcMessage& message) {
        return ProgramFolderTest::send(organiser(), message);
    }

    QByteArray windowsNamed(const QString& caption) {
        return desktop_
            .run({QStringLiteral("search"), QStringLiteral("--name"),
                  QLatin1Char('^') + QRegularExpression::escape(caption) + QLatin1Char('$')})
            .trimmed();
    }
    bool shows(const QString& caption) {
        return waitUntil([&] { return !windowsNamed(caption).isEmpty(); }, 20000);
    }
    bool gone(const QString& caption) {
        return waitUntil([&] { return windowsNamed(caption).isEmpty(); }, 20000);
    }
    // Gives the window the keyboard, as a click on its title would, and waits until it has it:
    // keys sent earlier would go to the window before.
    bool activate(const QString& caption) {
        const QByteArray id = windowsNamed(caption).split('\n').first();
        return waitUntil(
            [&] {
                desktop_.run(
                    {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::fromLatin1(id)});
                return desktop_.run({QStringLiteral("getactivewindow")}).trimmed() == id;
            },
            20000);
    }
    void keys(const QString& combination) {
        desktop_.run({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), combination});
    }
    void type(const QString& text) {
        desktop_.run({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
    }

    static QList<records::TPeopleRecord> groupRecords() {
        records::TPeoples group;
        QList<records::TPeopleRecord> recs;
        if (!group.LoadFromFile(Group))
            return recs;
        records::TPeopleRecord rec;
        for (int i = 0; i < group.Count(); ++i)
            if (group.Get(i, rec))
                recs << rec;
        return recs;
    }
    static std::optional<records::TPeopleRecord> recordWithSurname(const QString& surname) {
        for (const records::TPeopleRecord& rec : groupRecords())
            if (records::shortText(rec.Surname) == surname)
                return rec;
        return std::nullopt;
    }

    e2e::XDesktop desktop_;
};

TEST_F(EditorFocusE2E, WhatIsTypedAtOnceLandsInTheFirstFieldAndTheKindStays) {
    ASSERT_TRUE(options().write(records::keys::BinShow, false));
    writeTree({QStringLiteral("Книга"), QStringLiteral("\tДрузья")});
    writeGroup(Group, {record(records::rkPerson, QStringLiteral("Иванов"), QStringLiteral("5"))});
    QProcess& velmora = startVelmora();
    ASSERT_TRUE(shows(MainCaption));
    ASSERT_TRUE(send({platform::WM_SHOWRECORD, 0, 0, {Group, QStringLiteral("5")}}));
    ASSERT_TRUE(waitUntil([] { return send({WM_TESTSELECTEDRECORD, 0, 0, {}}) == 5; }));

    // Typed in Latin letters: the window system types Cyrillic through a key it remaps for each
    // letter and drops one now and then. Typed into the kind combo they would be lost, and a
    // Cyrillic "Т" there would pick "Телефон".
    struct Way {
        const char* what;
        QString keys;
        QString first;  // typed at once
        QString second; // typed after Tab, when the kind asks for a second field
        records::TRecordKind kind;
        bool inSurname; // else the text note's title
    };
    const Way ways[] = {
        {"first editor of the run: change by F2", QStringLiteral("F2"), QStringLiteral("Timofeev"),
         QStringLiteral("Timur"), records::rkPerson, true},
        {"new by Ctrl+Z", QStringLiteral("ctrl+z"), QStringLiteral("Tarasov"), QStringLiteral("Taras"),
         records::rkPerson, true},
        {"new by Ctrl+Z again", QStringLiteral("ctrl+z"), QStringLiteral("Titov"), QStringLiteral("Tihon"),
         records::rkPerson, true},
        {"new text", QStringLiteral("ctrl+alt+t"), QStringLiteral("Televizor"), QString(), records::rkText,
         false},
        {"new phone", QStringLiteral("ctrl+alt+f"), QStringLiteral("Taksi"), QStringLiteral("123"),
         records::rkPhone, true},
        {"new event", QStringLiteral("ctrl+alt+e"), QStringLiteral("Turnir"), QString(), records::rkEvent,
         true},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        ASSERT_TRUE(activate(MainCaption));
        keys(way.keys);
        ASSERT_TRUE(shows(EditorCaption));
        ASSERT_TRUE(activate(EditorCaption));
        type(way.first);
        if (!way.second.isEmpty()) {
            keys(QStringLiteral("Tab"));
            type(way.second);
        }
        keys(QStringLiteral("ctrl+Return"));
        ASSERT_TRUE(gone(EditorCaption));

        std::optional<records::TPeopleRecord> saved;
        const auto landed = [&] {
            for (const records::TPeopleRecord& rec : groupRecords())
                if ((way.inSurname ? records::shortText(rec.Surname) : records::shortText(rec.nameid)) ==
                    way.first)
                    saved = rec;
            return saved.has_value();
        };
        EXPECT_TRUE(waitUntil(landed, 10000));
        if (saved) {
            EXPECT_EQ(saved->RecordKind, way.kind);
        }
    }
    // The change went into the record that was open, which kept its number.
    const std::optional<records::TPeopleRecord> changed = recordWithSurname(QStringLiteral("Timofeev"));
    ASSERT_TRUE(changed);
    EXPECT_EQ(records::shortText(changed->RecordIndex), QStringLiteral("5"));
    EXPECT_EQ(groupRecords().size(), 6);

    ASSERT_TRUE(send({WM_CLOSE, 0, 0, {}}));
    EXPECT_TRUE(velmora.waitForFinished(15000));
}

} // namespace
