#include "records/AtomicFile.h"
#include "records/Folders.h"
#include "records/PeopleRecord.h"
#include "records/Peoples.h"

#include "../common/TempProgramFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace records;

namespace {

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

TPeopleRecord withName(const QString& name) {
    TPeopleRecord rec{};
    setShortText(rec.nameid, name);
    return rec;
}

class AtomicFile : public ::testing::Test {
protected:
    testing_support::TempProgramFolder folder;
};

TEST_F(AtomicFile, AGroupWhoseFileNameIsNearlyAsLongAsANameMayBeSavesEveryTime) {
    // 123 Cyrillic letters: 246 bytes, 250 with ".pdb".
    const QString group(123, QChar(u'Ж'));
    ASSERT_TRUE(FileNameFits(group + QStringLiteral(".pdb")));
    TPeoples peoples;
    for (const char16_t* name : {u"Первый", u"Второй", u"Третий"}) {
        peoples.Add(withName(QString::fromUtf16(name)));
        const FileResult saved = peoples.SaveToFile(group);
        ASSERT_TRUE(saved) << saved.message.toStdString();
    }
    TPeoples loaded;
    loaded.LoadFromFile(group);
    EXPECT_EQ(loaded.Count(), 3);
    EXPECT_EQ(filesIn(folder.path()), QStringList{group + QStringLiteral(".pdb")});
}

TEST_F(AtomicFile, NamesLongerThanAFileNameMayBeDoNotFit) {
    EXPECT_TRUE(FileNameFits(QString(125, QChar(u'Ж')) + QStringLiteral(".pdb")));
    EXPECT_FALSE(FileNameFits(QString(126, QChar(u'Ж')) + QStringLiteral(".pdb")));
    EXPECT_TRUE(FileNameFits(QString(255, QLatin1Char('n'))));
    EXPECT_FALSE(FileNameFits(QString(256, QLatin1Char('n'))));
}

TEST_F(AtomicFile, AFailedWriteNamesTheSystemsReasonAndKeepsTheOldFile) {
    const QString path = folder.file(QStringLiteral("options.ini"));
    folder.write(QStringLiteral("options.ini"), "old");
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limit = saved;
    limit.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    QString error;
    const bool written = writeFileAtomically(path, QByteArray(1000, 'x'), &error);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, SIG_DFL);

    EXPECT_FALSE(written);
    EXPECT_EQ(error, QStringLiteral("File too large"));
    EXPECT_EQ(folder.read(QStringLiteral("options.ini")), "old");
    EXPECT_EQ(filesIn(folder.path()), QStringList{QStringLiteral("options.ini")});
}

TEST_F(AtomicFile, AReplacedFileKeepsItsPermissionsAndALinkKeepsPointing) {
    const QString target = folder.file(QStringLiteral("real.ini"));
    folder.write(QStringLiteral("real.ini"), "old");
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(QFile::link(target, folder.file(QStringLiteral("link.ini"))));

    ASSERT_TRUE(writeFileAtomically(folder.file(QStringLiteral("link.ini")), "new"));
    EXPECT_EQ(folder.read(QStringLiteral("real.ini")), "new");
    EXPECT_TRUE(QFileInfo(folder.file(QStringLiteral("link.ini"))).isSymLink());
    EXPECT_EQ(QFile::permissions(target),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

TEST(AtomicFileNames, OneFormForEveryTemporaryCopy) {
    struct Case {
        const char* name;
        bool copy;
    };
    const Case cases[] = {
        {"~velmora-aZ09xY.tmp", true},
        {"~velmora-aZ09x.tmp", false},      // a letter short
        {"~velmora-aZ09xYz.tmp", false},    // a letter more
        {"~velmora-aZ_9xY.tmp", false},     // not a letter or digit
        {"~velmora-aZ09xY.tmp.pdb", false}, // something after
        {"x~velmora-aZ09xY.tmp", false},    // something before
        {"Группа.pdb.aZ09xY", false},       // how the copies were named before
        {"options.ini", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isTemporaryCopyName(QString::fromUtf8(c.name)), c.copy) << c.name;
}

TEST_F(AtomicFile, StaleCopiesGoAtStartAndNothingElse) {
    folder.write(QStringLiteral("~velmora-Stale1.tmp"), "a killed save's copy");
    folder.write(QStringLiteral("options/~velmora-Stale2.tmp"), "another");
    folder.write(QStringLiteral("Группа.pdb.Ab12Cd"), "a look-alike of another form");
    folder.write(QStringLiteral("~velmora-Stale3.tmp.pdb"), "a group of that name");
    QDir(folder.path()).mkdir(QStringLiteral("~velmora-Folder.tmp"));
    ASSERT_TRUE(QFile::link(folder.file(QStringLiteral("Группа.pdb.Ab12Cd")),
                            folder.file(QStringLiteral("~velmora-Linked.tmp"))));
    // A copy that a running save holds.
    folder.write(QStringLiteral("~velmora-Saving.tmp"), "being written");
    const int held = ::open(QFile::encodeName(folder.file(QStringLiteral("~velmora-Saving.tmp"))).constData(),
                            O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    removeStaleTemporaryCopiesAtStart();
    ::close(held);

    EXPECT_EQ(filesIn(folder.path()),
              (QStringList{QStringLiteral("~velmora-Linked.tmp"), QStringLiteral("~velmora-Saving.tmp"),
                           QStringLiteral("~velmora-Stale3.tmp.pdb"), QStringLiteral("Группа.pdb.Ab12Cd")}));
    EXPECT_TRUE(QFileInfo(folder.file(QStringLiteral("~velmora-Folder.tmp"))).isDir());
    EXPECT_TRUE(filesIn(folder.options()).isEmpty());
}

} // namespace
