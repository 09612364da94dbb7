#include "records/MiscFunctions.h"
#include "records/FileFaults.h"
#include "records/FileRead.h"
#include "records/VersionInfo.h"
#include "tests/common/WriterlessFifo.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace records;

namespace {

TEST(DigitsOnly, KeepsTheDigitsInOrder) {
    EXPECT_EQ(DigitsOnly(QStringLiteral("+7 (495) 123-45-67")), QStringLiteral("74951234567"));
    // Only ASCII 0-9 survive here: the Arabic-Indic three and the superscript two are dropped,
    // like the letters are.
    EXPECT_EQ(DigitsOnly(QStringLiteral("доб. 12, ٣ ²")),
              QStringLiteral("12")); // other digit kinds are not ours
    EXPECT_EQ(DigitsOnly(QString()), QString());
}

// A minimal ELF file laid out as header | section data | section names | section headers
// (null, the named section, the names), so that each field can be damaged at a known place.
struct ElfImage {
    // put writes through operator[], so every offset it is given must lie within the size makeElf
    // gives this array.
    QByteArray bytes;
    bool is64 = true;
    bool bigEndian = false;
    qsizetype tableOffset = 0;
    qsizetype entrySize = 0;

    // Writes the low width bytes of value at the offset, least significant first unless bigEndian.
    // For example, put(at, 0x0102, 2) writes 02 01, or 01 02 in big-endian order.
    void put(qsizetype at, quint64 value, int width) {
        for (int i = 0; i < width; ++i)
            bytes[at + i] = static_cast<char>(value >> (8 * (bigEndian ? width - 1 - i : i)));
    }
    int addressBytes() const { return is64 ? 8 : 4; }
    // Fields of the section header at index.
    qsizetype entry(int index) const { return tableOffset + index * entrySize; }
    // The section-header and file-header offsets follow the ELF layout for each class, which is
    // why each helper chooses between two constants.
    qsizetype offsetField(int index) const { return entry(index) + (is64 ? 0x18 : 0x10); }
    qsizetype sizeField(int index) const { return entry(index) + (is64 ? 0x20 : 0x14); }
    qsizetype linkField(int index) const { return entry(index) + (is64 ? 0x28 : 0x18); }
    // Fields of the file header.
    qsizetype shoffField() const { return is64 ? 0x28 : 0x20; }
    qsizetype shentsizeField() const { return is64 ? 0x3A : 0x2E; }
    qsizetype shnumField() const { return is64 ? 0x3C : 0x30; }
    qsizetype shstrndxField() const { return is64 ? 0x3E : 0x32; }
};

ElfImage makeElf(const QByteArray& payload, bool is64 = true, bool bigEndian = false,
                 const QByteArray& sectionName = kVersionSectionName) {
    ElfImage elf;
    elf.is64 = is64;
    elf.bigEndian = bigEndian;
    // These are the ELF header and section-header sizes for each class: 64 and 64 bytes for
    // 64-bit, and 52 and 40 bytes for 32-bit.
    const qsizetype headerSize = is64 ? 64 : 52;
    elf.entrySize = is64 ? 64 : 40;
    // The table starts with an empty name, so the version section's name sits at offset 1 and
    // .shstrtab's name sits at sectionName.size() + 2.
    const QByteArray names = '\0' + sectionName + '\0' + QByteArray(".shstrtab") + '\0';
    const qsizetype payloadAt = headerSize;
    const qsizetype namesAt = payloadAt + payload.size();
    // Rounds the table's start up to a multiple of 8; for example, names ending at 93 put the
    // table at (93 + 7) & ~7 = 96.
    elf.tableOffset = (namesAt + names.size() + 7) & ~7;
    // There is room for three entries: the null entry 0, the version section and the names table;
    // the zero fill keeps entry 0 empty.
    elf.bytes = QByteArray(elf.tableOffset + 3 * elf.entrySize, '\0');
    // The magic is followed by the class (2 for 64-bit, 1 for 32-bit), the byte order (2 for big,
    // 1 for little) and version 1.
    elf.bytes.replace(0, 7, QByteArray("\177ELF") + char(is64 ? 2 : 1) + char(bigEndian ? 2 : 1) + char(1));
    elf.bytes.replace(payloadAt, payload.size(), payload);
    elf.bytes.replace(namesAt, names.size(), names);
    elf.put(elf.shoffField(), quint64(elf.tableOffset), elf.addressBytes());
    elf.put(elf.shentsizeField(), quint64(elf.entrySize), 2);
    elf.put(elf.shnumField(), 3, 2);
    elf.put(elf.shstrndxField(), 2, 2);
    const struct {
        quint32 name, type;
        qsizetype offset, size;
    } sections[] = {{1, 1, payloadAt, payload.size()},
                    {quint32(sectionName.size() + 2), 3, namesAt, names.size()}};
    for (int i = 1; i <= 2; ++i) {
        const auto& s = sections[i - 1];
        elf.put(elf.entry(i), s.name, 4);
        elf.put(elf.entry(i) + 4, s.type, 4);
        elf.put(elf.offsetField(i), quint64(s.offset), elf.addressBytes());
        elf.put(elf.sizeField(i), quint64(s.size), elf.addressBytes());
    }
    return elf;
}

// Builds one string table keyed by language and code page; the defaults give the key 041904E3 that
// is queried later in the tests.
QByteArray versionBytes(const QString& fileVersion, quint16 language = 0x0419, quint16 codePage = 0x04E3) {
    VersionInfoContent content;
    content.language = language;
    content.codePage = codePage;
    content.strings = {{QStringLiteral("CompanyName"), QStringLiteral("Tovren")},
                       {QStringLiteral("FileVersion"), fileVersion}};
    return VersionInfo::build(content);
}

class FileVersionOfTest : public ::testing::Test {
protected:
    QString write(const QByteArray& bytes) {
        // Each call uses a new name, so earlier files in the same test stay intact. The QFile
        // closes at scope end, so the bytes are written before the path is used.
        const QString path = dir_.filePath(QStringLiteral("file%1.so").arg(++count_));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir dir_;
    int count_ = 0;
};

TEST_F(FileVersionOfTest, RealBuiltBinaries) {
    // This test program: the default translation, Russian in Windows-1251.
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    EXPECT_EQ(FileVersionOf(self), QStringLiteral("1.0.0.15"));
    const VersionInfo own = VersionInfo::fromFile(self);
    const auto description = own.query(QStringLiteral("\\StringFileInfo\\041904e3\\FileDescription"));
    ASSERT_TRUE(description);
    EXPECT_EQ(description->text(), QStringLiteral("Тесты записей"));

    // A library whose first translation is the neutral language with code page 1200.
    const VersionInfo fixture = VersionInfo::fromFile(QStringLiteral(VERSION_FIXTURE_PATH));
    const auto translation = fixture.query(QStringLiteral("\\VarFileInfo\\Translation"));
    ASSERT_TRUE(translation);
    EXPECT_EQ(translation->data, QByteArray("\x00\x04\xB0\x04", 4));
    EXPECT_TRUE(fixture.query(QStringLiteral("\\StringFileInfo\\040004B0\\FileVersion")));
    EXPECT_EQ(FileVersionOf(QStringLiteral(VERSION_FIXTURE_PATH)), QStringLiteral("2.3.4.5"));
    // Its fixed part: signature, version 2.3.4.5, and the library file type.
    const auto fixed = fixture.query(QStringLiteral("\\"));
    ASSERT_TRUE(fixed);
    ASSERT_EQ(fixed->data.size(), 52);
    EXPECT_EQ(fixed->data.mid(0, 4), QByteArray("\xBD\x04\xEF\xFE"));
    EXPECT_EQ(fixed->data.mid(8, 8), QByteArray("\x03\x00\x02\x00\x05\x00\x04\x00", 8));
    EXPECT_EQ(fixed->data.at(36), 2);
}

TEST_F(FileVersionOfTest, NothingToReadGivesZeros) {
    const QString none = QStringLiteral("0.0.0.0");
    // A missing file, a folder, non-ELF text and an empty file all give zeros. So does an ELF
    // whose section has another name, and one whose section holds no version structure.
    EXPECT_EQ(FileVersionOf(dir_.filePath(QStringLiteral("missing.so"))), none);
    EXPECT_EQ(FileVersionOf(dir_.path()), none);
    EXPECT_EQ(FileVersionOf(write("plain text, not a binary")), none);
    EXPECT_EQ(FileVersionOf(write(QByteArray())), none);
    EXPECT_EQ(FileVersionOf(write(makeElf(versionBytes("1.0"), true, false, ".rodata").bytes)), none);
    EXPECT_EQ(FileVersionOf(write(makeElf("not a version structure").bytes)), none);

    // What is no regular file is never waited on: a FIFO, and a file that became one after it
    // was looked at (its open refused as no regular file).
    const QString fifo = dir_.filePath(QStringLiteral("fifo.so"));
    ASSERT_TRUE(testing_support::makeFifo(fifo));
    testing_support::expectPromptRefusal(fifo, [&] { EXPECT_EQ(FileVersionOf(fifo), none); });
    const QString versioned = write(makeElf(versionBytes(QStringLiteral("1.0"))).bytes);
    // The injected fault makes opening this one file name fail as not a regular file, even though
    // the file holds a valid version. faults::clear then keeps the fault from reaching later
    // tests.
    faults::failOn(faults::Op::Open, detail::NotRegularFile, QFileInfo(versioned).fileName());
    EXPECT_EQ(FileVersionOf(versioned), none);
    faults::clear();
}

TEST_F(FileVersionOfTest, ShortValuesAndEveryElfKind) {
    // An empty FileVersion string gives zeros, while a short one such as 7 comes back as stored,
    // not padded to four parts.
    EXPECT_EQ(FileVersionOf(write(makeElf(versionBytes(QString())).bytes)), QStringLiteral("0.0.0.0"));
    EXPECT_EQ(FileVersionOf(write(makeElf(versionBytes(QStringLiteral("7"))).bytes)), QStringLiteral("7"));
    for (const bool is64 : {false, true})
        for (const bool bigEndian : {false, true})
            EXPECT_EQ(
                FileVersionOf(write(makeElf(versionBytes(QStringLiteral("1.2")), is64, bigEndian).bytes)),
                QStringLiteral("1.2"))
                << is64 << bigEndian;
}

TEST_F(FileVersionOfTest, FirstTranslationChoosesTheTable) {
    // The translation's key picks the string table; a table under another key is not read.
    QByteArray bytes = versionBytes(QStringLiteral("3.1"), 0x0409, 0x04B0);
    EXPECT_TRUE(VersionInfo(bytes).query(QStringLiteral("\\StringFileInfo\\040904B0\\FileVersion")));
    EXPECT_EQ(FileVersionOf(write(makeElf(bytes).bytes)), QStringLiteral("3.1"));
    // Finds the first occurrence of the bytes 09 04 B0 04. Raising 0x09 to 0x19 there makes
    // language 0x0409 read as 0x0419, so the key the translation names no longer matches the
    // table's key.
    const qsizetype at = bytes.indexOf(QByteArray("\x09\x04\xB0\x04", 4));
    ASSERT_GT(at, 0);
    bytes[at] = 0x19; // the table now answers to 041904B0 only
    EXPECT_EQ(FileVersionOf(write(makeElf(bytes).bytes)), QStringLiteral("0.0.0.0"));
}

// Damaged files read as files without version information, never past their end.
TEST_F(FileVersionOfTest, DamagedElfFiles) {
    const QByteArray payload = versionBytes(QStringLiteral("7.7.7.7"));
    const ElfImage intact = makeElf(payload);
    struct Case {
        const char* what;
        std::function<void(ElfImage&)> damage;
        const char* expected;
    };
    // This is sixteen below the largest 64-bit value, so adding any small offset or size wraps
    // past zero; for example, huge + 16 is 0.
    const quint64 huge = ~quint64(0) - 15;
    const Case cases[] = {
        {"intact", [](ElfImage&) {}, "7.7.7.7"},
        {"count kept in section 0",
         [](ElfImage& e) {
             // With the header's count at 0, ELF keeps the real count in section 0's size field; a
             // count of 3 there must still find the version.
             e.put(e.shnumField(), 0, 2);
             e.put(e.sizeField(0), 3, 8);
         },
         "7.7.7.7"},
        {"names index kept in section 0",
         [](ElfImage& e) {
             // A names index of 0xFFFF means the real index is held in section 0's link field,
             // here set to 2.
             e.put(e.shstrndxField(), 0xFFFF, 2);
             e.put(e.linkField(0), 2, 4);
         },
         "7.7.7.7"},
        {"bad magic", [](ElfImage& e) { e.bytes[1] = 'X'; }, nullptr},
        {"unknown class", [](ElfImage& e) { e.bytes[4] = 3; }, nullptr},
        {"table beyond the end", [&](ElfImage& e) { e.put(e.shoffField(), e.bytes.size(), 8); }, nullptr},
        {"table offset overflows", [&](ElfImage& e) { e.put(e.shoffField(), huge, 8); }, nullptr},
        {"no table", [](ElfImage& e) { e.put(e.shoffField(), 0, 8); }, nullptr},
        {"too many sections", [](ElfImage& e) { e.put(e.shnumField(), 0xFFFE, 2); }, nullptr},
        {"entries too small", [](ElfImage& e) { e.put(e.shentsizeField(), 8, 2); }, nullptr},
        {"names index out of range", [](ElfImage& e) { e.put(e.shstrndxField(), 3, 2); }, nullptr},
        {"extended count too large",
         [](ElfImage& e) {
             // A huge count in section 0's size field cannot fit in the file and must be refused
             // rather than read.
             e.put(e.shnumField(), 0, 2);
             e.put(e.sizeField(0), huge, 8);
         },
         nullptr},
        {"name beyond the names", [](ElfImage& e) { e.put(e.entry(1), 0x7FFFFFFF, 4); }, nullptr},
        {"names cut inside the name", [](ElfImage& e) { e.put(e.sizeField(2), 5, 8); }, nullptr},
        {"section beyond the end", [&](ElfImage& e) { e.put(e.offsetField(1), e.bytes.size() - 8, 8); },
         nullptr},
        {"section offset overflows", [&](ElfImage& e) { e.put(e.offsetField(1), huge, 8); }, nullptr},
        {"section size overflows", [&](ElfImage& e) { e.put(e.sizeField(1), huge, 8); }, nullptr},
        {"section holds no bytes", [](ElfImage& e) { e.put(e.entry(1) + 4, 8, 4); }, nullptr},
        {"structure cut short", [&](ElfImage& e) { e.put(e.sizeField(1), payload.size() / 2, 8); }, nullptr},
        {"structure longer than its section", [](ElfImage& e) { e.put(64, 0xFFF0, 2); }, nullptr},
    };
    for (const Case& c : cases) {
        ElfImage elf = intact;
        c.damage(elf);
        EXPECT_EQ(FileVersionOf(write(elf.bytes)), QString::fromLatin1(c.expected ? c.expected : "0.0.0.0"))
            << c.what;
    }
    // The real library cut at a spread of places, the section table among them.
    QFile real(QStringLiteral(VERSION_FIXTURE_PATH));
    ASSERT_TRUE(real.open(QIODevice::ReadOnly));
    const QByteArray whole = real.readAll();
    for (const qsizetype size :
         {qsizetype(3), qsizetype(40), qsizetype(63), whole.size() / 2, whole.size() - 1})
        EXPECT_EQ(FileVersionOf(write(whole.left(size))), QStringLiteral("0.0.0.0")) << size;
}

TEST(VersionInfo, EveryCutOfTheStructureIsSafe) {
    const QByteArray bytes = versionBytes(QStringLiteral("1.0.0.15"));
    const QString path = QStringLiteral("\\StringFileInfo\\041904E3\\FileVersion");
    ASSERT_EQ(VersionInfo(bytes).query(path)->text(), QStringLiteral("1.0.0.15"));
    // The outer length is made to agree with each cut, so the inner blocks meet the end.
    for (qsizetype size = 2; size < bytes.size(); ++size) {
        QByteArray cut = bytes.left(size);
        cut[0] = static_cast<char>(size & 0xFF);
        cut[1] = static_cast<char>(size >> 8);
        const auto value = VersionInfo(cut).query(path);
        EXPECT_TRUE(!value || value->text() == QStringLiteral("1.0.0.15")) << size;
    }

    // A value that claims more characters than its block holds is not read into the next block.
    const QByteArray key = QByteArray::fromRawData(reinterpret_cast<const char*>(u"FileVersion"), 22);
    const qsizetype block = bytes.indexOf(key) - 6;
    ASSERT_GT(block, 0);
    QByteArray damaged = bytes;
    damaged[block + 2] = 60;
    EXPECT_FALSE(VersionInfo(damaged).query(path));
}

} // namespace
