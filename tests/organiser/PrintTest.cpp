// Printing: the print engine on a recording printer, the lines and titles of each print command,
// and one real print into a PDF file.
#include "organiser/print/PrintLines.h"
#include "organiser/windows/TForm8.h"
#include "records/DateTime.h"
#include "records/TextLines.h"
#include "tests/common/FakePrinter.h"
#include "tests/common/QtPrinters.h"
#include "tests/organiser/MainFormFixture.h"

#include "organiser/detail/RecordDetailView.h"
#include "views/CommentPane.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTextEdit>
#include <QToolButton>

namespace {

using organiser::PrintLines;
using organiser::PrintResult;
using testing_support::FakePrinter;
using testing_support::ScriptedDialogs;

// The line the print engine puts above every job's title.
const QString Header = QStringLiteral("Printed by Tovren Velmora 1.0");

// The progress window's label, when one is shown.
QString progressLabel() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<organiser::TForm8*>(widget); form && form->isVisible())
            return form->Label1()->text();
    return QStringLiteral("<none>");
}

// Runs PrintLines against a FakePrinter that records each drawn line's text and position. Scripted
// dialogs answer the print prompt.
class PrintEngine : public ::testing::Test {
protected:
    // Queues a file name as the print dialog's answer before each job; an empty answer is what
    // cancels.
    PrintResult print(const QString& lines, const QString& title = QStringLiteral("T")) {
        dialogs_.nextPrintFile(dir_.filePath(QStringLiteral("out.pdf")));
        return PrintLines(nullptr, lines, title);
    }
    QTemporaryDir dir_;
    ScriptedDialogs dialogs_;
    FakePrinter printer_;
};

