// Festivue and Velmora together: a hit handed over to a running organiser and to one started for
// it, and Festivue started hidden at the organiser's launch, ending or showing itself.
#include "E2EFixture.h"

#include "organiser/main/TQK_Main_Form.h"
#include "records/DateTime.h"
#include "records/PeopleRecord.h"
#include "tests/common/ScriptedDialogs.h"
#include "viewer/TForm20.h"

#include <QAbstractButton>
#include <QAction>
#include <QElapsedTimer>
#include <QTreeWidget>

#include <memory>

namespace {

using e2e::AdoptedProcesses;
using e2e::waitUntil;
using records::rkEvent;
using records::rkPerson;
using records::rkText;

const platform::WindowAddress kFestivue = platform::WindowAddress::byClass(viewer::FestivueWindowClass);

// Festivue's window runs here, with "today" fixed; the organiser is the real program.
class HandOverE2E : public e2e::ProgramFolderTest {
protected:
    static QDate today() { return QDate(2026, 6, 15); }

    void SetUp() override {
        ProgramFolderTest::SetUp();
        if (HasFatalFailure())
            return;
        records::setClock(&clock_);
        ASSERT_TRUE(options().write(records::keys::BinShow, false));
        writeTree({QStringLiteral("Книга"), QStringLiteral("\tДрузья"), QStringLiteral("\tРабота"),
                   QStringLiteral("\t\tПраздники")});
        // Number 12 stands in both groups: only the group tells which record is meant.
        writeGroup(QStringLiteral("Друзья"),
                   {record(rkPerson, QStringLiteral("Иванов"), QStringLiteral("5"), QDate(1980, 6, 15)),
                    record(rkPerson, QStringLiteral("Петров"), QStringLiteral("12"), QDate(1980, 1, 10)),
                    record(rkPerson, QStringLiteral("Сидоров"), QStringLiteral("7"), QDate(1975, 3, 3))});
        writeGroup(QStringLiteral("Праздники"), {record(rkEvent, QStringLiteral("День города"),
                                                        QStringLiteral("12"), QDate(2000, 6, 16))});
    }

    void TearDown() override {
        festivue_.reset();
        records::setClock(nullptr);
        ProgramFolderTest::TearDown();
    }

    // Festivue's window as the user starts it, every hit listed.
    viewer::TForm20& startFestivue() {
        festivue_ = std::make_unique<viewer::TForm20>(QStringList{file(QStringLiteral("Festivue"))});
        festivue_->findChild<QAbstractButton*>(QStringLiteral("ToolButton16"))->click();
        return *festivue_;
    }

    // Selects the hit's row and chooses "Просмотреть" from the hits' menu.
    void showInOrganiser(const QString& hit) {
        auto* list = festivue_->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
        const QList<QTreeWidgetItem*> rows = list->findItems(hit, Qt::MatchExactly);
        ASSERT_EQ(rows.size(), 1) << hit.toStdString();
        list->setCurrentItem(rows.first());
        festivue_->PopupMenu1Popup();
        auto* item = festivue_->findChild<QAction*>(QStringLiteral("N2"));
        ASSERT_TRUE(item && item->isEnabled());
        item->trigger();
    }

    static bool organiserSelects(qint64 number) {
        return send(organiser(), {organiser::WM_TESTSELECTEDRECORD, 0, 0, {}}) == number;
    }

