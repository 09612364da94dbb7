// Building, querying and reading from ELF files the version-information structure.
#include "records/VersionInfo.h"

#include "records/FileRead.h"

#include <QFile>

#include <vector>

namespace records {

namespace {

// ---- the structure: nested blocks of {length, value length, type, key, value, children},
// each starting on a 32-bit boundary, all numbers little-endian, keys and texts UTF-16.

constexpr quint32 kFixedSignature = 0xFEEF04BD;
constexpr quint32 kFixedStructVersion = 0x00010000;
constexpr quint32 kFixedFlagsMask = 0x3F;
constexpr quint32 kFileTypeProgram = 1;
constexpr quint32 kFileTypeLibrary = 2;
constexpr quint16 kBinary = 0;
constexpr quint16 kText = 1;
// Length, value length and type come first, two bytes each, before the key.
constexpr qsizetype kBlockHeader = 6;
// Block lengths are 16-bit, so no block, the root included, may be longer than this.
constexpr qsizetype kMaxStructure = 0xFFFF;

// Rounds up to a multiple of 4: 30 gives 32, and 32 stays 32.
qsizetype aligned4(qsizetype at) {
    return (at + 3) & ~qsizetype(3);
}

void appendWord(QByteArray& out, quint16 value) {
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>(value >> 8));
}

void appendDword(QByteArray& out, quint32 value) {
    appendWord(out, static_cast<quint16>(value & 0xFFFF));
    appendWord(out, static_cast<quint16>(value >> 16));
}

// Writes UTF-16 code units little-endian, then a zero unit. A character outside the basic plane
// takes two units.
void appendText(QByteArray& out, const QString& text) {
    for (const QChar c : text)
        appendWord(out, c.unicode());
    appendWord(out, 0);
}

void padTo4(QByteArray& out) {
    while (out.size() % 4 != 0)
        out.append('\0');
}

// A block to be written. For text blocks valueLength counts characters, including the terminating
// zero; for binary blocks it counts bytes. The children follow the value.
struct Block {
    QString key;
    quint16 type = kText;
    quint16 valueLength = 0;
    QByteArray value;
    std::vector<Block> children;
};

Block textBlock(const QString& key, const QString& text) {
    Block block{key, kText, 0, {}, {}};
    appendText(block.value, text);
    block.valueLength = static_cast<quint16>(text.size() + 1);
    return block;
}

// False when the block outgrows its 16-bit length.
bool writeBlock(QByteArray& out, const Block& block) {
    // Each block begins on a 4-byte boundary. The padding therefore falls before a block and is
    // not counted in the preceding sibling's length.
    padTo4(out);
    const qsizetype start = out.size();
    // The length is not known until the children are written, so this placeholder is patched at
    // the end.
    appendWord(out, 0);
    appendWord(out, block.valueLength);
    appendWord(out, block.type);
    appendText(out, block.key);
    padTo4(out);
    out.append(block.value);
    for (const Block& child : block.children)
        if (!writeBlock(out, child))
            return false;
    const qsizetype length = out.size() - start;
    if (length > kMaxStructure)
        return false;
    out[start] = static_cast<char>(length & 0xFF);
    out[start + 1] = static_cast<char>(length >> 8);
    return true;
}

// "1.0.0.15" as the fixed part's two 32-bit halves; what does not read as a number stays 0.
std::pair<quint32, quint32> versionNumbers(const QString& text) {
    // Missing or non-numeric fields stay 0, and toUShort also gives 0 for values above 65535.
    quint16 parts[4] = {0, 0, 0, 0};
    const QStringList fields = text.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < fields.size() && i < 4; ++i)
        parts[i] = fields[i].trimmed().toUShort();
    return {quint32(parts[0]) << 16 | parts[1], quint32(parts[2]) << 16 | parts[3]};
}

QByteArray fixedPart(const VersionInfoContent& content) {
    QString fileVersion;
    // When several FileVersion entries exist, the last one wins. Without one, the versions are all
    // zero.
    for (const auto& [name, text] : content.strings)
        if (name == QLatin1String("FileVersion"))
            fileVersion = text;
    const auto [high, low] = versionNumbers(fileVersion);
    QByteArray out;
    // Writes thirteen 32-bit values, 52 bytes in all: the signature and structure version, then
    // the file version, then the same numbers again as product version. After those come the flags
    // mask, the file type, and zeros in the remaining fields.
    for (const quint32 value :
         {kFixedSignature, kFixedStructVersion, high, low, high, low, kFixedFlagsMask, quint32(0), quint32(0),
          content.library ? kFileTypeLibrary : kFileTypeProgram, quint32(0), quint32(0), quint32(0)})
        appendDword(out, value);
    return out;
}