// Each job prints the header, the title and a blank line before its own lines. A trailing CR LF
// adds no empty line, "\n\r" yields one between "a" and "b", and text stops at a NUL.
TEST_F(PrintEngine, PutsTheHeaderAboveTheLinesAndSplitsThemAsTheStringListDoes) {
    const struct {
        QString text;
        QStringList printed;
    } cases[] = {
        {QString(), {Header, QStringLiteral("T"), QString()}},
        {QStringLiteral("a\r\nb\r\n"),
         {Header, QStringLiteral("T"), QString(), QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("a\n\rb"),
         {Header, QStringLiteral("T"), QString(), QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {QString::fromUtf16(u"a\0b", 3), {Header, QStringLiteral("T"), QString(), QStringLiteral("a")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        printer_.pages.clear();
        ASSERT_EQ(print(c.text), PrintResult::Printed);
        EXPECT_EQ(printer_.texts(), c.printed);
        EXPECT_TRUE(printer_.ended);
    }
    // The printer's document name is the title passed in.
    EXPECT_EQ(printer_.documents.last(), QStringLiteral("T"));
}

// Lines L3 to L44 are numbered so that each one's text matches its index k once the three leading
// lines are counted.
TEST_F(PrintEngine, BreaksThePageByTheTopOfEachLine) {
    // 16 high and 4 apart: line k (from 0) has its top at 100 + 20 (k + 1), so line 39 at 900.
    printer_.lineHeight = 16;
    QStringList lines;
    for (int i = 3; i < 45; ++i)
        lines << QStringLiteral("L%1").arg(i);
    const struct {
        int pageHeight;
        std::size_t firstPageLines;
    } cases[] = {{1000, 40}, {999, 39}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pageHeight);
        printer_.pages.clear();
        printer_.pageHeight = c.pageHeight;
        ASSERT_EQ(print(lines.join(QStringLiteral("\r\n"))), PrintResult::Printed);
        ASSERT_EQ(printer_.pages.size(), 2u);
        const auto& first = printer_.pages[0];
        const auto& second = printer_.pages[1];
        ASSERT_EQ(first.size(), c.firstPageLines);
        EXPECT_EQ(first.front().top, 120);
        EXPECT_EQ(first.front().left, 100);
        EXPECT_EQ(first.front().text, Header);
        // The last of n lines on the first page is line n−1, whose top is 100 + 20n.
        EXPECT_EQ(first.back().top, 100 + 20 * int(c.firstPageLines));
        // The first line of a later page stands at the top margin itself.
        EXPECT_EQ(second.front().top, 100);
        EXPECT_EQ(second.front().text, QStringLiteral("L%1").arg(c.firstPageLines));
        EXPECT_EQ(second.at(1).top, 120);
    }
}

// Each drawn line samples the progress label. The five lines (header, title, blank, "a", "b") read
// "Строка №0" to "Строка №4", and the window is gone when the job ends.
TEST_F(PrintEngine, CountsTheLinesInTheProgressWindowFromZero) {
    QStringList labels;
    printer_.onDraw = [&](const FakePrinter::Line&) { labels << progressLabel(); };
    ASSERT_EQ(print(QStringLiteral("a\r\nb")), PrintResult::Printed);
    EXPECT_EQ(labels, (QStringList{QStringLiteral("Строка №0"), QStringLiteral("Строка №1"),
                                   QStringLiteral("Строка №2"), QStringLiteral("Строка №3"),
                                   QStringLiteral("Строка №4")}));
    EXPECT_EQ(progressLabel(), QStringLiteral("<none>"));
}

// An empty file name from the print dialog cancels the job: no document starts, and the prompt
// shown was of the print kind.
TEST_F(PrintEngine, CancelPrintsNothingAndShowsNoProgress) {
    dialogs_.nextPrintFile(QString());
    EXPECT_EQ(PrintLines(nullptr, QStringLiteral("a"), QStringLiteral("T")), PrintResult::Cancelled);
    EXPECT_TRUE(printer_.documents.isEmpty());
    EXPECT_EQ(dialogs_.lastPrompt().kind, platform::PromptKind::Print);
}

// Three failure points are tried in turn: refusing to begin, failing at the third drawn line, and
// failing on a new page. A 400-high line forces a new page for every line after the first.
TEST_F(PrintEngine, AFailingPrinterAbortsTheJobAndClosesTheProgressWindow) {
    printer_.lineHeight = 400; // every line after the first needs a new page
    const std::function<void()> failures[] = {
        [&] { printer_.refuseBegin = true; },
        [&] { printer_.failAtLine = 2; },
        [&] { printer_.failNewPage = true; },
    };
    // The same FakePrinter serves every case, so all failure flags and outcomes are reset before
    // each one.
    for (std::size_t i = 0; i < std::size(failures); ++i) {
        SCOPED_TRACE(i);
        printer_.refuseBegin = false;
        printer_.failAtLine = -1;
        printer_.failNewPage = false;
        printer_.aborted = printer_.ended = false;
        failures[i]();
        EXPECT_EQ(print(QStringLiteral("a\r\nb")), PrintResult::Failed);
        EXPECT_FALSE(printer_.ended);
        EXPECT_EQ(progressLabel(), QStringLiteral("<none>"));
        // Aborting is checked only once the job has begun; the refused start has nothing to abort.
        if (i > 0) {
            EXPECT_TRUE(printer_.aborted);
        }
    }
}

// Person records give a birthday line, plus an anniversary line when married; events give only
// their date. Text records are left out. A separator follows each entry unless the record is the
// group's last.
TEST(PrintLists, HolidayListOfPersonsAndEventsAndASeparatorAfterAllButTheLastRecord) {
    const auto rec = [](const QString& name, records::TRecordKind kind, QDate birthday, bool married = false,
                        QDate wedding = {}) {
        records::TPeopleRecord r = records::emptyRecord();
        r.RecordKind = kind;
        records::setShortText(r.nameid, name);
        r.Birthday = records::toTDateTime(birthday);
        r.SuprugOk = married;
        if (wedding.isValid())
            r.SuprugDate = records::toTDateTime(wedding);
        return r;
    };
    // The separator is 51 underscores.
    const QString rule(51, QLatin1Char('_'));
    records::TPeoples group;
    group.Add(rec(QStringLiteral("Анна"), records::rkPerson, QDate(1985, 3, 5)));
    group.Add(rec(QStringLiteral("Борис"), records::rkPerson, QDate(1970, 1, 2), true, QDate(1995, 6, 7)));
    group.Add(rec(QStringLiteral("День города"), records::rkEvent, QDate(2000, 9, 1)));
    // The text record is the group's last, so "День города" before it keeps its separator.
    group.Add(rec(QStringLiteral("Заметка"), records::rkText, QDate(2001, 1, 1)));
    EXPECT_EQ(
        organiser::HolidayListLines(group),
        (QStringList{QStringLiteral("Анна"), QStringLiteral("        День рождения: 5 марта 1985 г."), rule,
                     QStringLiteral("Борис"), QStringLiteral("        День рождения: 2 января 1970 г."),
                     QStringLiteral("        Годовщина свадьбы: 7 июня 1995 г."), rule,
                     QStringLiteral("День города"), QStringLiteral("        1 сентября 2000 г."), rule}));

    // The last record's entry has no separator.
    records::TPeoples last;
    last.Add(rec(QStringLiteral("Анна"), records::rkPerson, QDate(1985, 3, 5)));
    // A single person's entry is its name and birthday line, with no separator.
    EXPECT_EQ(organiser::HolidayListLines(last).size(), 2);
    EXPECT_TRUE(organiser::HolidayListLines(records::TPeoples()).isEmpty());
}

// Field values come through a lookup function. Unset names read as empty, as QHash::value returns.
TEST(PrintLists, AddressAndPhoneLines) {
    QHash<QString, QString> fields;
    const organiser::FieldText field = [&](const QString& name) { return fields.value(name); };
    // With every field empty, the standard address still gives two lines of its fixed spacing and
    // prefixes. The field-style address and the phone list drop empty fields and so give nothing.
    EXPECT_EQ(organiser::StandardAddressLines(field),
              (QStringList{QStringLiteral("  "), QStringLiteral("г. ул. , ")}));
    EXPECT_TRUE(organiser::FieldStyleAddressLines(field).isEmpty());
    EXPECT_TRUE(organiser::PhoneListLines(field).isEmpty());

    fields = {{QStringLiteral("country"), QStringLiteral("Россия")},
              {QStringLiteral("index"), QStringLiteral("101000")},
              {QStringLiteral("area"), QStringLiteral("Московская")},
              {QStringLiteral("city"), QStringLiteral("Москва")},
              {QStringLiteral("street"), QStringLiteral("Тверская")},
              {QStringLiteral("Number_house"), QStringLiteral("7")},
              {QStringLiteral("Acase"), QStringLiteral("2")},
              {QStringLiteral("Apartment_room"), QStringLiteral("15")},
              {QStringLiteral("User_box"), QStringLiteral("44")},
              {QStringLiteral("House_Telephon"), QStringLiteral("123")},
              {QStringLiteral("mibile"), QStringLiteral("+7 900")}};
    // The standard form puts country, index and region on one line. The next line joins city,
    // street, house and block with a backslash, then the flat after a comma; the box number
    // appears only in the field-style list.
    EXPECT_EQ(organiser::StandardAddressLines(field),
              (QStringList{QStringLiteral("Россия 101000 Московская"),
                           QStringLiteral("г.Москва ул.Тверская 7\\2, 15")}));
    EXPECT_EQ(organiser::FieldStyleAddressLines(field),
              (QStringList{QStringLiteral("Страна, регион: Россия"),
                           QStringLiteral("Область, край: Московская"), QStringLiteral("Индекс: 101000"),
                           QStringLiteral("Город: Москва"), QStringLiteral("Улица: Тверская"),
                           QStringLiteral("Номер дома: 7"), QStringLiteral("Корпус: 2"),
                           QStringLiteral("Квартира, комната: 15"), QStringLiteral("а\\я: 44")}));
    EXPECT_EQ(organiser::PhoneListLines(field),
              (QStringList{QStringLiteral("Домашний телефон: 123"), QStringLiteral("Мобильный: +7 900")}));
}

// The print commands of the main window, on a recording printer.
class PrintCommands : public testing_support::MainFormTest {
protected:
    // The tree has "Книга" with one child group "Друзья". Anna has an address, a mobile number, a
    // birthday and a two-line comment, and a text record follows her.
    void SetUp() override {
        MainFormTest::SetUp();
        writeBinShow(false);
        writeTree(QStringLiteral("Книга\r\n\tДрузья\r\n"));
        records::TPeopleRecord anna = record(QStringLiteral("Анна"), QStringLiteral("1"));
        records::setShortText(anna.city, QStringLiteral("Тула"));
        records::setShortText(anna.street, QStringLiteral("Ленина"));
        anna.Number_house = 3;
        records::setShortText(anna.mibile, QStringLiteral("8-900"));
        anna.Birthday = records::toTDateTime(QDate(1985, 3, 5));
        records::setCommentText(anna, QStringLiteral("первая\r\nвторая"));
        writeGroup(QStringLiteral("Друзья"),
                   {anna, record(QStringLiteral("Заметка"), QStringLiteral("2"), records::rkText)});
    }
    // Starts the window, opens the group and selects the row; −1 leaves no row selected.
    void open(int row) {
        start();
        clickNode(QStringLiteral("Друзья"));
        form().SelectRow(row);
    }
    // The action must exist and be enabled, so a disabled command fails the test instead of
    // silently doing nothing.
    void trigger(const char* name) {
        QAction* action = form().findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        ASSERT_TRUE(action->isEnabled()) << name;
        action->trigger();
    }
    // Index 1 holds the title; everything from index 3 on follows the header, title and blank
    // line.
    QStringList printedAfterHeader() const { return printer_.texts().mid(3); }
    QString printedTitle() const { return printer_.texts().value(1); }

    FakePrinter printer_;
};

// Covers both address forms, the phone list, the comment and the group's holiday list, each under
// the title it prints.
TEST_F(PrintCommands, EachCommandPrintsItsLinesUnderItsTitle) {
    open(0);
    const struct {
        const char* command;
        QString title;
        QStringList lines;
    } cases[] = {
        {"N50",
         QStringLiteral("Address of Анна"),
         {QStringLiteral("  "), QStringLiteral("г.Тула ул.Ленина 3, ")}},
        {"N18",
         QStringLiteral("Address of Анна"),
         {QStringLiteral("Город: Тула"), QStringLiteral("Улица: Ленина"), QStringLiteral("Номер дома: 3")}},
        {"N19", QStringLiteral("Телефоны: Анна"), {QStringLiteral("Мобильный: 8-900")}},
        {"N20", QStringLiteral("Анна"), {QStringLiteral("первая"), QStringLiteral("вторая")}},
        {"N46",
         QStringLiteral("Праздничные даты"),
         {QStringLiteral("Анна"), QStringLiteral("        День рождения: 5 марта 1985 г."),
          QString(51, QLatin1Char('_'))}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        printer_.pages.clear();
        // Each job consumes one queued answer to the print dialog.
        dialogs_.nextPrintFile(tempBase_.filePath(QStringLiteral("x.pdf")));
        trigger(c.command);
        EXPECT_EQ(printedTitle(), c.title);
        EXPECT_EQ(printedAfterHeader(), c.lines);
    }
    // The comment pane's print button is the comment command.
    printer_.pages.clear();
    dialogs_.nextPrintFile(tempBase_.filePath(QStringLiteral("x.pdf")));
    // The button is looked up inside the detail view's comment pane by its object name.
    auto* button =
        form().DetailView()->commentPane()->findChild<QToolButton*>(QStringLiteral("ToolButton12"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    button->click();
    EXPECT_EQ(printedTitle(), QStringLiteral("Анна"));
    EXPECT_TRUE(errorTexts().isEmpty());
}

// With no row selected, the three address and phone handlers each show the printer-trouble message
// and log their own name to Error.log. The comment handler adds no fourth message, and nothing
// reaches the printer.
TEST_F(PrintCommands, WithoutARowTheAddressAndPhoneCommandsReportAndTheCommentPrintDoesNothing) {
    open(-1);
    form().N50Click();
    form().N18Click();
    form().N19Click();
    form().ToolButton12Click();
    EXPECT_TRUE(printer_.documents.isEmpty());
    const QString trouble = QStringLiteral("Ошибка! Проблемы с принтером!");
    EXPECT_EQ(errorTexts(), (QStringList{trouble, trouble, trouble}));
    const QString log = QString::fromUtf8(folder_.read(QStringLiteral("Error.log")));
    for (const char* name : {"N50Click", "N18Click", "N19Click"})
        EXPECT_TRUE(log.contains(QString::fromLatin1(name))) << name;
}

// With the printer refusing every job, each of the five commands shows the trouble message and
// logs its handler's name. The comment command logs as ToolButton12Click.
TEST_F(PrintCommands, AFailingPrinterIsReportedByEveryCommand) {
    open(0);
    printer_.refuseBegin = true;
    const char* const commands[][2] = {{"N50", "N50Click"},
                                       {"N18", "N18Click"},
                                       {"N19", "N19Click"},
                                       {"N20", "ToolButton12Click"},
                                       {"N46", "N46Click"}};
    for (const auto& [command, procName] : commands) {
        SCOPED_TRACE(command);
        dialogs_.nextPrintFile(tempBase_.filePath(QStringLiteral("x.pdf")));
        trigger(command);
        EXPECT_EQ(errorTexts().value(errorTexts().size() - 1),
                  QStringLiteral("Ошибка! Проблемы с принтером!"));
        EXPECT_TRUE(QString::fromUtf8(folder_.read(QStringLiteral("Error.log")))
                        .contains(QString::fromLatin1(procName)));
    }
    EXPECT_EQ(errorTexts().size(), 5);
}

// A real print through QPrinter into a PDF file, read back with pdftotext.
TEST(RealPrint, ACyrillicHolidayListGoesIntoAPdf) {
    // The test skips when pdftotext cannot be found on the path.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("holidays.pdf"));
    ScriptedDialogs dialogs;
    dialogs.nextPrintFile(pdf);
    records::TPeoples group;
    records::TPeopleRecord rec = records::emptyRecord();
    records::setShortText(rec.nameid, QStringLiteral("Иванова Мария"));
    rec.Birthday = records::toTDateTime(QDate(1985, 3, 5));
    rec.SuprugOk = 1;
    rec.SuprugDate = records::toTDateTime(QDate(2010, 8, 21));
    group.Add(rec);
    // The second record reuses the first one's fields, changing its kind, name and birthday.
    rec.RecordKind = records::rkEvent;
    records::setShortText(rec.nameid, QStringLiteral("День города"));
    rec.Birthday = records::toTDateTime(QDate(2000, 9, 1));
    group.Add(rec);
    // The list is joined with CR LF as one text and printed under the holiday list title.
    const QString lines = records::joinLinesCrLf(organiser::HolidayListLines(group));
    ASSERT_EQ(PrintLines(nullptr, lines, organiser::HolidayListTitle), PrintResult::Printed);
    ASSERT_TRUE(QFile::exists(pdf));
    // Setting VELMORA_KEEP_PRINT to a path keeps a copy of the PDF there.
    if (const QString keep = qEnvironmentVariable("VELMORA_KEEP_PRINT"); !keep.isEmpty())
        QFile::copy(pdf, keep);

    QProcess process;
    // With "-layout" and "-" as the output, pdftotext writes the PDF's text to standard output.
    process.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(process.waitForFinished(30000));
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    for (const QString& expected :
         {Header, QStringLiteral("Праздничные даты"), QStringLiteral("Иванова Мария"),
          QStringLiteral("День рождения: 5 марта 1985 г."),
          QStringLiteral("Годовщина свадьбы: 21 августа 2010 г."), QStringLiteral("День города"),
          QStringLiteral("1 сентября 2000 г.")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    // The header must come before the first name in the extracted text.
    EXPECT_LT(text.indexOf(Header), text.indexOf(QStringLiteral("Иванова Мария")));
}

} // namespace
