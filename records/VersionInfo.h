// Version information of our binaries: the structure of a Windows version resource (fixed
// info, string tables keyed by translation, the "Translation" table), written into the ELF
// section ".velmora_version" at build time and read back from the file without loading it.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace records {

// The ELF section that holds a binary's version information.
inline constexpr char kVersionSectionName[] = ".velmora_version";

// The eight upper-case hexadecimal digits naming a translation's string table, e.g. "041904E3".
QString translationKey(quint16 language, quint16 codePage);

// What a binary says about itself.
struct VersionInfoContent {
    quint16 language = 0x0419; // Russian
    quint16 codePage = 0x04E3; // Windows-1251
    bool library = false;      // a shared library or plug-in rather than a program
    // Name and text in their order, e.g. {"FileVersion", "1.0.0.15"}. A "FileVersion" of up to
    // four dot-separated numbers also fills the fixed part's file and product versions.
    QList<std::pair<QString, QString>> strings;
};

// One value found by VersionInfo::query.
struct VersionValue {
    bool isText = false;
    // Bytes for binary values; characters counting the terminating zero for texts.
    int length = 0;
    QByteArray data;
    // The value read as UTF-16 text up to its terminating zero.
    QString text() const;
};

class VersionInfo {
public:
    VersionInfo() = default;
    explicit VersionInfo(QByteArray bytes) : bytes_(std::move(bytes)) {}

    // The structure's bytes; empty when it would not fit its 16-bit lengths.
    static QByteArray build(const VersionInfoContent& content);

    // The version information in fileName's ELF section; empty when the file is missing, is not
    // an ELF file, is damaged or carries no such section.
    static VersionInfo fromFile(const QString& fileName);

    // True when there is no readable structure.
    bool isEmpty() const;
    const QByteArray& bytes() const { return bytes_; }

    // The value at a path of block names, as "\" (the fixed part), "\VarFileInfo\Translation"
    // or "\StringFileInfo\041904E3\FileVersion"; names compare without regard to case.
    // Nothing when a block is missing or damaged.
    std::optional<VersionValue> query(const QString& path) const;

private:
    QByteArray bytes_;
};

} // namespace records