// A block as found in the bytes, every offset checked to lie inside its parent.
struct FoundBlock {
    // One past the block's last byte, as given by the block's own length.
    qsizetype end = 0;
    quint16 type = kBinary;
    quint16 valueLength = 0;
    QString key;
    qsizetype valueStart = 0;
    // The value's size in bytes, which is twice the value length for text blocks.
    qsizetype valueBytes = 0;
    // The first possible child, on the 4-byte boundary after the value. It may lie past end when
    // there are no children.
    qsizetype childrenStart = 0;
};

class StructureReader {
public:
    explicit StructureReader(const QByteArray& bytes) : bytes_(bytes) {}

    std::optional<FoundBlock> blockAt(qsizetype at, qsizetype limit) const {
        // limit is the end of the parent, or of the bytes, and the whole header must fit before
        // it.
        if (at < 0 || limit > bytes_.size() || at + kBlockHeader > limit)
            return std::nullopt;
        FoundBlock block;
        const qsizetype length = word(at);
        // A length below the header size is refused. This also keeps child() advancing by at least
        // six bytes per sibling.
        if (length < kBlockHeader || at + length > limit)
            return std::nullopt;
        block.end = at + length;
        block.valueLength = word(at + 2);
        block.type = word(at + 4);
        qsizetype p = at + kBlockHeader;
        // The key is read up to its zero unit, which must lie inside the block.
        for (;;) {
            if (p + 2 > block.end)
                return std::nullopt;
            const quint16 c = word(p);
            p += 2;
            if (c == 0)
                break;
            block.key += QChar(c);
        }
        block.valueStart = aligned4(p);
        block.valueBytes = block.type == kText ? 2 * qsizetype(block.valueLength) : block.valueLength;
        // The value must end inside the block.
        if (block.valueStart + block.valueBytes > block.end)
            return std::nullopt;
        block.childrenStart = aligned4(block.valueStart + block.valueBytes);
        return block;
    }

    std::optional<FoundBlock> child(const FoundBlock& parent, const QString& key) const {
        // Siblings are visited in order. The first damaged one ends the search, even if a matching
        // sibling follows it.
        for (qsizetype at = parent.childrenStart; at < parent.end;) {
            const auto found = blockAt(at, parent.end);
            if (!found)
                return std::nullopt;
            // Names match without regard to case.
            if (found->key.compare(key, Qt::CaseInsensitive) == 0)
                return found;
            at = aligned4(found->end);
        }
        return std::nullopt;
    }

private:
    // Reads a little-endian 16-bit number. The callers have checked that both bytes lie inside.
    quint16 word(qsizetype at) const {
        return static_cast<quint16>(static_cast<quint8>(bytes_[at]) | static_cast<quint8>(bytes_[at + 1])
                                                                          << 8);
    }

    const QByteArray& bytes_;
};

// ---- ELF: the header names the table of section headers; one of them holds the section names.

struct ElfLayout {
    qsizetype headerSize;
    qsizetype sectionTableOffset; // e_shoff
    qsizetype sectionEntrySize;   // e_shentsize
    qsizetype sectionCount;       // e_shnum
    qsizetype namesIndex;         // e_shstrndx
    qsizetype entrySize;          // the least section header size
    qsizetype entryOffset;        // sh_offset
    qsizetype entrySizeField;     // sh_size
    qsizetype entryLink;          // sh_link
    int addressBytes;
};

// The field offsets of the 32-bit and 64-bit ELF headers, in the order of ElfLayout. Addresses and
// offsets are 4 or 8 bytes wide.
constexpr ElfLayout kElf32{52, 0x20, 0x2E, 0x30, 0x32, 40, 0x10, 0x14, 0x18, 4};
constexpr ElfLayout kElf64{64, 0x28, 0x3A, 0x3C, 0x3E, 64, 0x18, 0x20, 0x28, 8};
constexpr char kElfMagic[] = "\177ELF";
constexpr quint32 kSectionNoBits = 8;
constexpr quint64 kExtendedIndex = 0xFFFF;
// The section-name table is read only up to 1 MiB.
constexpr qint64 kMaxSectionNames = 1 << 20;

