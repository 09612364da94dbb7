/*
 * Exercises TPeoples, a list of fixed-size person records kept in the order of their display names
 * (the nameid field) under NameCollation. A group is saved as its name plus .pdb in the program
 * folder, with one record's raw bytes after another; a single record is saved to a .peo file.
 * Loading replaces the list and sorts it, Add inserts by name, and Put and Delete leave the other
 * records in place. The tests check byte-for-byte round trips, failed saves, the modified flag,
 * memory use while saving, and a long random run against a plain model of the list.
 */
#include "records/Peoples.h"

#include "records/Codec1251.h"
#include "records/NameCollation.h"
#include "tests/common/PeakMemory.h"
#include "tests/common/TempProgramFolder.h"
#include "tests/records/RecordFixtures.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <random>
#include <sys/resource.h>

using namespace records;
using testing_support::bytesOf;
using testing_support::TempProgramFolder;
using testing_support::withName;

namespace {

// Reads each position's own nameid through Get. After a Put this can differ from List, which
// reports the key each position was filed under.
QStringList namesOf(const TPeoples& peoples) {
    QStringList names;
    for (int i = 0; i < peoples.Count(); ++i) {
        TPeopleRecord rec;
        peoples.Get(i, rec);
        names << shortText(rec.nameid);
    }
    return names;
}

// Every text field at its capacity in Cyrillic, every other byte set too.
TPeopleRecord fullRecord() {
    TPeopleRecord rec = emptyRecord();
    // Each field gets its own starting letter, so no two fields hold the same text, and a field
    // written to the wrong place shows up in the bytes.
    int shift = 0;
    auto fill = [&shift](auto& field) {
        QString text;
        for (int k = 0; k < field.capacity; ++k)
            text += QChar(0x0410 + (k + shift) % 64); // А..я
        text[0] = QChar(0x0401);                      // Ё, outside that range
        ++shift;
        setShortText(field, text);
    };
    rec.RecordKind = rkCounter;
    fill(rec.name), fill(rec.Surname), fill(rec.Patronymic), fill(rec.Nick), fill(rec.Maiden_name);
    fill(rec.Coherent_phrase), fill(rec.sex), fill(rec.nameid), fill(rec.country), fill(rec.area);
    fill(rec.city), fill(rec.street), fill(rec.Acase), fill(rec.User_box), fill(rec.E_mail);
    fill(rec.www), fill(rec.House_Telephon), fill(rec.RecordIndex), fill(rec.misc_Telephon);
    fill(rec.city_code), fill(rec.mibile), fill(rec.pager), fill(rec.pager_telephon);
    fill(rec.childrens), fill(rec.Suprug), fill(rec.organization), fill(rec.work_country);
    fill(rec.work_area), fill(rec.work_city), fill(rec.work_street), fill(rec.post), fill(rec.Otdel);
    fill(rec.org_telephon), fill(rec.fax), fill(rec.OriginGroup);
    setCommentText(rec, QString(kCommentCapacity, QChar(0x044F)));
    // Numbers are set to extremes or fractions; INT_MIN and 0xFFFF fill every bit, so a field
    // written short or in the wrong byte order changes the bytes.
    rec.Birthday = -12345.75;
    rec.SuprugDate = 45000.5;
    rec.index = rec.Icq = rec.work_index = -2147483647 - 1;
    rec.RecordColor = 0x00FFFFFF;
    rec.Number_house = rec.Apartment_room = rec.work_apartment_room = 0xFFFF;
    rec.ShowAs = 6;
    rec.SuprugOk = 0xFF;
    return rec;
}

class Peoples : public ::testing::Test {
protected:
    // Each test gets its own temporary program folder, which is where the group files are read and
    // written.
    TempProgramFolder folder;
};

} // namespace

