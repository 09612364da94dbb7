// The text of a profile ("ini") file in Windows-1251, located line by line and changed in place.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace records {

// Finds sections and keys in the bytes of an ini-style file and changes single lines, keeping
// every other byte (line endings included). Names compare without regard to letter case; blanks
// around names and values do not count. Lines added here end in CR LF.
class IniText {
public:
    explicit IniText(QByteArray bytes = {});

    // A file's text before changing it: empty when the file does not exist, nothing when it is
    // there but cannot be read (so that it is never replaced by a text without its lines).
    static std::optional<IniText> loadForChange(const QString& path, QString* reason);

    const QByteArray& bytes() const { return bytes_; }

    // The name under which a section written as "[name]" is found again: a name with a line
    // break, a "]" or blanks at either end would not come back as it was written.
    static QString sectionNameAsRead(const QString& name);

    // The first line "key=value" of that name inside a section of that name (every section of
    // that name counts, in file order). Without a section: anywhere in the file.
    std::optional<qsizetype> findKey(const QString& section, const QString& key) const;
    std::optional<qsizetype> findKeyAnywhere(const QString& key) const;

    // The value of a key line, blanks around it removed.
    QByteArray value(qsizetype line) const;

    // Rewrites a key line as its key (as spelled there), '=' and the value; its line ending stays.
    void setValue(qsizetype line, const QByteArray& value);

    // Sets the key: in place where it stands, else at the end of the first section of that name,
    // else in a new section at the end of the text.
    void setKey(const QString& section, const QString& key, const QByteArray& value);

    // Adds a line at the end of the text.
    void appendLine(const QByteArray& line);

private:
    enum class Kind { Other, Section, Key };
    struct Line {
        qsizetype start = 0;
        qsizetype end = 0;  // end of the text, before the line ending
        qsizetype next = 0; // start of the next line
        Kind kind = Kind::Other;
        QString name;             // section or key name, trimmed
        qsizetype nameEnd = 0;    // end of the key name as spelled
        qsizetype valueStart = 0; // value, trimmed
        qsizetype valueEnd = 0;
        bool blank = true;
    };

    void parse();
    std::optional<qsizetype> findKeyIn(const QString* section, const QString& key) const;
    void insertAt(qsizetype position, const QByteArray& bytes);

    QByteArray bytes_;
    QList<Line> lines_;
};

} // namespace records