class ElfFile {
public:
    explicit ElfFile(const QString& fileName) : fileName_(fileName) {}

    QByteArray section(const QByteArray& name, qint64 maxSize) {
        // The file stays open in file_ for the reads that follow.
        if (openRegularFile(file_, fileName_).outcome != ReadOutcome::Read)
            return {};
        size_ = file_.size();
        const QByteArray ident = readAt(0, 16);
        // The first 16 bytes must all be present and must start with the four magic bytes.
        if (ident.size() != 16 || !ident.startsWith(kElfMagic))
            return {};
        // Byte 4 is the class, where 1 is 32-bit and 2 is 64-bit. Byte 5 is the byte order, where
        // 1 is little-endian and 2 is big-endian. Anything else is refused.
        const int elfClass = ident[4];
        const int byteOrder = ident[5];
        if ((elfClass != 1 && elfClass != 2) || (byteOrder != 1 && byteOrder != 2))
            return {};
        layout_ = elfClass == 1 ? &kElf32 : &kElf64;
        bigEndian_ = byteOrder == 2;
        const QByteArray header = readAt(0, layout_->headerSize);
        if (header.isEmpty())
            return {};
        const quint64 tableOffset = number(header, layout_->sectionTableOffset, layout_->addressBytes);
        const quint64 entrySize = number(header, layout_->sectionEntrySize, 2);
        quint64 count = number(header, layout_->sectionCount, 2);
        quint64 namesIndex = number(header, layout_->namesIndex, 2);
        // An offset of 0 means there is no section table. Entries smaller than the least section
        // header size would let field reads run past an entry.
        if (tableOffset == 0 || entrySize < quint64(layout_->entrySize))
            return {};
        // Files with very many sections keep the true count and names index in section 0.
        if (count == 0 || namesIndex == kExtendedIndex) {
            const QByteArray first = readAt(tableOffset, entrySize);
            if (first.isEmpty())
                return {};
            if (count == 0)
                count = number(first, layout_->entrySizeField, layout_->addressBytes);
            if (namesIndex == kExtendedIndex)
                namesIndex = number(first, layout_->entryLink, 4);
        }
        // The table cannot be larger than the file, which also keeps count * entrySize from
        // overflowing.
        if (count == 0 || count > quint64(size_) / entrySize || namesIndex >= count)
            return {};
        const QByteArray table = readAt(tableOffset, count * entrySize);
        if (table.isEmpty())
            return {};
        // Gives a view into table without copying, and it is used only while table lives.
        const auto entry = [&](quint64 index) {
            return QByteArray::fromRawData(table.constData() + index * entrySize, qsizetype(entrySize));
        };
        // The names table is the section at namesIndex, and each header's first four bytes give an
        // offset into it.
        const QByteArray names = contents(entry(namesIndex), kMaxSectionNames);
        if (names.isEmpty())
            return {};
        for (quint64 i = 0; i < count; ++i) {
            const QByteArray sectionHeader = entry(i);
            const quint64 nameAt = number(sectionHeader, 0, 4);
            // A name offset outside the table, or a name with no terminating NUL, is skipped
            // rather than refused.
            if (nameAt >= quint64(names.size()))
                continue;
            const qsizetype nameEnd = names.indexOf('\0', qsizetype(nameAt));
            if (nameEnd < 0 || names.mid(qsizetype(nameAt), nameEnd - qsizetype(nameAt)) != name)
                continue;
            // The first section with exactly that name is read. If that section is unreadable or
            // oversize, the result is empty and no further section is tried.
            return contents(sectionHeader, maxSize);
        }
        return {};
    }

private:
    // size bytes at offset, or nothing when they do not all lie in the file.
    QByteArray readAt(quint64 offset, quint64 size) {
        // Written as size > size_ - offset so that offset + size cannot overflow. A zero size is
        // refused, so an empty result always means failure.
        if (size == 0 || offset > quint64(size_) || size > quint64(size_) - offset ||
            !file_.seek(qint64(offset)))
            return {};
        QByteArray data = file_.read(qint64(size));
        // A short read counts as failure.
        return data.size() == qsizetype(size) ? data : QByteArray();
    }