TEST_F(Peoples, FullRecordSurvivesGroupAndSingleFilesByteForByte) {
    const TPeopleRecord full = fullRecord();
    // A full name field holds 100 bytes, the most a key can have.
    ASSERT_EQ(full.nameid.length, 100);
    TPeoples peoples;
    peoples.Add(full);

    ASSERT_TRUE(peoples.SaveToFile(QStringLiteral("Друзья")));
    // A one-record group file is exactly that record's bytes, with no header.
    EXPECT_EQ(folder.read(QStringLiteral("Друзья.pdb")), bytesOf(full));
    TPeoples group;
    ASSERT_TRUE(group.LoadFromFile(QStringLiteral("Друзья")));
    ASSERT_EQ(group.Count(), 1);
    TPeopleRecord back;
    ASSERT_TRUE(group.Get(0, back));
    EXPECT_EQ(bytesOf(back), bytesOf(full));
    EXPECT_EQ(group.List(), QStringList{shortText(full.nameid)});

    const QString peo = folder.file(QStringLiteral("запись.peo"));
    ASSERT_TRUE(peoples.SavePeopleToFile(0, peo));
    EXPECT_EQ(folder.read(QStringLiteral("запись.peo")), bytesOf(full));
    TPeoples single;
    ASSERT_TRUE(single.LoadPeopleToFile(peo));
    ASSERT_TRUE(single.Get(0, back));
    EXPECT_EQ(bytesOf(back), bytesOf(full));
}

TEST_F(Peoples, LoadIgnoresATrailingPieceAndSortsWhateverTheFileOrder) {
    TPeopleRecord damaged = withName(QStringLiteral("Ёлкин"));
    damaged.nameid.length = 255; // beyond its 100 bytes: read cut to them, never past
    std::memset(damaged.nameid.text + 5, ' ', 95);
    // The file holds three records plus a 100-byte tail too short to be a record. The tail is
    // dropped, and the record already in the list is replaced, not kept.
    folder.write(QStringLiteral("Группа.pdb"),
                 bytesOf(withName(QStringLiteral("Емельянов"))) + bytesOf(damaged) +
                     bytesOf(withName(QStringLiteral("Елисеев"))) + QByteArray(100, '\xEE'));
    TPeoples peoples;
    peoples.Add(withName(QStringLiteral("прежний")));
    ASSERT_TRUE(peoples.LoadFromFile(QStringLiteral("Группа")));
    ASSERT_EQ(peoples.Count(), 3);
    // The damaged name reads as its 100 bytes: the five letters of Ёлкин plus the 95 spaces
    // written after them.
    EXPECT_EQ(peoples.List(),
              (QStringList{QStringLiteral("Елисеев"), QStringLiteral("Ёлкин") + QString(95, ' '),
                           QStringLiteral("Емельянов")}));

    // A group with no file loads as empty and counts as a success.
    ASSERT_TRUE(peoples.LoadFromFile(QStringLiteral("Нет такой")));
    EXPECT_EQ(peoples.Count(), 0);
}

TEST_F(Peoples, AnyInsertionOrderListsInRussianOrderWithCaseIgnored) {
    const QStringList sorted = {QStringLiteral("Абрамов"), QStringLiteral("Елисеев"), QStringLiteral("Ёлкин"),
                                QStringLiteral("Емельянов"), QStringLiteral("Яковлева")};
    QStringList order = sorted;
    // For each ordering from this start, the keys come out sorted, each position's record carries
    // that name, and Sort keeps the order.
    do {
        TPeoples peoples;
        for (const QString& name : order)
            peoples.Add(withName(name));
        ASSERT_EQ(peoples.List(), sorted) << order.join(' ').toStdString();
        ASSERT_EQ(namesOf(peoples), sorted);
        peoples.Sort();
        ASSERT_EQ(namesOf(peoples), sorted);
    } while (std::next_permutation(order.begin(), order.end()));

    // Names differing in case alone are equal keys: together, in either order.
    TPeoples peoples;
    // Three spellings of Иванов compare equal, so they sit together in the middle three places, in
    // whatever order Add left them.
    for (const char16_t* name : {u"Юдин", u"иванов", u"Борисов", u"Иванов", u"ИВАНОВ", u"Ясин"})
        peoples.Add(withName(QString::fromUtf16(name)));
    const QStringList keys = peoples.List();
    EXPECT_EQ(keys.first(), QStringLiteral("Борисов"));
    EXPECT_EQ(keys.mid(4), (QStringList{QStringLiteral("Юдин"), QStringLiteral("Ясин")}));
    for (const QString& key : keys.mid(1, 3))
        EXPECT_EQ(NameCollation::compare(key, QStringLiteral("Иванов")), 0);
    EXPECT_EQ(namesOf(peoples), keys);
}

