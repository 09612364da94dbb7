// The real Velmora started from a temporary program folder: a second start hands over to the
// first, and a request to show a record from another process opens the group and selects it.
#include "organiser/main/TQK_Main_Form.h"
#include "platform/Ipc.h"
#include "records/Codec1251.h"
#include "records/Folders.h"
#include "records/Peoples.h"
#include "records/Settings.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

using platform::IpcMessage;
using platform::WindowAddress;

namespace {

using organiser::WM_CLOSE;
using organiser::WM_TESTSELECTEDRECORD;

bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 15000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}

class VelmoraE2E : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(program_.isValid() && private_.isValid());
        // The program folder: the program itself copied (it finds its folder through its own
        // file), its libraries linked.
        const QDir built(QStringLiteral(VELMORA_PROGRAM_DIR));
        ASSERT_TRUE(QFile::exists(built.filePath(QStringLiteral("Velmora")))) << "Velmora is not built";
        for (const QFileInfo& entry : built.entryInfoList(QDir::Files)) {
            const QString target = program_.filePath(entry.fileName());
            if (entry.fileName() == QLatin1String("Velmora"))
                ASSERT_TRUE(QFile::copy(entry.absoluteFilePath(), target));
            else
                ASSERT_TRUE(QFile::link(entry.absoluteFilePath(), target));
        }
        QDir(program_.path()).mkpath(QStringLiteral("options"));
        QDir(program_.path()).mkpath(QStringLiteral("plugins"));
        records::setProgramFolderForTesting(program_.path());

        // Sockets and temp files of this test alone; this process talks through the same ones.
        QDir(private_.path()).mkpath(QStringLiteral("run"));
        QDir(private_.path()).mkpath(QStringLiteral("tmp"));
        QFile::setPermissions(private_.filePath(QStringLiteral("run")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        for (const auto& [name, value] :
             {std::pair{"XDG_RUNTIME_DIR", private_.filePath(QStringLiteral("run"))},
              std::pair{"tmp", private_.filePath(QStringLiteral("tmp"))}}) {
            saved_.append({name, qgetenv(name)});
            qputenv(name, value.toLocal8Bit());
            environment_.insert(QString::fromLatin1(name), value);
        }
        environment_.insert(QStringLiteral("VELMORA_TEST_QUERIES"), QStringLiteral("1"));
        if (!environment_.contains(QStringLiteral("QT_QPA_PLATFORM")))
            environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }

    void TearDown() override {
        for (QProcess* process : {&first_, &second_})
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
        for (const auto& [name, value] : saved_)
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        records::setProgramFolderForTesting(QString());
    }

    void startVelmora(QProcess& process) {
        process.setProgram(program_.filePath(QStringLiteral("Velmora")));
        process.setProcessEnvironment(environment_);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start();
    }

    static platform::Ipc& ipc() { return platform::Ipc::current(); }
    static WindowAddress mainWindow() { return WindowAddress::byClass(platform::MainWindowClass); }
    static std::optional<qint64> send(const IpcMessage& message) {
        return ipc().sendMessage(mainWindow(), message, 5000);
    }

    records::Settings options() const {
        return records::Settings(program_.filePath(QStringLiteral("options/options.ini")));
    }

    QTemporaryDir program_;
    QTemporaryDir private_;
    QProcessEnvironment environment_ = QProcessEnvironment::systemEnvironment();
    QList<std::pair<const char*, QByteArray>> saved_;
    QProcess first_;
    QProcess second_;
};

TEST_F(VelmoraE2E, ASecondStartHandsOverToTheFirstAndEndsWithOne) {
    startVelmora(first_);
    ASSERT_TRUE(waitUntil([] { return ipc().windowExists(mainWindow()); }));
    const QString sound = private_.filePath(QStringLiteral("tmp/velmora-%1/openwin.wav").arg(::geteuid()));
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(sound); }));

    QElapsedTimer elapsed;
    elapsed.start();
    startVelmora(second_);
    ASSERT_TRUE(second_.waitForFinished(15000));
    EXPECT_EQ(second_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second_.exitCode(), 1);
    // Answered at once: a start that found nobody to hand over to would have waited its time out.
    EXPECT_LT(elapsed.elapsed(), 4000);
    EXPECT_EQ(first_.state(), QProcess::Running);
    EXPECT_TRUE(ipc().windowExists(mainWindow()));

    ASSERT_TRUE(send({WM_CLOSE, 0, 0, {}}));
    ASSERT_TRUE(first_.waitForFinished(15000));
    EXPECT_EQ(first_.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(sound));
}

TEST_F(VelmoraE2E, AShowRecordRequestOpensTheGroupAndSelectsTheRecord) {
    ASSERT_TRUE(options().write(records::keys::BinShow, false));
    QFile tree(program_.filePath(QStringLiteral("options/directory.opt")));
    ASSERT_TRUE(tree.open(QIODevice::WriteOnly));
    tree.write(records::toCp1251(QStringLiteral("Книга\r\n\tДрузья\r\n\tРабота\r\n")));
    tree.close();
    records::TPeoples group;
    for (const auto& [name, number] :
         {std::pair{"Иванов", "5"}, std::pair{"Петров", "7"}, std::pair{"Сидоров", "9"}}) {
        records::TPeopleRecord rec = records::emptyRecord();
        records::setShortText(rec.nameid, QString::fromUtf8(name));
        records::setShortText(rec.RecordIndex, QString::fromUtf8(number));
        group.Add(rec);
    }
    ASSERT_TRUE(group.SaveToFile(QStringLiteral("Друзья")));

    startVelmora(first_);
    ASSERT_TRUE(waitUntil([] { return ipc().windowExists(mainWindow()); }));
    EXPECT_EQ(send({WM_TESTSELECTEDRECORD, 0, 0, {}}), -1);
    ASSERT_TRUE(send({platform::WM_SHOWRECORD, 0, 0, {QStringLiteral("Друзья"), QStringLiteral("7")}}));
    EXPECT_TRUE(waitUntil([] { return send({WM_TESTSELECTEDRECORD, 0, 0, {}}) == 7; }));

    ASSERT_TRUE(send({WM_CLOSE, 0, 0, {}}));
    ASSERT_TRUE(first_.waitForFinished(15000));
    EXPECT_EQ(first_.exitCode(), 0);
    EXPECT_EQ(options().read(records::keys::ActiveGroup), QStringLiteral("Друзья"));
}

} // namespace
