// The real Festivue started at login, hidden with "#CLOSEONZERO #NOSHOW", beside files it cannot
// read: a FIFO for a group or the tree, a tree larger than the memory it may take.
// With nothing to remind of it ends by itself, and leaves the odd file as it was.
#include "E2EFixture.h"
#include "tests/common/WriterlessFifo.h"

#include <QDeadlineTimer>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

class FestivueOddFilesE2ETest : public e2e::ProgramFolderTest {
protected:
    // Groups around the odd one whose records come round a fortnight from today and later.
    void writeGroupsWithNothingToday() {
        writeTree({QStringLiteral("Книга"), QStringLiteral("\tДрузья"), QStringLiteral("\tОсобая"),
                   QStringLiteral("\tРабота")});
        const QDate later = QDate::currentDate().addDays(20);
        writeGroup(QStringLiteral("Друзья"), {record(records::rkPerson, QStringLiteral("Анна"),
                                                     QStringLiteral("1"), later.addYears(-30))});
        writeGroup(QStringLiteral("Работа"), {record(records::rkEvent, QStringLiteral("Сдача"),
                                                     QStringLiteral("2"), later.addYears(-1))});
    }

    // Festivue as the organiser starts it at its own start; memoryLimit bounds its address space.
    int runToItsEnd(rlim_t memoryLimit = RLIM_INFINITY) {
        QProcess festivue;
        festivue.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        festivue.setProcessChannelMode(QProcess::ForwardedChannels);
        festivue.setChildProcessModifier([memoryLimit] {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            const rlimit limit{memoryLimit, memoryLimit};
            ::setrlimit(RLIMIT_AS, &limit);
        });
        festivue.start(file(QStringLiteral("Festivue")),
                       {QStringLiteral("#CLOSEONZERO"), QStringLiteral("#NOSHOW")});
        EXPECT_TRUE(festivue.waitForStarted(10000)) << festivue.errorString().toStdString();
        if (!festivue.waitForFinished(60000)) {
            festivue.kill();
            festivue.waitForFinished(10000);
            ADD_FAILURE() << "Festivue did not end by itself";
            return -1;
        }
        EXPECT_EQ(festivue.exitStatus(), QProcess::NormalExit);
        return festivue.exitCode();
    }

    void makeFifo(const QString& name) const { ASSERT_TRUE(testing_support::makeFifo(file(name))); }

    // A file of size bytes that holds none on the disk.
    void makeSparse(const QString& name, qint64 size) const {
        QFile sparse(file(name));
        ASSERT_TRUE(sparse.open(QIODevice::WriteOnly) && sparse.resize(size));
    }

    static bool isFifo(const QString& path) {
        struct stat st {};
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
    }
};

TEST_F(FestivueOddFilesE2ETest, AFifoGroupOrTreeEndsAHiddenStartWithNothingToRemindOf) {
    writeGroupsWithNothingToday();
    makeFifo(QStringLiteral("Особая.pdb"));
    EXPECT_EQ(runToItsEnd(), 0);
    EXPECT_TRUE(isFifo(file(QStringLiteral("Особая.pdb"))));

    QFile::remove(file(QStringLiteral("options/directory.opt")));
    makeFifo(QStringLiteral("options/directory.opt"));
    EXPECT_EQ(runToItsEnd(), 0);
    EXPECT_TRUE(isFifo(file(QStringLiteral("options/directory.opt"))));
}

// A damaged tree's size, as a sparse file shows it: 4 GiB under a limit of 3 GB.
TEST_F(FestivueOddFilesE2ETest, ATreeBeyondMemoryEndsAHiddenStartWithNothingToRemindOf) {
    constexpr qint64 kHuge = qint64(4) << 30;
    writeGroupsWithNothingToday();
    QFile::remove(file(QStringLiteral("options/directory.opt")));
    makeSparse(QStringLiteral("options/directory.opt"), kHuge);
    EXPECT_EQ(runToItsEnd(3000000000), 0);
    EXPECT_EQ(QFileInfo(file(QStringLiteral("options/directory.opt"))).size(), kHuge);
}

} // namespace
