// The print engine and the lines of the print commands.
#include "organiser/print/PrintLines.h"

#include "organiser/windows/TForm8.h"
#include "outside/DateTexts.h"
#include "platform/Dialogs.h"
#include "platform/Printer.h"
#include "records/TextLines.h"

#include <QLabel>
#include <QPrinter>
#include <QProgressBar>

namespace organiser {

namespace {

// The progress window shows this label followed by the zero-based number of the line being
// printed, so the header line is 0.
const QString LineLabel = QStringLiteral("Строка №");

struct Labelled {
    const char* field;
    const char* label;
};

// These are the field names passed to FieldText, each with the label placed before its text; the
// table order is the printing order.
constexpr Labelled FieldStyleAddress[] = {
    {"country", "Страна, регион: "}, {"area", "Область, край: "},
    {"index", "Индекс: "},           {"city", "Город: "},
    {"street", "Улица: "},           {"Number_house", "Номер дома: "},
    {"Acase", "Корпус: "},           {"Apartment_room", "Квартира, комната: "},
    {"User_box", "а\\я: "},
};

constexpr Labelled PhoneList[] = {
    {"House_Telephon", "Домашний телефон: "},
    {"misc_Telephon", "Прочий телефон: "},
    {"city_code", "Код города: "},
    {"mibile", "Мобильный: "},
    {"org_telephon", "Рабочий телефон: "},
};

// Only fields with text produce a line; for example, when only city holds "Тверь", the result is
// the single line "Город: Тверь".
template <std::size_t N> QStringList filledLines(const Labelled (&table)[N], const FieldText& field) {
    QStringList lines;
    for (const Labelled& row : table) {
        const QString text = field(QString::fromUtf8(row.field));
        if (!text.isEmpty())
            lines << QString::fromUtf8(row.label) + text;
    }
    return lines;
}

} // namespace

PrintResult PrintLines(QWidget* parent, const QString& lines, const QString& title) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    // A cancelled dialog returns before the progress window or the job exists, so there is nothing
    // to close.
    if (!platform::Dialogs::current().choosePrinter(parent, printer))
        return PrintResult::Cancelled;

    QStringList list = records::splitLines(lines);
    // The prepends run in reverse, so the list begins with the fixed header, then the title, then
    // an empty line; five text lines give count 8.
    list.prepend(QString());
    list.prepend(title);
    list.prepend(QStringLiteral("Printed by Tovren Velmora 1.0"));
    const int count = int(list.size());

    TForm8 progress;
    progress.ProgressBar1()->setMaximum(count);
    progress.Label1()->setText(LineLabel);
    progress.ShowNow();

    std::unique_ptr<platform::PrintJob> job = platform::Printer::current().begin(printer, title);
    if (!job)
        return PrintResult::Failed;
    const auto fail = [&] {
        progress.close();
        job->abort();
        return PrintResult::Failed;
    };

    // y is advanced by each line's height plus PrintLineGap before the line is drawn. The first
    // line of a page is drawn at PrintMargin plus its height plus 4.
    int y = PrintMargin;
    for (int i = 0; i < count; ++i) {
        progress.Label1()->setText(LineLabel + QString::number(i));
        progress.repaint();
        const QString& line = list.at(i);
        // The top of the line decides the break, so a line may reach into the bottom margin.
        y += job->lineHeight(line.isEmpty() ? QStringLiteral("\n\r") : line) + PrintLineGap;
        if (y > job->pageHeight() - PrintMargin) {
            if (!job->newPage())
                return fail();
            // After a page break y is reset to the margin without adding the height, so the line
            // that caused the break is drawn at y = PrintMargin on the new page.
            y = PrintMargin;
        }
        if (!job->drawLine(PrintMargin, y, line))
            return fail();
        progress.Step();
    }
    progress.close();
    // Only a job that ends successfully counts as printed; the progress window is already closed
    // either way.
    return job->end() ? PrintResult::Printed : PrintResult::Failed;
}

QStringList HolidayListLines(const records::TPeoples& group) {
    const QString separator(51, QLatin1Char('_'));
    const QString indent(8, QLatin1Char(' '));
    QStringList lines;
    const int count = group.Count();
    for (int i = 0; i < count; ++i) {
        records::TPeopleRecord rec;
        // A record that cannot be fetched is skipped and adds no lines.
        if (!group.Get(i, rec))
            continue;
        // Only persons and events are listed; records of every other kind are passed over.
        if (rec.RecordKind != records::rkPerson && rec.RecordKind != records::rkEvent)
            continue;
        lines << records::shortText(rec.nameid);
        if (rec.RecordKind == records::rkPerson) {
            lines << indent + QStringLiteral("День рождения: ") + outside::dateToCoolStr(true, rec.Birthday);
            if (rec.SuprugOk)
                lines << indent + QStringLiteral("Годовщина свадьбы: ") +
                             outside::dateToCoolStr(true, rec.SuprugDate);
        } else {
            lines << indent + outside::dateToCoolStr(true, rec.Birthday);
        }
        // The separator goes between entries, decided by the record's index rather than by the
        // count of entries written.
        if (i != count - 1)
            lines << separator;
    }
    return lines;
}

QStringList StandardAddressLines(const FieldText& field) {
    const auto f = [&](const char* name) { return field(QString::fromUtf8(name)); };
    // Prefixes stay even for empty fields. City "Тверь", street "Мира", house "5", case "2" and
    // room "10" give "г.Тверь ул.Мира 5\2, 10".
    QString second = QStringLiteral("г.") + f("city") + QStringLiteral(" ул.") + f("street") +
                     QStringLiteral(" ") + f("Number_house");
    if (!f("Acase").isEmpty())
        second += QStringLiteral("\\") + f("Acase");
    second += QStringLiteral(", ") + f("Apartment_room");
    // The first line is country, index and area separated by single spaces; empty fields leave
    // their spaces.
    return {f("country") + QStringLiteral(" ") + f("index") + QStringLiteral(" ") + f("area"), second};
}

QStringList FieldStyleAddressLines(const FieldText& field) {
    return filledLines(FieldStyleAddress, field);
}

QStringList PhoneListLines(const FieldText& field) {
    return filledLines(PhoneList, field);
}

} // namespace organiser