    testing_support::ScriptedDialogs dialogs_;
    std::unique_ptr<viewer::TForm20> festivue_;

private:
    records::FixedClock clock_{QDateTime(today(), QTime(12, 0))};
};

TEST_F(HandOverE2E, TheRunningOrganiserOpensTheHitsGroupAndSelectsItsRecord) {
    QProcess& velmora = startVelmora();
    ASSERT_TRUE(waitUntil([] { return ipc().windowExists(organiser()); }));
    startFestivue();

    showInOrganiser(QStringLiteral("Иванов"));
    EXPECT_TRUE(waitUntil([] { return organiserSelects(5); }));
    // Another group, nested in a section: the number alone would find Петров where it is.
    showInOrganiser(QStringLiteral("День города"));
    EXPECT_TRUE(waitUntil([] { return organiserSelects(12); }));
    EXPECT_TRUE(dialogs_.prompts().isEmpty());

    ASSERT_TRUE(send(organiser(), {organiser::WM_CLOSE, 0, 0, {}}));
    ASSERT_TRUE(velmora.waitForFinished(15000));
    EXPECT_EQ(velmora.exitCode(), 0);
    EXPECT_EQ(options().read(records::keys::ActiveGroup), QStringLiteral("Праздники"));
}

TEST_F(HandOverE2E, WithoutAnOrganiserTheAnswerYesStartsItBesideFestivueAndItSelectsTheRecord) {
    ASSERT_FALSE(ipc().windowExists(organiser()));
    startFestivue();
    // Long enough for any machine; the message goes as soon as the window is up.
    constexpr int StartWaitMs = 60000;
    festivue_->setOrganiserStartWait(StartWaitMs);
    dialogs_.nextAnswer(platform::DialogButton::Yes);
    QElapsedTimer handOver;
    handOver.start();
    showInOrganiser(QStringLiteral("День города"));
    EXPECT_LT(handOver.elapsed(), StartWaitMs);
    ASSERT_EQ(dialogs_.prompts().size(), 1);
    EXPECT_EQ(dialogs_.lastPrompt().caption, QStringLiteral("Невозможен показ"));

    const QList<pid_t> started = AdoptedProcesses::named(QStringLiteral("Velmora"));
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(AdoptedProcesses::programFile(started[0]), canonicalFile(QStringLiteral("Velmora")));
    EXPECT_TRUE(waitUntil([] { return organiserSelects(12); }));

    ASSERT_TRUE(send(organiser(), {organiser::WM_CLOSE, 0, 0, {}}));
    std::optional<int> exitCode;
    ASSERT_TRUE(waitUntil([&] { return (exitCode = AdoptedProcesses::exitCode(started[0])).has_value(); }));
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(options().read(records::keys::ActiveGroup), QStringLiteral("Праздники"));
}

// Velmora starts the real Festivue, which knows only the real date.
class HiddenStartE2E : public e2e::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(options().write(records::keys::BinShow, false));
        ASSERT_TRUE(options().write(records::keys::RunJubilaan, true));
        writeTree({QStringLiteral("Книга"), QStringLiteral("\tДрузья")});
    }

    // Festivue writes these when its window is destroyed, which a normal end does.
    bool festivueWroteItsSettings() const {
        const records::Settings settings = options();
        const records::IniFile& ini = settings.file();
        return !ini.readString(QStringLiteral("Jubilane"), QStringLiteral("0ColWidth"), QString())
                    .isEmpty() &&
               !ini.readString(QStringLiteral("View"), QStringLiteral("HowMuch"), QString()).isEmpty();
    }

    // A birthday on the day days from today; a leap year holds every day of the year.
    static QDate birthday(int days) {
        const QDate day = QDate::currentDate().addDays(days);
        return QDate(1992, day.month(), day.day());
    }

    void closeVelmora(QProcess& velmora) {
        ASSERT_TRUE(send(organiser(), {organiser::WM_CLOSE, 0, 0, {}}));
        ASSERT_TRUE(velmora.waitForFinished(15000));
        EXPECT_EQ(velmora.exitCode(), 0);
    }
};

TEST_F(HiddenStartE2E, NothingDueTodayEndsFestivueByItselfWithExitCodeZero) {
    writeGroup(QStringLiteral("Друзья"),
               {record(rkPerson, QStringLiteral("Иванов"), QStringLiteral("1"), birthday(180)),
                record(rkText, QStringLiteral("Заметка"), QStringLiteral("2"), QDate::currentDate())});
    QProcess& velmora = startVelmora();

    std::optional<int> exitCode;
    ASSERT_TRUE(waitUntil([&] {
        const QList<pid_t> started = AdoptedProcesses::named(QStringLiteral("Festivue"));
        return started.size() == 1 && (exitCode = AdoptedProcesses::exitCode(started[0])).has_value();
    }));
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(festivueWroteItsSettings());
    EXPECT_TRUE(ipc().windowExists(organiser()));
    closeVelmora(velmora);
}

TEST_F(HiddenStartE2E, SomethingDueTodayKeepsFestivueRunningAndItShowsItself) {
    // Today and tomorrow: one of them is today even when the day turns while it starts.
    writeGroup(QStringLiteral("Друзья"),
               {record(rkPerson, QStringLiteral("Иванов"), QStringLiteral("1"), birthday(0)),
                record(rkPerson, QStringLiteral("Петров"), QStringLiteral("2"), birthday(1))});
    QProcess& velmora = startVelmora();

    ASSERT_TRUE(waitUntil([] { return send(kFestivue, {viewer::WM_TESTWINDOWSHOWN, 0, 0, {}}) == 1; }));
    const QList<pid_t> started = AdoptedProcesses::named(QStringLiteral("Festivue"));
    ASSERT_EQ(started.size(), 1);
    const QString program = canonicalFile(QStringLiteral("Festivue"));
    EXPECT_EQ(AdoptedProcesses::programFile(started[0]), program);
    const QStringList arguments = AdoptedProcesses::arguments(started[0]);
    ASSERT_FALSE(arguments.isEmpty());
    EXPECT_EQ(QFileInfo(arguments[0]).canonicalFilePath(), program);
    EXPECT_EQ(arguments.mid(1), (QStringList{QStringLiteral("#CLOSEONZERO"), QStringLiteral("#NOSHOW")}));
    EXPECT_FALSE(festivueWroteItsSettings());

    ASSERT_TRUE(send(kFestivue, {platform::WM_CLOSE, 0, 0, {}}));
    std::optional<int> exitCode;
    ASSERT_TRUE(waitUntil([&] { return (exitCode = AdoptedProcesses::exitCode(started[0])).has_value(); }));
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(festivueWroteItsSettings());
    closeVelmora(velmora);
}

} // namespace
