/*
 * Tests the folder and file-name helpers: splitting a name off a path, placing relative attachment
 * paths in the program folder, stripping characters from file names, reading the attachment
 * marker, choosing and guarding the per-user temp folder, and creating nested folders. Pure
 * helpers are checked with case tables. TempFolderTest saves and clears the three temp-folder
 * variables around each test so the process environment is left unchanged. MakePathTest gives each
 * test its own temporary root. Tests that set the program folder clear it again before they end.
 */
#include "records/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <optional>

using namespace records;

namespace {

TEST(FileNameOnly, SplitsAtEitherSeparator) {
    // Both '\\' and '/' split, and the last one wins: "C:\\old/new" gives "new" and
    // "/home/u\\old\\Фото.jpg" gives "Фото.jpg". A path ending in a separator gives an empty name.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("C:\\x\\y.peo"), QStringLiteral("y.peo")},
        {QStringLiteral("y.peo"), QStringLiteral("y.peo")},
        {QStringLiteral("C:\\x\\"), QString()},
        {QStringLiteral("/home/u/y.peo"), QStringLiteral("y.peo")},
        {QStringLiteral("/home/u\\old\\Фото.jpg"), QStringLiteral("Фото.jpg")},
        {QStringLiteral("C:\\old/new"), QStringLiteral("new")},
        {QString(), QString()},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(FileNameOnly(path), name) << path.toStdString();
}

TEST(AttachedFileLocation, RelativePathsLieInTheProgramFolder) {
    // The folder is given with its trailing '/', so "a.txt" becomes "/opt/velmora/a.txt" by plain
    // joining. Absolute paths come back unchanged and an empty path stays empty.
    setProgramFolderForTesting(QStringLiteral("/opt/velmora/"));
    EXPECT_EQ(AttachedFileLocation(QStringLiteral("/home/u/a.txt")), QStringLiteral("/home/u/a.txt"));
    EXPECT_EQ(AttachedFileLocation(QStringLiteral("notes/a.txt")), QStringLiteral("/opt/velmora/notes/a.txt"));
    EXPECT_EQ(AttachedFileLocation(QStringLiteral("a.txt")), QStringLiteral("/opt/velmora/a.txt"));
    EXPECT_EQ(AttachedFileLocation(QString()), QString());
    // Clears the setting so later tests in the process do not pick up this folder.
    setProgramFolderForTesting(QString());
}

TEST(StripFileNameChars, RemovesTheSevenAndKeepsColonAndBar) {
    // Only '/' and '?' go from "a/b:c?", leaving "ab:c"; the colon stays.
    EXPECT_EQ(StripFileNameChars(QStringLiteral("a/b:c?")), QStringLiteral("ab:c"));
    EXPECT_EQ(StripFileNameChars(QStringLiteral("/\\*?\"<>")), QString());
    EXPECT_EQ(StripFileNameChars(QStringLiteral("Иванов | Пётр: <друг>")),
              QStringLiteral("Иванов | Пётр: друг"));
}

TEST(AttachedFilePath, ExactMarkerNoTrimming) {
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("FILE:C:\\a.txt"), QStringLiteral("C:\\a.txt")},
        {QStringLiteral("FILE: /home/u/a b.txt "), QStringLiteral(" /home/u/a b.txt ")},
        {QStringLiteral("file:C:\\a.txt"), QString()},
        {QStringLiteral(" FILE:C:\\a.txt"), QString()},
        {QStringLiteral("FILE:"), QString()},
        {QString(), QString()},
    };
    // The marker must be upper-case "FILE:" at the very start; whatever follows is returned
    // untrimmed, blanks included.
    for (const auto& [comment, path] : cases)
        EXPECT_EQ(AttachedFilePath(comment), path) << comment.toStdString();
}

// lstat reports a link's own mode, not its target's. The zeroed struct means a failed call gives
// mode 0, which fails every 0700 check.
mode_t modeOf(const QString& path) {
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode;
}

// Clears the three variables the temp folder reads and puts them back afterwards.
class TempFolderTest : public ::testing::Test {
protected:
    // saved_ is filled in this order, so saved_[i] always belongs to kNames[i].
    static constexpr const char* kNames[] = {"tmp", "temp", "TMPDIR"};

