// End-to-end fixture: a temporary program folder with copies of the real programs, a runtime
// folder of the test's own for the messages between processes, and an end to every process the
// test started, also those the programs started on their own.
#pragma once

#include "platform/Ipc.h"
#include "records/Codec1251.h"
#include "records/DateTime.h"
#include "records/Folders.h"
#include "records/PeopleRecord.h"
#include "records/Peoples.h"
#include "records/Settings.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace e2e {

inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 30000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}

// Processes that the programs started detached: with this test process as their subreaper they
// become its children, so the test sees how they end and can end them.
class AdoptedProcesses {
public:
    static void adoptOrphans() { ::prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0); }

    // Children of this process whose program file is named name, running or ended but not
    // yet reaped.
    static QList<pid_t> named(const QString& name) {
        QList<pid_t> found;
        const QStringList entries =
            QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& entry : entries) {
            bool isPid = false;
            const pid_t pid = pid_t(entry.toInt(&isPid));
            QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
            if (!isPid || !stat.open(QIODevice::ReadOnly))
                continue;
            // "pid (name) state ppid ...": the name may hold blanks and parentheses.
            const QByteArray line = stat.readAll();
            const qsizetype open = line.indexOf('(');
            const qsizetype close = line.lastIndexOf(')');
            if (open < 0 || close < open)
                continue;
            const QList<QByteArray> rest = line.mid(close + 2).split(' ');
            if (rest.size() > 1 && rest[1].toInt() == ::getpid() &&
                QString::fromLocal8Bit(line.mid(open + 1, close - open - 1)) == name)
                found << pid;
        }
        return found;
    }

    // The exit code once the process has ended (-1 when a signal ended it); it is reaped then.
    static std::optional<int> exitCode(pid_t pid) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) != pid)
            return std::nullopt;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static QString programFile(pid_t pid) {
        return QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
    }

    static QStringList arguments(pid_t pid) {
        QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList list;
        for (const QByteArray& argument : file.readAll().split('\0'))
            list << QString::fromLocal8Bit(argument);
        if (!list.isEmpty() && list.last().isEmpty())
            list.removeLast();
        return list;
    }

    static void end(pid_t pid) {
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
};

class ProgramFolderTest : public ::testing::Test {
protected:
    static constexpr const char* kPrograms[] = {"Velmora", "Festivue"};

    void SetUp() override {
        ASSERT_TRUE(program_.isValid() && private_.isValid());
        AdoptedProcesses::adoptOrphans();
        // The programs are copied, since each finds its folder through its own file; their
        // libraries are linked.
        const QDir built(QStringLiteral(VELMORA_PROGRAM_DIR));
        for (const char* name : kPrograms)
            ASSERT_TRUE(QFile::exists(built.filePath(QString::fromLatin1(name)))) << name << " is not built";
        for (const QFileInfo& entry : built.entryInfoList(QDir::Files)) {
            const QString target = program_.filePath(entry.fileName());
            if (isProgram(entry.fileName()))
                ASSERT_TRUE(QFile::copy(entry.absoluteFilePath(), target));
            else
                ASSERT_TRUE(QFile::link(entry.absoluteFilePath(), target));
        }
        QDir(program_.path()).mkpath(QStringLiteral("options"));
        QDir(program_.path()).mkpath(QStringLiteral("plugins"));
        records::setProgramFolderForTesting(program_.path());

        // Sockets and temp files of this test alone. The programs inherit them, also those that
        // another program starts, and this process talks through the same ones.
        QDir(private_.path()).mkpath(QStringLiteral("run"));
        QDir(private_.path()).mkpath(QStringLiteral("tmp"));
        QFile::setPermissions(private_.filePath(QStringLiteral("run")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        setEnvironment("XDG_RUNTIME_DIR", private_.filePath(QStringLiteral("run")).toLocal8Bit());
        setEnvironment("tmp", tempFolder().toLocal8Bit());
        setEnvironment("VELMORA_TEST_QUERIES", "1");
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            setEnvironment("QT_QPA_PLATFORM", "offscreen");
    }

    void TearDown() override {
        for (const std::unique_ptr<QProcess>& process : started_)
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
        for (const char* name : kPrograms)
            for (const pid_t pid : AdoptedProcesses::named(QString::fromLatin1(name)))
                AdoptedProcesses::end(pid);
        for (const auto& [name, value] : std::as_const(saved_))
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        records::setProgramFolderForTesting(QString());
    }

    // Starts Velmora from the program folder; it is ended at the end of the test at the latest.
    QProcess& startVelmora(const QStringList& arguments = {}) {
        return startProgram(QStringLiteral("Velmora"), arguments);
    }
    // Festivue likewise.
    QProcess& startFestivue(const QStringList& arguments = {}) {
        return startProgram(QStringLiteral("Festivue"), arguments);
    }
    QProcess& startProgram(const QString& name, const QStringList& arguments) {
        QProcess& process = *started_.emplace_back(std::make_unique<QProcess>());
        process.setProgram(file(name));
        process.setArguments(arguments);
        process.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Ends with this process also when a test crashes.
        process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        process.start();
        EXPECT_TRUE(process.waitForStarted(10000)) << process.errorString().toStdString();
        return process;
    }

    static platform::Ipc& ipc() { return platform::Ipc::current(); }
    static platform::WindowAddress organiser() {
        return platform::WindowAddress::byClass(platform::MainWindowClass);
    }
    static std::optional<qint64> send(const platform::WindowAddress& to,
                                      const platform::IpcMessage& message) {
        return ipc().sendMessage(to, message, 5000);
    }

    QString file(const QString& name) const { return program_.filePath(name); }
    // What the programs take for their temp folder ("tmp").
    QString tempFolder() const { return private_.filePath(QStringLiteral("tmp")); }
    // The program file as the system names it, links resolved.
    QString canonicalFile(const QString& name) const { return QFileInfo(file(name)).canonicalFilePath(); }
    records::Settings options() const {
        return records::Settings(file(QStringLiteral("options/options.ini")));
    }

    void writeTree(const QStringList& lines) const {
        QByteArray bytes;
        for (const QString& line : lines)
            bytes += records::toCp1251(line) + "\r\n";
        QFile tree(file(QStringLiteral("options/directory.opt")));
        ASSERT_TRUE(tree.open(QIODevice::WriteOnly));
        tree.write(bytes);
    }

    static void writeGroup(const QString& name, const QList<records::TPeopleRecord>& recs) {
        records::TPeoples group;
        for (const records::TPeopleRecord& rec : recs)
            group.Add(rec);
        ASSERT_TRUE(group.SaveToFile(name));
    }

    static records::TPeopleRecord record(records::TRecordKind kind, const QString& name,
                                         const QString& number, const QDate& date = {}) {
        records::TPeopleRecord rec = records::emptyRecord();
        rec.RecordKind = kind;
        records::setShortText(rec.nameid, name);
        records::setShortText(rec.RecordIndex, number);
        if (date.isValid())
            rec.Birthday = records::toTDateTime(date);
        return rec;
    }

    // Sets a variable of this process, and so of the programs it starts, until the test ends.
    void setEnvironment(const char* name, const QByteArray& value) {
        saved_.append({name, qgetenv(name)});
        qputenv(name, value);
    }

private:
    static bool isProgram(const QString& fileName) {
        for (const char* name : kPrograms)
            if (fileName == QLatin1String(name))
                return true;
        return false;
    }

    QTemporaryDir program_;
    QTemporaryDir private_;
    QList<std::pair<const char*, QByteArray>> saved_;
    std::vector<std::unique_ptr<QProcess>> started_;
};

} // namespace e2e
