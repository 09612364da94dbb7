// The person field list, one table for the text and the HTML format.
#include "organiser/export/RecordExport.h"

#include "outside/DateTexts.h"
#include "records/TextLines.h"

namespace organiser {

namespace {

using records::TPeopleRecord;

// Text and HTML lines both end in CR LF, whatever the platform.
const QString CrLf = QStringLiteral("\r\n");
// The sex must equal this exactly. "мужской" in small letters counts as not male, so the maiden
// name shows and the spouse keeps the label "Супруг: ".
const QString Male = QStringLiteral("Мужской");

// The table's order is the order of the output; each kind of row decides in writePerson whether
// and how its field is written.
enum class Row {
    Field,      // label and value
    MaidenName, // a field, left out when the sex is exactly "Мужской"
    Separator,
    Children,   // "Дети: " and one TAB line per child, when there are children
    Spouse,     // a field whose label follows the sex
    SpouseDate, // a field, only for the married
    Comment,
};

// label is a UTF-8 literal, turned into a QString on each write; value reads the row's field from
// the record.
struct PersonRow {
    Row row;
    const char* label;
    QString (*value)(const TPeopleRecord&);
};

template <int N> QString text(const records::ShortString<N>& s) {
    return records::shortText(s);
}

QString date(double value) {
    return outside::dateToCoolStr(true, value);
}

// The value of the separators, which writePerson does not read.
QString none(const TPeopleRecord&) {
    return QString();
}

// The labels' backslashes are characters of the file, not paths.
const PersonRow PersonRows[] = {
    {Row::Field, "Фамилия: ", [](const TPeopleRecord& r) { return text(r.Surname); }},
    {Row::Field, "Имя: ", [](const TPeopleRecord& r) { return text(r.name); }},
    {Row::Field, "Отчество: ", [](const TPeopleRecord& r) { return text(r.Patronymic); }},
    {Row::Field, "Псевдоним: ", [](const TPeopleRecord& r) { return text(r.Nick); }},
    {Row::MaidenName, "Девичья фамилия: ", [](const TPeopleRecord& r) { return text(r.Maiden_name); }},
    {Row::Field, "Связная фраза: ", [](const TPeopleRecord& r) { return text(r.Coherent_phrase); }},
    {Row::Field, "День рожденья: ", [](const TPeopleRecord& r) { return date(r.Birthday); }},
    {Row::Field, "Пол: ", [](const TPeopleRecord& r) { return text(r.sex); }},
    {Row::Separator, "", none},
    {Row::Field, "Страна: ", [](const TPeopleRecord& r) { return text(r.country); }},
    {Row::Field, "Область\\Край: ", [](const TPeopleRecord& r) { return text(r.area); }},
    {Row::Field, "Индекс: ", [](const TPeopleRecord& r) { return QString::number(r.index); }},
    {Row::Field, "Город: ", [](const TPeopleRecord& r) { return text(r.city); }},
    {Row::Field, "Улица: ", [](const TPeopleRecord& r) { return text(r.street); }},
    {Row::Field, "Номер дома: ", [](const TPeopleRecord& r) { return QString::number(r.Number_house); }},
    {Row::Field, "Корпус: ", [](const TPeopleRecord& r) { return text(r.Acase); }},
    {Row::Field,
     "Квартира\\Комната: ", [](const TPeopleRecord& r) { return QString::number(r.Apartment_room); }},
    {Row::Field, "а\\я: ", [](const TPeopleRecord& r) { return text(r.User_box); }},
    {Row::Separator, "", none},
    {Row::Field, "E_Mail: ", [](const TPeopleRecord& r) { return text(r.E_mail); }},
    {Row::Field, "WWW: ", [](const TPeopleRecord& r) { return text(r.www); }},
    {Row::Field, "ICQ: ", [](const TPeopleRecord& r) { return QString::number(r.Icq); }},
    {Row::Field, "Домашний телефон: ", [](const TPeopleRecord& r) { return text(r.House_Telephon); }},
    {Row::Field, "Прочий телефон: ", [](const TPeopleRecord& r) { return text(r.misc_Telephon); }},
    {Row::Field, "Код города: ", [](const TPeopleRecord& r) { return text(r.city_code); }},
    {Row::Field, "Мобильный: ", [](const TPeopleRecord& r) { return text(r.mibile); }},
    {Row::Field, "Пэйджер: ", [](const TPeopleRecord& r) { return text(r.pager); }},
    {Row::Field, "Телефон оператора: ", [](const TPeopleRecord& r) { return text(r.pager_telephon); }},
    {Row::Separator, "", none},
    {Row::Children, "Дети: ", [](const TPeopleRecord& r) { return text(r.childrens); }},
    {Row::Spouse, "Супруг: ", [](const TPeopleRecord& r) { return text(r.Suprug); }},
    {Row::SpouseDate, "Дата свадьбы: ", [](const TPeopleRecord& r) { return date(r.SuprugDate); }},
    {Row::Separator, "", none},
    {Row::Field, "Организация: ", [](const TPeopleRecord& r) { return text(r.organization); }},
    {Row::Field, "Должность: ", [](const TPeopleRecord& r) { return text(r.post); }},
    {Row::Field, "Отдел: ", [](const TPeopleRecord& r) { return text(r.Otdel); }},
    {Row::Field, "Кабинет: ", [](const TPeopleRecord& r) { return QString::number(r.work_apartment_room); }},
    {Row::Field, "Телефон: ", [](const TPeopleRecord& r) { return text(r.org_telephon); }},
    {Row::Field, "Факс: ", [](const TPeopleRecord& r) { return text(r.fax); }},
    {Row::Field, "Страна работы: ", [](const TPeopleRecord& r) { return text(r.work_country); }},
    {Row::Field, "Область\\Край работы: ", [](const TPeopleRecord& r) { return text(r.work_area); }},
    {Row::Field, "Индекс работы: ", [](const TPeopleRecord& r) { return QString::number(r.work_index); }},
    {Row::Field, "Город работы: ", [](const TPeopleRecord& r) { return text(r.work_city); }},
    {Row::Field, "Улица работы: ", [](const TPeopleRecord& r) { return text(r.work_street); }},
    {Row::Separator, "", none},
    {Row::Comment, "", [](const TPeopleRecord& r) { return records::commentText(r); }},
};

// How one format writes the rows of the list.
struct PersonFormat {
    // Each method returns the text for one row, and writePerson appends it as it comes; an empty
    // return writes nothing.
    virtual ~PersonFormat() = default;
    virtual QString field(const QString& label, const QString& value) const = 0;
    virtual QString separator() const = 0;
    virtual QString childLine(const QString& child) const = 0;
    virtual QString comment(const QString& comment) const = 0;
};

QString writePerson(const TPeopleRecord& rec, const PersonFormat& format) {
    // The sex is tested once here, and that one test serves both the maiden name and the spouse
    // label.
    const bool male = records::shortText(rec.sex) == Male;
    QString out;
    for (const PersonRow& row : PersonRows) {
        const QString label = QString::fromUtf8(row.label);
        switch (row.row) {
        case Row::Field:
            out += format.field(label, row.value(rec));
            break;
        case Row::MaidenName:
            if (!male)
                out += format.field(label, row.value(rec));
            break;
        case Row::Separator:
            out += format.separator();
            break;
        case Row::Children: {
            // The children are the lines of one field. With none, neither the label nor any child
            // line is written.
            const QStringList children = records::splitLines(row.value(rec));
            if (!children.isEmpty()) {
                // A single space, not an empty value, so that TextFormat, which drops empty
                // values, still writes the "Дети: " line before the children.
                out += format.field(label, QStringLiteral(" "));
                for (const QString& child : children)
                    out += format.childLine(child);
            }
            break;
        }
        case Row::Spouse:
            // For a man the label becomes "Супруга: "; for any other sex text, an empty one
            // included, it stays "Супруг: ".
            out += format.field(male ? QStringLiteral("Супруга: ") : label, row.value(rec));
            break;
        case Row::SpouseDate:
            // The wedding date is written only when SuprugOk is set, whatever the date field
            // holds.
            if (rec.SuprugOk)
                out += format.field(label, row.value(rec));
            break;
        case Row::Comment:
            out += format.comment(row.value(rec));
            break;
        }
    }
    return out;
}

// WriteLabelled: no line for an empty value or "0".
struct TextFormat final : PersonFormat {
    QString field(const QString& label, const QString& value) const override {
        // Numeric fields come from QString::number, so a zero index, house number or ICQ gives "0"
        // and no line. A text field holding just "0" is dropped as well.
        if (value.isEmpty() || value == QStringLiteral("0"))
            return QString();
        return label + value + CrLf;
    }
    // A line holding one space. Comment lines also get a trailing space before their CR LF.
    QString separator() const override { return QStringLiteral(" ") + CrLf; }
    QString childLine(const QString& child) const override { return QStringLiteral("\t") + child + CrLf; }
    QString comment(const QString& comment) const override {
        QString out;
        for (const QString& line : records::splitLines(comment))
            out += line + QStringLiteral(" ") + CrLf;
        return out;
    }
};

struct HtmlFormat final : PersonFormat {
    explicit HtmlFormat(bool lineEnd) : lineEnd(lineEnd) {}
    // Whether each written field ends with CR LF after its <br>.
    bool lineEnd;