TEST_F(Peoples, SavingAnEmptyGroupDeletesItsFile) {
    TPeoples peoples;
    peoples.Add(withName(QStringLiteral("Иванов")));
    ASSERT_TRUE(peoples.SaveToFile(QStringLiteral("Корзина")));
    ASSERT_TRUE(QFile::exists(folder.file(QStringLiteral("Корзина.pdb"))));

    // With the only record deleted, saving removes the group file instead of writing an empty one.
    // A second save, with no file left to delete, still succeeds.
    ASSERT_TRUE(peoples.Delete(0));
    EXPECT_TRUE(peoples.SaveToFile(QStringLiteral("Корзина")));
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("Корзина.pdb"))));
    EXPECT_TRUE(peoples.SaveToFile(QStringLiteral("Корзина"))) << "a missing file is no error";
    ASSERT_TRUE(peoples.LoadFromFile(QStringLiteral("Корзина")));
    EXPECT_EQ(peoples.Count(), 0);
}

TEST_F(Peoples, PutKeepsKeyAndPositionUntilReloaded) {
    TPeoples peoples;
    for (const char16_t* name : {u"Борисов", u"Андреев", u"Волков"})
        peoples.Add(withName(QString::fromUtf16(name)));
    TPeopleRecord edited = withName(QStringLiteral("Яшин"));
    edited.index = 101000;
    // Put at position 0 replaces the bytes of Андреев but keeps his key and place, so List still
    // shows Андреев. Only a save and reload files the record under Яшин, at the end.
    ASSERT_TRUE(peoples.Put(0, edited));

    EXPECT_EQ(peoples.List(),
              (QStringList{QStringLiteral("Андреев"), QStringLiteral("Борисов"), QStringLiteral("Волков")}));
    TPeopleRecord back;
    ASSERT_TRUE(peoples.Get(0, back));
    EXPECT_EQ(bytesOf(back), bytesOf(edited));

    ASSERT_TRUE(peoples.SaveToFile(QStringLiteral("Группа")));
    ASSERT_TRUE(peoples.LoadFromFile(QStringLiteral("Группа")));
    EXPECT_EQ(peoples.List(),
              (QStringList{QStringLiteral("Борисов"), QStringLiteral("Волков"), QStringLiteral("Яшин")}));
}

TEST_F(Peoples, DeleteKeepsTheOrderOfTheRest) {
    TPeoples peoples;
    for (const char16_t* name : {u"Гусев", u"Белов", u"Антонов", u"Веселов"})
        peoples.Add(withName(QString::fromUtf16(name)));
    // After sorting, position 0 is Антонов, not Гусев, who was added first.
    ASSERT_TRUE(peoples.Delete(0));
    const QStringList rest = {QStringLiteral("Белов"), QStringLiteral("Веселов"), QStringLiteral("Гусев")};
    EXPECT_EQ(peoples.List(), rest);
    EXPECT_EQ(namesOf(peoples), rest);
    ASSERT_TRUE(peoples.Delete(1));
    EXPECT_EQ(namesOf(peoples), (QStringList{QStringLiteral("Белов"), QStringLiteral("Гусев")}));
}

TEST_F(Peoples, PositionsOutsideTheListAreRefused) {
    TPeoples peoples;
    peoples.Add(withName(QStringLiteral("Один")));
    const TPeopleRecord other = withName(QStringLiteral("Другой"));
    for (int i : {-1, 1, 1000}) {
        TPeopleRecord rec = other;
        EXPECT_FALSE(peoples.Get(i, rec));
        // A refused Get leaves the caller's record as it was.
        EXPECT_EQ(bytesOf(rec), bytesOf(other));
        EXPECT_FALSE(peoples.Put(i, other));
        EXPECT_FALSE(peoples.Delete(i));
        EXPECT_FALSE(peoples.SavePeopleToFile(i, folder.file(QStringLiteral("x.peo"))));
    }
    EXPECT_EQ(namesOf(peoples), QStringList{QStringLiteral("Один")});
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("x.peo"))));
}