    void SetUp() override {
        for (const char* name : kNames) {
            // The optional tells "unset" apart from "set to empty", so TearDown restores exactly
            // what was there.
            saved_.push_back(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
            qunsetenv(name);
        }
    }
    void TearDown() override {
        for (size_t i = 0; i < std::size(kNames); ++i)
            saved_[i] ? qputenv(kNames[i], *saved_[i]) : qunsetenv(kNames[i]);
    }

    // One name per effective user, e.g. uid 1000 gives "velmora-1000".
    static QString ownName() { return QStringLiteral("velmora-%1").arg(::geteuid()); }

    std::vector<std::optional<QByteArray>> saved_;
};

TEST_F(TempFolderTest, EnvironmentOrder) {
    QTemporaryDir a, b, c;
    struct Case {
        const char* tmp;
        const char* temp;
        const char* tmpdir;
        QString base;
    };
    const QByteArray pa = QFile::encodeName(a.path()), pb = QFile::encodeName(b.path()),
                     pc = QFile::encodeName(c.path());
    // tmp is tried before temp and temp before TMPDIR; an empty or relative value is passed over,
    // and with none set the base is "/tmp". In the fifth row tmp is relative and temp unset, so
    // TMPDIR's folder c is used.
    const Case cases[] = {
        {pa, pb, pc, a.path()},
        {nullptr, pb, pc, b.path()},
        {"", pb, pc, b.path()},
        {"", "", pc, c.path()},
        {"relative/tmp", nullptr, pc, c.path()},
        {nullptr, nullptr, nullptr, QStringLiteral("/tmp")},
    };
    for (const Case& t : cases) {
        const std::pair<const char*, const char*> vars[] = {
            {"tmp", t.tmp}, {"temp", t.temp}, {"TMPDIR", t.tmpdir}};
        for (const auto& [name, value] : vars)
            value ? qputenv(name, value) : qunsetenv(name);
        // The expected folder is the base, then the per-user name, then a trailing '/'.
        const QString expected = t.base + QLatin1Char('/') + ownName() + QLatin1Char('/');
        EXPECT_EQ(TempFolder(), expected);
        EXPECT_TRUE(QFileInfo(expected).isDir());
        // Whichever base was chosen, the folder must be open to its owner only.
        EXPECT_EQ(modeOf(expected) & 07777, 0700u) << expected.toStdString();
    }
}

// A second call returns the same path and a file written there survives, so an existing private
// folder is reused, not emptied or replaced.
TEST_F(TempFolderTest, ExistingPrivateFolderIsKept) {
    QTemporaryDir base;
    qputenv("tmp", QFile::encodeName(base.path()));
    const QString first = TempFolder();
    QFile marker(first + QStringLiteral("openwin.wav"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    EXPECT_EQ(TempFolder(), first);
    EXPECT_TRUE(marker.exists());
}

// Anything at the shared name that is not our own closed folder is left alone, and the process
// gets a fresh private folder beside it instead.
TEST_F(TempFolderTest, UnsafeNameIsRefused) {
    enum Planted { LinkToFolder, LinkToNowhere, PlainFile, LooseFolder, OthersFolder };
    for (const Planted planted : {LinkToFolder, LinkToNowhere, PlainFile, LooseFolder, OthersFolder}) {
        // Giving a folder to another owner needs root, so this case runs only as root.
        if (planted == OthersFolder && ::geteuid() != 0)
            continue; // only root can give a folder away
        QTemporaryDir base, target;
        // A folder that would pass every test but that of being a link.
        ::chmod(QFile::encodeName(target.path()).constData(), 0700);
        qputenv("tmp", QFile::encodeName(base.path()));
        const QString shared = base.path() + QLatin1Char('/') + ownName();
        const QByteArray native = QFile::encodeName(shared);
        switch (planted) {
        case LinkToFolder:
            ASSERT_TRUE(QFile::link(target.path(), shared));
            break;
        case LinkToNowhere:
            ASSERT_TRUE(QFile::link(target.path() + QStringLiteral("/missing"), shared));
            break;
        case PlainFile:
            ASSERT_TRUE(QFile(shared).open(QIODevice::WriteOnly));
            break;
        case LooseFolder:
            ASSERT_EQ(::mkdir(native.constData(), 0700), 0);
            ::chmod(native.constData(), 0777);
            break;
        case OthersFolder:
            ASSERT_EQ(::mkdir(native.constData(), 0700), 0);
            ASSERT_EQ(::chown(native.constData(), 65534, 65534), 0);
            break;
        }
        // The planted object sits at the shared name before the first call in this process, so
        // TempFolder has to pass it over.
        const QString used = TempFolder();
        SCOPED_TRACE(planted);
        ASSERT_FALSE(used.isEmpty());
        // The fallback folder is named after the shared name followed by '-'.
        EXPECT_TRUE(used.startsWith(shared + QLatin1Char('-'))) << used.toStdString();
        EXPECT_EQ(modeOf(used) & 07777, 0700u);
        EXPECT_FALSE(QFileInfo(used).isSymLink());
        EXPECT_EQ(TempFolder(), used) << "one folder for the whole process";
        // Both links point into target; an empty target and no "missing" entry show nothing was
        // created through them.
        EXPECT_TRUE(QDir(target.path()).isEmpty()) << "nothing goes through the link";
        EXPECT_FALSE(QFileInfo::exists(target.path() + QStringLiteral("/missing")));
        if (planted == LooseFolder) {
            // The loose folder is refused but not tightened: its 0777 mode stays.
            EXPECT_EQ(modeOf(shared) & 07777, 0777u);
        }
    }
}

// Every test gets its own temporary root; root() ends in '/' so relative parts are simply
// appended.
class MakePathTest : public ::testing::Test {
protected:
    QString root() const { return dir_.path() + QLatin1Char('/'); }
    bool isDir(const QString& relative) const { return QFileInfo(root() + relative).isDir(); }
    // An ASSERT here returns only from this helper, not from the calling test.
    void plantFile(const QString& relative) const {
        QFile file(root() + relative);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QTemporaryDir dir_;
};

TEST_F(MakePathTest, CreatesEachMissingLevel) {
    // The result always ends in '/'.
    EXPECT_EQ(MakePath(root() + QStringLiteral("a/b")), root() + QStringLiteral("a/b/"));
    EXPECT_TRUE(isDir(QStringLiteral("a/b")));
    // Again, with a trailing '/', leading blanks and a doubled separator: nothing new, same end.
    EXPECT_EQ(MakePath(QStringLiteral("  ") + root() + QStringLiteral("a//b/")),
              root() + QStringLiteral("a/b/"));
    EXPECT_EQ(MakePath(root() + QStringLiteral("Вложения/Фото")), root() + QStringLiteral("Вложения/Фото/"));
    EXPECT_TRUE(isDir(QStringLiteral("Вложения/Фото")));
}

TEST_F(MakePathTest, BlockedLevelIsPassedOver) {
    plantFile(QStringLiteral("blocked"));
    // A plain file at "blocked" cannot hold folders, so that level is dropped and "x/y" is made
    // directly under the root.
    EXPECT_EQ(MakePath(root() + QStringLiteral("blocked/x/y")), root() + QStringLiteral("x/y/"));
    EXPECT_TRUE(isDir(QStringLiteral("x/y")));
    // The last level blocked: the walk ends in the folder before it.
    plantFile(QStringLiteral("x/Errors"));
    EXPECT_EQ(MakePath(root() + QStringLiteral("x/Errors/")), root() + QStringLiteral("x/"));
}

TEST_F(MakePathTest, EmptyAndRelativePathsDoNothing) {
    EXPECT_EQ(MakePath(QString()), QString());
    EXPECT_EQ(MakePath(QStringLiteral("   ")), QString());
    // The process id keeps the relative name from clashing with anything already in the working
    // folder.
    const QString relative = QStringLiteral("velmora-makepath-relative-%1").arg(::getpid());
    // A relative path gives an empty result and creates nothing.
    EXPECT_EQ(MakePath(relative + QStringLiteral("/b")), QString());
    EXPECT_FALSE(QFileInfo::exists(relative));
    // The root alone comes back as "/".
    EXPECT_EQ(MakePath(QStringLiteral("/")), QStringLiteral("/"));
}

} // namespace