    QString field(const QString& label, const QString& value) const override {
        // Values are escaped, labels are not. Unlike the text format, an empty value still writes
        // its label.
        return WriteHtmlField(label, EscapeHtml(value), lineEnd);
    }
    // No CR LF follows, whatever lineEnd says.
    QString separator() const override { return QStringLiteral("<br>"); }
    QString childLine(const QString& child) const override {
        // A child line has no <br>, only a TAB and CR LF, so in a browser the children run on
        // after "Дети: " as one line.
        return QStringLiteral("\t") + EscapeHtml(child) + CrLf;
    }
    QString comment(const QString& comment) const override {
        const QStringList lines = records::splitLines(comment);
        const QString joined = records::joinLinesCrLf(lines);
        // A comment that begins with "FILE:" in capitals is an attachment. The rest of the text,
        // its lines joined by CR LF, is the path; mid(5) skips those five characters.
        if (joined.startsWith(QStringLiteral("FILE:"))) {
            const QString path = joined.mid(5);
            const QString shown = EscapeHtml(path);
            // A path that looks like a scheme address is shown as text only. "FILE:C:\a.txt" has
            // its colon at 1, so it becomes a link, with the escaped path as both its target and
            // its text.
            if (!IsPlainLinkPath(path))
                return WriteHtmlField(QString(), shown, lineEnd);
            return WriteHtmlField(QString(),
                                  QStringLiteral("<A href=\"") + shown + QStringLiteral("\">") + shown +
                                      QStringLiteral("</a>"),
                                  lineEnd);
        }
        // An empty comment writes nothing, not even the heading.
        if (joined.isEmpty())
            return QString();
        QString out =
            QStringLiteral("<br>") + WriteHtmlField(QStringLiteral("Комментарии:"), QString(), lineEnd);
        // Each line of the comment goes alone under the heading; an empty line gives a bare "<br>"
        // through WriteHtmlField.
        for (const QString& line : lines)
            out += WriteHtmlField(QString(), EscapeHtml(line), lineEnd);
        return out;
    }
};

// Only ASCII letters, digits, "+", "-" and "." count.
bool isSchemeChar(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+') ||
           c == QLatin1Char('-') || c == QLatin1Char('.');
}

} // namespace

QString ExportPersonText(const records::TPeopleRecord& rec) {
    return writePerson(rec, TextFormat());
}

QString WriteHtmlField(const QString& label, const QString& value, bool lineEnd) {
    // With both empty there is only "<br>", with no CR LF even when lineEnd asks for it.
    if (label.isEmpty() && value.isEmpty())
        return QStringLiteral("<br>");
    // The label goes in unescaped and is wrapped in bold tags even when empty. Callers escape what
    // needs it, as EventHtml does for the name.
    return QStringLiteral("<B>") + label + QStringLiteral("</b>") + value + QStringLiteral("<br>") +
           (lineEnd ? CrLf : QString());
}

QString PersonHtml(const records::TPeopleRecord& rec, bool fieldPerLine) {
    // fieldPerLine puts CR LF after each field's <br>.
    return writePerson(rec, HtmlFormat(fieldPerLine));
}

QString EventHtml(const records::TPeopleRecord& rec) {
    // An event gives one field of name and birthday with no CR LF, so a group's events follow each
    // other on one source line.
    return WriteHtmlField(EscapeHtml(records::shortText(rec.nameid)) + QStringLiteral(": "),
                          EscapeHtml(date(rec.Birthday)), false);
}

QString HtmlPage(const QString& body) {
    return QStringLiteral("<html><body>") + body + QStringLiteral("</body></html>") + CrLf;
}

QString GroupPersonsHtml(const records::TPeoples& group) {
    // The rule is passed as a label, so it goes unescaped inside bold tags.
    const QString rule = QStringLiteral("<br><hr width=350 align=\"left\" color=\"black\" size=1>");
    QString body;
    const int count = group.Count();
    for (int i = 0; i < count; ++i) {
        records::TPeopleRecord rec;
        // Records that Get cannot read, and any kind but a person, are passed over.
        if (!group.Get(i, rec) || rec.RecordKind != records::rkPerson)
            continue;
        body += PersonHtml(rec, true) + QStringLiteral("<br>");
        // No rule follows the record at the group's last index.
        if (i != count - 1)
            body += WriteHtmlField(rule, QString(), true);
        body += QStringLiteral("<br>");
    }
    return HtmlPage(body);
}

QString GroupEventsHtml(const records::TPeoples& group) {
    QString body;
    for (int i = 0; i < group.Count(); ++i) {
        records::TPeopleRecord rec;
        // Only records of the event kind are written, in group order.
        if (group.Get(i, rec) && rec.RecordKind == records::rkEvent)
            body += EventHtml(rec);
    }
    return HtmlPage(body);
}

QString EscapeHtml(const QString& text) {
    QString out;
    out.reserve(text.size());
    // Only &, <, > and the double quote change. The single quote stays as it is, and the link's
    // attribute is written in double quotes.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QStringLiteral("&amp;");
            break;
        case '<':
            out += QStringLiteral("&lt;");
            break;
        case '>':
            out += QStringLiteral("&gt;");
            break;
        case '"':
            out += QStringLiteral("&quot;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

bool IsPlainLinkPath(const QString& path) {
    QString address;
    // TAB, CR and LF are dropped anywhere in the path. Then the leading characters up to U+0020
    // go, before the colon is looked for.
    for (const QChar c : path)
        if (c != QLatin1Char('\t') && c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            address += c;
    qsizetype start = 0;
    while (start < address.size() && address.at(start).unicode() <= 0x20)
        ++start;
    address = address.mid(start);
    const qsizetype colon = address.indexOf(QLatin1Char(':'));
    // No colon, or a colon at position 0 or 1, is plain: "C:\a.txt" has a drive letter, not a
    // scheme.
    if (colon < 2)
        return true;
    // A colon after two or more characters makes a scheme only when all the characters before it
    // are scheme characters. "mailto:x" is not plain, while "my file:x", with its space, is.
    for (qsizetype i = 0; i < colon; ++i)
        if (!isSchemeChar(address.at(i)))
            return true;
    return false;
}

} // namespace organiser