TEST_F(Peoples, SingleRecordFileGivesItsFirstRecordOrNothing) {
    const TPeopleRecord first = withName(QStringLiteral("Первый"));
    // A .peo file is read as its first record only; the second record and the tail after it are
    // ignored.
    folder.write(QStringLiteral("long.peo"),
                 bytesOf(first) + bytesOf(withName(QStringLiteral("Второй"))) + "tail");
    folder.write(QStringLiteral("short.peo"), bytesOf(first).left(int(kRecordSize) - 1));

    TPeoples peoples;
    ASSERT_TRUE(peoples.LoadPeopleToFile(folder.file(QStringLiteral("long.peo"))));
    ASSERT_EQ(peoples.Count(), 1);
    TPeopleRecord back;
    peoples.Get(0, back);
    EXPECT_EQ(bytesOf(back), bytesOf(first));

    for (const char* name : {"short.peo", "missing.peo"}) {
        // A file one byte short of a record and a missing file both fail with the same message,
        // and the list keeps its earlier record.
        const FileResult result = peoples.LoadPeopleToFile(folder.file(QString::fromLatin1(name)));
        EXPECT_FALSE(result) << name;
        EXPECT_EQ(result.message, QStringLiteral("Файл не существует!"));
        EXPECT_EQ(result.procName, QStringLiteral("LoadPeopleToFile"));
    }
    EXPECT_EQ(peoples.Count(), 1);
}

TEST_F(Peoples, GroupNamesThatNameNoFile) {
    EXPECT_EQ(groupFilePath(QStringLiteral("Корзина")), folder.path() + QStringLiteral("Корзина.pdb"));
    // These are decoys: ..pdb is what the name . would map to, and sub/g.pdb is what sub/g would
    // map to. Neither file may be read or written.
    folder.write(QStringLiteral("..pdb"), bytesOf(withName(QStringLiteral("чужой"))));
    QDir(folder.path()).mkdir(QStringLiteral("sub"));
    folder.write(QStringLiteral("sub/g.pdb"), bytesOf(withName(QStringLiteral("чужой"))));

    TPeoples peoples;
    peoples.Add(withName(QStringLiteral("свой")));
    // An empty name, dot names and names with either separator give no path: saving fails, and
    // loading gives an empty group.
    for (const char* name : {"", ".", "..", "sub/g", "sub\\g", "../x"}) {
        const QString group = QString::fromLatin1(name);
        EXPECT_TRUE(groupFilePath(group).isEmpty()) << name;
        EXPECT_FALSE(peoples.SaveToFile(group)) << name;
        TPeoples loaded;
        ASSERT_TRUE(loaded.LoadFromFile(group));
        EXPECT_EQ(loaded.Count(), 0) << name;
    }
    // QDir::Hidden is needed because ..pdb starts with a dot; the check shows that no refused save
    // created a file.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("..pdb")});
}

