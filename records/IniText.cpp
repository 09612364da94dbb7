// Locating and changing single lines of an ini-style text without touching the rest.
#include "records/IniText.h"

#include "records/Codec1251.h"
#include "records/FileRead.h"

#include <utility>

namespace records {

namespace {

// Every line this code adds ends in CR LF, whatever endings the text already uses.
const QByteArray kNewLine = QByteArrayLiteral("\r\n");

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Narrows [from, to) to the part without blanks at either end.
void trim(const QByteArray& bytes, qsizetype& from, qsizetype& to) {
    while (from < to && isBlank(bytes[from]))
        ++from;
    while (to > from && isBlank(bytes[to - 1]))
        --to;
}

} // namespace

// Parsing here and after every edit below keeps lines_ in step with bytes_; the offsets in a Line
// are stale once bytes_ changes.
IniText::IniText(QByteArray bytes) : bytes_(std::move(bytes)) {
    parse();
}

std::optional<IniText> IniText::loadForChange(const QString& path, QString* reason) {
    FileRead file = readWholeFile(path);
    switch (file.outcome) {
    case ReadOutcome::Missing:
        return IniText();
    case ReadOutcome::Read:
        return IniText(std::move(file.bytes));
    case ReadOutcome::Unreadable:
        break;
    }
    if (reason)
        *reason = file.reason;
    return std::nullopt;
}

// Parses the name as a file line would be, so it comes back as a later read sees it: " A ]x"
// becomes "[ A ]x]" and reads as "A".
QString IniText::sectionNameAsRead(const QString& name) {
    const IniText text('[' + toCp1251(name) + ']');
    return text.lines_.value(0).kind == Kind::Section ? text.lines_.value(0).name : QString();
}

void IniText::parse() {
    lines_.clear();
    const qsizetype size = bytes_.size();
    qsizetype start = 0;
    while (start < size) {
        Line line;
        line.start = start;
        qsizetype end = start;
        while (end < size && bytes_[end] != '\n' && bytes_[end] != '\r')
            ++end;
        line.end = end;
        // CR LF, a lone LF and a lone CR each end a line.
        if (end < size && bytes_[end] == '\r')
            ++end;
        // A CR followed by LF is one ending, but LF then CR is two: "k=1", LF, CR, "k=2" parses as
        // three lines, the middle one empty.
        if (end < size && bytes_[end] == '\n')
            ++end;
        // next minus end is the length of the ending; it is zero only for a last line without one.
        line.next = end;

        qsizetype from = line.start;
        qsizetype to = line.end;
        trim(bytes_, from, to);
        line.blank = from == to;
        if (!line.blank && bytes_[from] == '[') {
            qsizetype close = bytes_.indexOf(']', from + 1);
            // indexOf may find a ']' on a later line; clamping to the line makes "[A" a section
            // named "A", and text after the ']' is ignored.
            if (close < 0 || close > to)
                close = to;
            qsizetype nameFrom = from + 1;
            trim(bytes_, nameFrom, close);
            line.kind = Kind::Section;
            line.name = fromCp1251(bytes_.constData() + nameFrom, close - nameFrom);
        } else if (!line.blank && bytes_[from] != ';') {
            // The first '=' splits the line, so "a = b=c" gives key "a" and value "b=c".
            const qsizetype equals = bytes_.indexOf('=', from);
            if (equals >= 0 && equals < to) {
                qsizetype nameTo = equals;
                trim(bytes_, from, nameTo);
                qsizetype valueFrom = equals + 1;
                qsizetype valueTo = to;
                trim(bytes_, valueFrom, valueTo);
                line.kind = Kind::Key;
                line.name = fromCp1251(bytes_.constData() + from, nameTo - from);
                line.nameEnd = nameTo;
                line.valueStart = valueFrom;
                line.valueEnd = valueTo;
            }
        }
        lines_.append(line);
        start = line.next;
    }
}

std::optional<qsizetype> IniText::findKeyIn(const QString* section, const QString& key) const {
    // Without a section every key counts; with one, keys before the first section line never
    // match, a later same-named section is searched again, and the first match wins.
    bool inSection = section == nullptr;
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (line.kind == Kind::Section && section)
            inSection = sameName(line.name, *section);
        else if (line.kind == Kind::Key && inSection && sameName(line.name, key))
            return i;
    }
    return std::nullopt;
}

std::optional<qsizetype> IniText::findKey(const QString& section, const QString& key) const {
    return findKeyIn(&section, key);
}

std::optional<qsizetype> IniText::findKeyAnywhere(const QString& key) const {
    return findKeyIn(nullptr, key);
}

QByteArray IniText::value(qsizetype line) const {
    const Line& l = lines_[line];
    return bytes_.mid(l.valueStart, l.valueEnd - l.valueStart);
}

void IniText::setValue(qsizetype line, const QByteArray& value) {
    const Line& l = lines_[line];
    // Keeps the line up to the name's end and its line ending, dropping the blanks around '=' and
    // the old value: "  Key = old  " becomes "  Key=new".
    const QByteArray text = bytes_.mid(l.start, l.nameEnd - l.start) + '=' + value;
    bytes_.replace(l.start, l.end - l.start, text);
    parse();
}

void IniText::insertAt(qsizetype position, const QByteArray& bytes) {
    bytes_.insert(position, bytes);
    parse();
}

void IniText::setKey(const QString& section, const QString& key, const QByteArray& value) {
    if (const auto line = findKey(section, key)) {
        setValue(*line, value);
        return;
    }
    const QByteArray keyLine = toCp1251(key) + '=' + value;
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind != Kind::Section || !sameName(lines_[i].name, section))
            continue;
        // After the section's last line that is not blank, so that blank lines keep
        // separating it from the next section.
        qsizetype anchor = i;
        // For "[A]", "x=1", "", "[B]" the anchor is the "x=1" line, so the new key goes before the
        // blank line; otherwise the anchor stays the section line.
        for (qsizetype j = i + 1; j < lines_.size() && lines_[j].kind != Kind::Section; ++j) {
            if (!lines_[j].blank)
                anchor = j;
        }
        const Line& last = lines_[anchor];
        if (last.next == last.end) // the text ends without a line ending
            insertAt(last.next, kNewLine + keyLine + kNewLine);
        else
            insertAt(last.next, keyLine + kNewLine);
        return;
    }
    // No section of that name: a new one goes at the end of the text.
    appendLine('[' + toCp1251(section) + ']');
    appendLine(keyLine);
}

void IniText::appendLine(const QByteArray& line) {
    // A CR LF is added first only when the text ends in the middle of a line, so the new line
    // never joins the last one.
    if (!bytes_.isEmpty() && !bytes_.endsWith('\n') && !bytes_.endsWith('\r'))
        bytes_ += kNewLine;
    bytes_ += line + kNewLine;
    parse();
}

} // namespace records
