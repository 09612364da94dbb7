// A settings file in the Windows profile ("ini") format, read and written one key at a time.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace records {

// One key to set, its value already in the file's form (see IniFile::encode*).
struct IniChange {
    QString section;
    QString key;
    QByteArray value;
};

// Holds nothing but the path: every read opens the file, every write reads it again right before
// changing the one line, so a key that another program wrote in between is kept.
//
// Reading never fails: a missing file, section or key gives the default. Section and key names
// compare without regard to letter case; the first line of a name counts. Values are read back
// with at most kMaxValueLength characters.
//
// A write changes only its own line (or adds it at the end of its section, or a new section at
// the end of the file, or creates the file) and replaces the file atomically. A write that cannot
// be carried out leaves the file as it was, returns false and gives "Unable to write to <path>".
class IniFile {
public:
    static constexpr qsizetype kMaxValueLength = 2047;

    explicit IniFile(QString path);

    const QString& path() const { return path_; }

    QString readString(const QString& section, const QString& key, const QString& defaultValue) const;
    // Signed decimal, or hexadecimal after "0x"/"0X"; anything else gives the default.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    // Any integer other than 0 is true.
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;
    // Two hexadecimal digits per byte; reading stops at the first pair that is not one.
    QByteArray readBinary(const QString& section, const QString& key) const;

    bool writeString(const QString& section, const QString& key, const QString& value,
                     QString* error = nullptr) const;
    bool writeInteger(const QString& section, const QString& key, int value, QString* error = nullptr) const;
    bool writeBool(const QString& section, const QString& key, bool value, QString* error = nullptr) const;
    bool writeBinary(const QString& section, const QString& key, const QByteArray& value,
                     QString* error = nullptr) const;

    // Several keys in one change of the file: one fresh read, the keys set in their order each as
    // its single write would set it, one atomic replacement. A failure changes no key; reason,
    // when given, receives the system's words for it.
    bool writeChanges(const QList<IniChange>& changes, QString* error = nullptr,
                      QString* reason = nullptr) const;

    // Values in the form the single writes give them.
    static QByteArray encodeString(const QString& value);
    static QByteArray encodeInteger(int value);
    static QByteArray encodeBool(bool value);

private:
    QByteArray readValue(const QString& section, const QString& key, bool* found) const;

    QString path_;
};

} // namespace records