namespace {

// Ways a save can fail, each with the old group file in place. A setup answers false when
// it cannot make saving fail here.
struct FailingSave {
    const char* name;
    bool (*arrange)(const QString& folder);
    void (*restore)(const QString& folder);
    // Whether deleting the group file also fails this way, so that saving an empty group can be
    // checked for failure too.
    bool deletingFails;
};

// Leaves the folder readable and searchable but not writable, then confirms this by trying to
// create a file there.
bool makeReadOnly(const QString& folder) {
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    QFile probe(folder + QStringLiteral("probe"));
    if (!probe.open(QIODevice::WriteOnly))
        return true;
    probe.remove(); // permissions do not bind this user (root)
    return false;
}

void makeWritable(const QString& folder) {
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Holds the limit in force before limitFileSize, so that unlimitFileSize can put it back.
rlimit savedFileSizeLimit;

// A full disk, as far as writing goes: no file may grow past 3000 bytes, less than one record. This binds
// root too.
bool limitFileSize(const QString&) {
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the test
    // process.
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &savedFileSizeLimit);
    rlimit limit = savedFileSizeLimit;
    // Only the soft limit is lowered, so it can be raised back afterwards.
    limit.rlim_cur = 3000;
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

void unlimitFileSize(const QString&) {
    setrlimit(RLIMIT_FSIZE, &savedFileSizeLimit);
    std::signal(SIGXFSZ, SIG_DFL);
}

} // namespace

TEST_F(Peoples, AFailedSaveKeepsTheOldFileAndSaysSo) {
    const FailingSave ways[] = {
        {"read-only folder", makeReadOnly, makeWritable, true},
        {"file size limit", limitFileSize, unlimitFileSize, false},
    };
    int tried = 0;
    for (const FailingSave& way : ways) {
        SCOPED_TRACE(way.name);
        const QByteArray old = bytesOf(withName(QStringLiteral("Старый")));
        folder.write(QStringLiteral("Группа.pdb"), old);
        TPeoples peoples;
        for (const char16_t* name : {u"Первый", u"Второй", u"Третий"})
            peoples.Add(withName(QString::fromUtf16(name)));
        TPeoples empty;

        // Every save is attempted before restore, and restore runs before any skip, so the folder
        // is left writable and unlimited for the next way and for cleanup.
        const bool arranged = way.arrange(folder.path());
        const FileResult saved = peoples.SaveToFile(QStringLiteral("Группа"));
        // Writing a single record straight over the group file must fail too.
        const FileResult single = peoples.SavePeopleToFile(0, folder.file(QStringLiteral("Группа.pdb")));
        const FileResult emptied =
            way.deletingFails ? empty.SaveToFile(QStringLiteral("Группа")) : FileResult::failure({}, {});
        way.restore(folder.path());
        if (!arranged)
            continue;
        ++tried;

        EXPECT_FALSE(saved);
        EXPECT_EQ(saved.procName, QStringLiteral("SaveToFile"));
        EXPECT_TRUE(saved.message.contains(QStringLiteral("Группа.pdb"))) << saved.message.toStdString();
        EXPECT_EQ(peoples.Count(), 3);
        EXPECT_FALSE(single);
        EXPECT_FALSE(emptied) << "a file that could not be deleted would bring its records back";
        EXPECT_EQ(folder.read(QStringLiteral("Группа.pdb")), old);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("Группа.pdb")})
            << "no temporary file left behind";
    }
    // At least one way must have run: under root the read-only folder is skipped, but the size
    // limit still applies.
    EXPECT_GE(tried, 1);
}

TEST_F(Peoples, EveryChangeMarksTheGroupModifiedAndLoadingClearsIt) {
    const TPeopleRecord one = withName(QStringLiteral("Один"));
    const TPeopleRecord two = withName(QStringLiteral("Два"));
    const QString group = QStringLiteral("Группа");
    const QString single = folder.file(QStringLiteral("one.peo"));
    {
        TPeoples peoples;
        peoples.Add(one);
        peoples.Add(two);
        ASSERT_TRUE(peoples.SaveToFile(group));
        ASSERT_TRUE(peoples.SavePeopleToFile(0, single));
        // A save may have gone to another group's file: it does not vouch for this one.
        EXPECT_TRUE(peoples.Modified());
    }
    // Each change is applied to a freshly loaded, unmodified group; moving a loaded group in
    // counts as a change to the target.
    const std::pair<const char*, std::function<void(TPeoples&)>> changes[] = {
        {"Add", [&](TPeoples& g) { g.Add(one); }},
        {"Put", [&](TPeoples& g) { g.Put(0, one); }},
        {"Delete", [](TPeoples& g) { g.Delete(1); }},
        {"Clear", [](TPeoples& g) { g.Clear(); }},
        {"Sort", [](TPeoples& g) { g.Sort(); }},
        {"LoadPeopleToFile", [&](TPeoples& g) { g.LoadPeopleToFile(single); }},
        {"move",
         [&](TPeoples& g) {
             TPeoples other;
             ASSERT_TRUE(other.LoadFromFile(group));
             g = std::move(other);
         }},
    };
    for (const auto& [name, change] : changes) {
        TPeoples peoples;
        ASSERT_TRUE(peoples.LoadFromFile(group));
        EXPECT_FALSE(peoples.Modified()) << name;
        change(peoples);
        EXPECT_TRUE(peoples.Modified()) << name;
        peoples.ClearModified();
        EXPECT_FALSE(peoples.Modified()) << name;
        // Loading after an Add clears the flag again.
        peoples.Add(one);
        ASSERT_TRUE(peoples.LoadFromFile(group));
        EXPECT_FALSE(peoples.Modified()) << name;
    }

    // Refused changes, putting back the same bytes (an editor closed with OK and no edit) and
    // clearing what is empty change nothing.
    TPeoples peoples;
    ASSERT_TRUE(peoples.LoadFromFile(group));
    // Position 5 is past the two records and -1 is before them, so both calls are refused.
    peoples.Put(5, one);
    peoples.Delete(-1);
    TPeopleRecord same;
    ASSERT_TRUE(peoples.Get(0, same));
    EXPECT_TRUE(peoples.Put(0, same));
    TPeoples empty;
    empty.Clear();
    EXPECT_FALSE(peoples.Modified());
    EXPECT_FALSE(empty.Modified());
}