    quint64 number(const QByteArray& bytes, qsizetype at, int width) const {
        quint64 value = 0;
        for (int i = 0; i < width; ++i) {
            const quint64 byte = static_cast<quint8>(bytes[at + i]);
            // Reads width bytes in the file's byte order: the bytes 01 02 give 0x0102 when
            // big-endian and 0x0201 when little-endian.
            value |= byte << (8 * (bigEndian_ ? width - 1 - i : i));
        }
        return value;
    }

    QByteArray contents(const QByteArray& sectionHeader, qint64 maxSize) {
        // The section type is at offset 4 in both classes, and a section of this type has no bytes
        // in the file.
        if (number(sectionHeader, 4, 4) == kSectionNoBits)
            return {};
        const quint64 size = number(sectionHeader, layout_->entrySizeField, layout_->addressBytes);
        // Oversize sections are refused rather than cut.
        if (size > quint64(maxSize))
            return {};
        return readAt(number(sectionHeader, layout_->entryOffset, layout_->addressBytes), size);
    }

    QString fileName_;
    QFile file_;
    qint64 size_ = 0;
    // Set by section() before any number is read.
    const ElfLayout* layout_ = &kElf64;
    bool bigEndian_ = false;
};

} // namespace

QString translationKey(quint16 language, quint16 codePage) {
    // arg writes lowercase hex, hence toUpper: 0x0419 and 0x04E3 give "041904E3".
    return QStringLiteral("%1%2")
        .arg(language, 4, 16, QLatin1Char('0'))
        .arg(codePage, 4, 16, QLatin1Char('0'))
        .toUpper();
}

QString VersionValue::text() const {
    QString text;
    // Stops at the first zero unit or at the end. An odd trailing byte is ignored.
    for (qsizetype i = 0; i + 1 < data.size(); i += 2) {
        const auto c =
            static_cast<quint16>(static_cast<quint8>(data[i]) | static_cast<quint8>(data[i + 1]) << 8);
        if (c == 0)
            break;
        text += QChar(c);
    }
    return text;
}

QByteArray VersionInfo::build(const VersionInfoContent& content) {
    // The string table is named by the translation and holds one text block per string, in their
    // order.
    Block table{translationKey(content.language, content.codePage), kText, 0, {}, {}};
    for (const auto& [name, text] : content.strings)
        table.children.push_back(textBlock(name, text));

    // Four bytes: the language, then the code page, each as a little-endian word.
    Block translation{QStringLiteral("Translation"), kBinary, 4, {}, {}};
    appendWord(translation.value, content.language);
    appendWord(translation.value, content.codePage);

    Block root{QStringLiteral("VS_VERSION_INFO"), kBinary, 0, fixedPart(content), {}};
    // This is 52, the fixed part's size in bytes.
    root.valueLength = static_cast<quint16>(root.value.size());
    root.children.push_back(Block{QStringLiteral("StringFileInfo"), kText, 0, {}, {table}});
    root.children.push_back(Block{QStringLiteral("VarFileInfo"), kText, 0, {}, {translation}});

    QByteArray out;
    // Any block longer than 0xFFFF bytes makes the whole result empty.
    if (!writeBlock(out, root))
        return {};
    return out;
}

VersionInfo VersionInfo::fromFile(const QString& fileName) {
    // Sections larger than this bound are not read, and every failure gives an empty VersionInfo.
    return VersionInfo(ElfFile(fileName).section(kVersionSectionName, kMaxStructure + 3));
}

bool VersionInfo::isEmpty() const {
    return !StructureReader(bytes_).blockAt(0, bytes_.size());
}

std::optional<VersionValue> VersionInfo::query(const QString& path) const {
    const StructureReader reader(bytes_);
    auto block = reader.blockAt(0, bytes_.size());
    // Empty names are skipped, so "\" stays at the root, and a leading or doubled backslash does
    // no harm.
    for (const QString& name : path.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
        if (!block)
            break;
        // Once a block is missing, the loop stops and the result is nothing.
        block = reader.child(*block, name);
    }
    if (!block)
        return std::nullopt;
    // The value's bytes are copied out. For text, the length counts characters, including the
    // terminating zero.
    return VersionValue{block->type == kText, block->valueLength,
                        bytes_.mid(block->valueStart, block->valueBytes)};
}

} // namespace records
