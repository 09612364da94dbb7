// The real Festivue, started from a temporary copy of the program folder: the markers of its
// command line decide whether it ends at once or shows itself.
#include "records/Codec1251.h"
#include "records/DateTime.h"
#include "records/PeopleRecord.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A copy of the built program folder (the programs and their libraries) with its own options.
class ProgramCopy {
public:
    ProgramCopy() {
        const QDir built(QStringLiteral(VELMORA_PROGRAM_DIR));
        for (const QFileInfo& file : built.entryInfoList(QDir::Files)) {
            const QString target = dir_.filePath(file.fileName());
            QFile::copy(file.absoluteFilePath(), target);
            QFile::setPermissions(target, file.permissions());
        }
        QDir(dir_.path()).mkpath(QStringLiteral("options"));
    }

    QString file(const QString& name) const { return dir_.filePath(name); }

    void write(const QString& name, const QByteArray& bytes) const {
        QFile out(file(name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }

    void writeTree(const QStringList& lines) const {
        QByteArray bytes;
        for (const QString& line : lines)
            bytes += records::toCp1251(line) + "\r\n";
        write(QStringLiteral("options/directory.opt"), bytes);
    }

    // Persons whose birthdays come round on the given days from today.
    void writePersons(const QString& group, const QList<int>& days) const {
        QByteArray bytes;
        int number = 0;
        for (const int day : days) {
            records::TPeopleRecord rec = records::emptyRecord();
            rec.RecordKind = records::rkPerson;
            const QDate date = QDate::currentDate().addDays(day);
            // A leap year, so that any day of the year can be the birthday.
            rec.Birthday = records::toTDateTime(QDate(1992, date.month(), date.day()));
            records::setShortText(rec.nameid, QStringLiteral("Человек %1").arg(++number));
            records::setShortText(rec.RecordIndex, QString::number(number));
            bytes.append(reinterpret_cast<const char*>(&rec), qsizetype(sizeof rec));
        }
        write(group + QStringLiteral(".pdb"), bytes);
    }

    // Starts Festivue with the arguments, without a display.
    void start(QProcess& process, const QStringList& arguments) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        // Not this folder: the program must find its groups beside itself, whatever is current.
        process.setWorkingDirectory(QDir::tempPath());
        process.start(file(QStringLiteral("Festivue")), arguments);
        ASSERT_TRUE(process.waitForStarted(10000)) << process.errorString().toStdString();
    }

private:
    QTemporaryDir dir_;
};

class FestivueE2ETest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QFile::exists(program.file(QStringLiteral("Festivue"))))
            GTEST_SKIP() << "Festivue is not built";
    }

    ProgramCopy program;
};

TEST_F(FestivueE2ETest, NothingToRemindOfEndsAtOnceWithExitCodeZero) {
    program.writeTree({QStringLiteral("Книга"), QStringLiteral("\tДрузья")});
    QProcess festivue;
    program.start(festivue, {QStringLiteral("#CLOSEONZERO"), QStringLiteral("#NOSHOW")});
    ASSERT_TRUE(festivue.waitForFinished(20000));
    EXPECT_EQ(festivue.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(festivue.exitCode(), 0);
}

TEST_F(FestivueE2ETest, SomethingToRemindOfKeepsItRunningToShowItself) {
    program.writeTree({QStringLiteral("Книга"), QStringLiteral("\tДрузья")});
    // Today and tomorrow: one of them is today even when the day turns while it starts.
    program.writePersons(QStringLiteral("Друзья"), {0, 1});
    QProcess festivue;
    program.start(festivue, {QStringLiteral("#CLOSEONZERO"), QStringLiteral("#NOSHOW")});
    EXPECT_FALSE(festivue.waitForFinished(3000)) << "ended with code " << festivue.exitCode();
    festivue.kill();
    festivue.waitForFinished(10000);
}

} // namespace