namespace {

// Display names that compare equal in groups: letter case, and Latin, Cyrillic and empty ones.
const char16_t* const kNamePool[] = {u"Иванов", u"ИВАНОВ", u"иванов", u"Ёлкин",         u"ёлкин",  u"Яшин",
                                     u"Anna",   u"ANNA",   u"",       u"Петров-Водкин", u"Аксёнов"};

// Picks a pool name by index modulo the pool size and stamps number into RecordIndex and Birthday.
// Records under equal names then still differ in bytes, so their order shows.
TPeopleRecord poolRecord(int name, int number) {
    TPeopleRecord rec = withName(QString::fromUtf16(kNamePool[name % std::size(kNamePool)]));
    setShortText(rec.RecordIndex, QString::number(number));
    rec.Birthday = 40000 + number;
    return rec;
}

// Records stably sorted by display name: equal names keep the order they are given in.
std::vector<TPeopleRecord> stablySorted(std::vector<TPeopleRecord> records) {
    // std::stable_sort keeps equal names in their given order, which is the order a load must
    // preserve.
    std::stable_sort(records.begin(), records.end(), [](const TPeopleRecord& a, const TPeopleRecord& b) {
        return NameCollation::less(shortText(a.nameid), shortText(b.nameid));
    });
    return records;
}

QByteArray bytesOf(const std::vector<TPeopleRecord>& records) {
    QByteArray bytes;
    for (const TPeopleRecord& rec : records)
        bytes += testing_support::bytesOf(rec);
    return bytes;
}

} // namespace

// A group of several hundred records under a few display names, in a shuffled file order: a
// load keeps equal names in file order, so saving writes the records stably sorted, and loading,
// sorting and saving that again changes no byte.
TEST_F(Peoples, EqualDisplayNamesKeepTheirFileOrderThroughLoadSortAndSave) {
    std::vector<TPeopleRecord> file;
    for (int n = 0; n < 600; ++n)
        file.push_back(poolRecord(n * 37 % 600, n));
    folder.write(QStringLiteral("Группа.pdb"), bytesOf(file));
    const QByteArray expected = bytesOf(stablySorted(file));

    TPeoples peoples;
    ASSERT_TRUE(peoples.LoadFromFile(QStringLiteral("Группа")));
    ASSERT_TRUE(peoples.SaveToFile(QStringLiteral("Копия")));
    EXPECT_EQ(folder.read(QStringLiteral("Копия.pdb")), expected);

    ASSERT_TRUE(peoples.LoadFromFile(QStringLiteral("Копия")));
    // Sort on an already sorted list must be stable, so the second save gives the same bytes.
    peoples.Sort();
    ASSERT_TRUE(peoples.SaveToFile(QStringLiteral("Копия")));
    EXPECT_EQ(folder.read(QStringLiteral("Копия.pdb")), expected);
    QStringList names;
    for (const TPeopleRecord& rec : stablySorted(file))
        names << shortText(rec.nameid);
    EXPECT_EQ(peoples.List(), names);
}

// A save writes the file from the records a block at a time: a group of 40 MB takes no second
// copy of itself in memory on its way to the disk, and its file is its records in list order.
TEST_F(Peoples, ASaveTakesNoMemoryTheSizeOfTheGroup) {
    constexpr int count = 10000;
    TPeoples peoples;
    for (int n = 0; n < count; ++n)
        peoples.Add(withName(QStringLiteral("Запись %1").arg(n * 7919 % count)));
    QByteArray expected;
    expected.reserve(qsizetype(count) * qsizetype(kRecordSize));
    for (int i = 0; i < count; ++i)
        expected += bytesOf(*peoples.RecordAt(i));

    FileResult saved;
    const qint64 growth =
        testing_support::peakMemoryGrowth([&] { saved = peoples.SaveToFile(QStringLiteral("Группа")); });
    ASSERT_TRUE(saved) << saved.message.toStdString();
    // A negative growth means the peak could not be measured, as the message says.
    ASSERT_GE(growth, 0) << "the kernel does not tell the peak";
    // 16 MB is well under the group's size, so holding a full copy of the file in memory would
    // exceed it.
    EXPECT_LE(growth, 16 * 1024 * 1024);
    EXPECT_EQ(folder.read(QStringLiteral("Группа.pdb")), expected);
}

// The list against a plain model of it through a long run of changes: positions, keys and bytes
// agree after every step, whatever unused places deletes leave and however the records grow.
TEST_F(Peoples, ChangesInAnyOrderKeepPositionsKeysAndBytesTogether) {
    struct Entry {
        QString key;
        TPeopleRecord rec;
    };
    // Mirrors the list: upper_bound and stable_sort place a record after those with an equal key.
    const auto keyLess = [](const Entry& a, const Entry& b) { return NameCollation::less(a.key, b.key); };
    std::vector<Entry> model;
    TPeoples peoples;
    // The fixed seed makes the 700 steps the same on every run.
    std::mt19937 random(20261217);
    for (int step = 0; step < 700; ++step) {
        const auto pick = [&](std::size_t count) { return static_cast<int>(random() % count); };
        // Of the 12 choices, 6 add, 2 delete, 2 put, 1 saves and reloads, and 1 sorts. When the
        // list is empty, the delete and put choices fall through to a sort.
        const int op = pick(12);
        if (op < 6) {
            const TPeopleRecord rec = poolRecord(pick(std::size(kNamePool)), step);
            peoples.Add(rec);
            const Entry entry{shortText(rec.nameid), rec};
            // Add files a record after any records whose keys compare equal to it.
            model.insert(std::upper_bound(model.begin(), model.end(), entry, keyLess), entry);
        } else if (op < 8 && !model.empty()) {
            const int i = pick(model.size());
            ASSERT_TRUE(peoples.Delete(i));
            model.erase(model.begin() + i);
        } else if (op < 10 && !model.empty()) {
            const int i = pick(model.size());
            const TPeopleRecord rec = poolRecord(pick(std::size(kNamePool)), -step);
            ASSERT_TRUE(peoples.Put(i, rec));
            // Put changes the bytes but not the key, so the model keeps the old key.
            model[static_cast<std::size_t>(i)].rec = rec;
        } else if (op == 10) {
            ASSERT_TRUE(peoples.SaveToFile(QStringLiteral("Модель")));
            ASSERT_TRUE(peoples.LoadFromFile(QStringLiteral("Модель")));
            // Only a reload files records under their own names, so the keys are recomputed from
            // the records before a stable sort.
            for (Entry& entry : model)
                entry.key = shortText(entry.rec.nameid);
            std::stable_sort(model.begin(), model.end(), keyLess);
        } else {
            peoples.Sort();
            // Sort orders by the stored keys, not by the records' current names.
            std::stable_sort(model.begin(), model.end(), keyLess);
        }
        ASSERT_EQ(peoples.Count(), static_cast<int>(model.size())) << step;
        for (int i = 0; i < peoples.Count(); ++i) {
            const Entry& entry = model[static_cast<std::size_t>(i)];
            ASSERT_EQ(peoples.List()[i], entry.key) << step << " " << i;
            ASSERT_EQ(bytesOf(*peoples.RecordAt(i)), bytesOf(entry.rec)) << step << " " << i;
        }
    }
}
