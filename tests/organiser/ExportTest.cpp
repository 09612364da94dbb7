// Text and HTML exports: the files byte for byte, the commands' dialogs and messages, and writes
// that fail.
#include "organiser/export/RecordExport.h"
#include "tests/common/OtherFileSystem.h"
#include "tests/common/PeakMemory.h"
#include "tests/organiser/ExportFixture.h"
#include "tests/records/UnwritablePlace.h"

#include "organiser/detail/RecordDetailView.h"
#include "organiser/editor/TForm2.h"
#include "organiser/windows/CopyProgress.h"
#include "organiser/windows/TForm8.h"
#include "platform/TerminationSignals.h"
#include "records/AtomicFile.h"
#include "views/CommentPane.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTimer>
#include <QToolButton>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

namespace {

using testing_support::crlfFile;
using testing_support::ExportTest;

records::TPeopleRecord person(const QString& sex) {
    records::TPeopleRecord rec = records::emptyRecord();
    records::setShortText(rec.nameid, QStringLiteral("Иванова Мария"));
    records::setShortText(rec.Surname, QStringLiteral("Иванова"));
    records::setShortText(rec.name, QStringLiteral("Мария"));
    records::setShortText(rec.Maiden_name, QStringLiteral("Петрова"));
    records::setShortText(rec.sex, sex);
    return rec;
}

// The single person page of a woman whose integers are all 0 and whose other fields are empty.
const QString ZeroPersonHtml = QStringLiteral(
    "<html><body>"
    "<B>Фамилия: </b>Иванова<br><B>Имя: </b>Мария<br><B>Отчество: </b><br><B>Псевдоним: </b><br>"
    "<B>Девичья фамилия: </b>Петрова<br><B>Связная фраза: </b><br><B>День рожденья: </b><br>"
    "<B>Пол: </b>Женский<br><br>"
    "<B>Страна: </b><br><B>Область\\Край: </b><br><B>Индекс: </b>0<br><B>Город: </b><br><B>Улица: </b><br>"
    "<B>Номер дома: </b>0<br><B>Корпус: </b><br><B>Квартира\\Комната: </b>0<br><B>а\\я: </b><br><br>"
    "<B>E_Mail: </b><br><B>WWW: </b><br><B>ICQ: </b>0<br><B>Домашний телефон: </b><br>"
    "<B>Прочий телефон: </b><br><B>Код города: </b><br><B>Мобильный: </b><br><B>Пэйджер: </b><br>"
    "<B>Телефон оператора: </b><br><br>"
    "<B>Супруг: </b><br><br>"
    "<B>Организация: </b><br><B>Должность: </b><br><B>Отдел: </b><br><B>Кабинет: </b>0<br>"
    "<B>Телефон: </b><br><B>Факс: </b><br><B>Страна работы: </b><br><B>Область\\Край работы: </b><br>"
    "<B>Индекс работы: </b>0<br><B>Город работы: </b><br><B>Улица работы: </b><br><br>"
    "</body></html>\r\n");

// Runs three exports of one record in order: the text file, the single person page and the group
// page. The text export leaves okMessages_ untouched, while each HTML command is preceded by
// expectOkMessage, which queues the answer to its message window and records the label text.
TEST_F(ExportTest, APersonWithZeroIntegersAsTextAndAsBothHtmlForms) {
    openGroup({person(QStringLiteral("Женский"))});

    // nextFileName queues the answer to the next save dialog. The value that dialog suggests,
    // checked next, is the record's nameid followed by ".txt".
    dialogs_.nextFileName(outFile(QStringLiteral("p.txt")));
    form().N44Click();
    // Unlike the HTML pages, the text file holds only the filled fields, so the zero integers and
    // empty texts do not appear in it at all.
    EXPECT_EQ(dialogs_.lastPrompt().value, QStringLiteral("Иванова Мария.txt"));
    EXPECT_EQ(dialogs_.lastPrompt().filter, QStringLiteral("Текстовые файлы|*.txt"));
    // "Фамилия: Иванова", "Имя: Мария", "Девичья фамилия: Петрова", "Пол: Женский", four separators.
    const QByteArray text(
        "\xd4\xe0\xec\xe8\xeb\xe8\xff: \xc8\xe2\xe0\xed\xee\xe2\xe0\r\n"
        "\xc8\xec\xff: \xcc\xe0\xf0\xe8\xff\r\n"
        "\xc4\xe5\xe2\xe8\xf7\xfc\xff \xf4\xe0\xec\xe8\xeb\xe8\xff: \xcf\xe5\xf2\xf0\xee\xe2\xe0\r\n"
        "\xcf\xee\xeb: \xc6\xe5\xed\xf1\xea\xe8\xe9\r\n"
        " \r\n \r\n \r\n \r\n \r\n");
    // readFile returns "<missing>" when the file cannot be opened, so a file that was never
    // written fails this comparison rather than matching empty bytes.
    EXPECT_EQ(readFile(outFile(QStringLiteral("p.txt"))), text);
    EXPECT_TRUE(okMessages_.isEmpty());

    dialogs_.nextFileName(outFile(QStringLiteral("p.html")));
    expectOkMessage();
    form().HTML3Click();
    // The page is compared after converting ZeroPersonHtml to Windows-1251. Integer fields print
    // 0, while empty text fields print nothing between "</b>" and "<br>".
    EXPECT_EQ(readFile(outFile(QStringLiteral("p.html"))), records::toCp1251(ZeroPersonHtml));
    // prompts() keeps every prompt in the order it was raised, so index 1 is the second save
    // dialog, the one HTML3Click opened.
    EXPECT_EQ(dialogs_.prompts().at(1).filter, QStringLiteral("Html files|*.htm;*.html"));

    // The group page: every field of the first form on a line of its own; the only person is
    // also the last record, so no rule follows it.
    dialogs_.nextFileName(outFile(QStringLiteral("g.html")));
    // N68Click writes every person of the group into one page. It needs its own queued OK answer,
    // just as HTML3Click did.
    expectOkMessage();
    form().N68Click();
    const QString group = QStringLiteral(
        "<html><body><B>Фамилия: </b>Иванова<br>\r\n<B>Имя: </b>Мария<br>\r\n<B>Отчество: </b><br>\r\n"
        "<B>Псевдоним: </b><br>\r\n<B>Девичья фамилия: </b>Петрова<br>\r\n<B>Связная фраза: </b><br>\r\n"
        "<B>День рожденья: </b><br>\r\n<B>Пол: </b>Женский<br>\r\n<br>"
        "<B>Страна: </b><br>\r\n<B>Область\\Край: </b><br>\r\n<B>Индекс: </b>0<br>\r\n<B>Город: </b><br>\r\n"
        "<B>Улица: </b><br>\r\n<B>Номер дома: </b>0<br>\r\n<B>Корпус: </b><br>\r\n"
        "<B>Квартира\\Комната: </b>0<br>\r\n<B>а\\я: </b><br>\r\n<br>"
        "<B>E_Mail: </b><br>\r\n<B>WWW: </b><br>\r\n<B>ICQ: </b>0<br>\r\n<B>Домашний телефон: </b><br>\r\n"
        "<B>Прочий телефон: </b><br>\r\n<B>Код города: </b><br>\r\n<B>Мобильный: </b><br>\r\n"
        "<B>Пэйджер: </b><br>\r\n<B>Телефон оператора: </b><br>\r\n<br>"
        "<B>Супруг: </b><br>\r\n<br>"
        "<B>Организация: </b><br>\r\n<B>Должность: </b><br>\r\n<B>Отдел: </b><br>\r\n<B>Кабинет: "
        "</b>0<br>\r\n"
        "<B>Телефон: </b><br>\r\n<B>Факс: </b><br>\r\n<B>Страна работы: </b><br>\r\n"
        "<B>Область\\Край работы: </b><br>\r\n<B>Индекс работы: </b>0<br>\r\n<B>Город работы: </b><br>\r\n"
        "<B>Улица работы: </b><br>\r\n<br>"
        "<br><br></body></html>\r\n");
    // The group form differs from the single page in two ways: each "<br>" after a field is
    // followed by CR LF, and the page closes with "<br><br></body></html>" and no rule.
    EXPECT_EQ(readFile(outFile(QStringLiteral("g.html"))), records::toCp1251(group));
    // okMessages_ grows only through expectOkMessage, so its order follows the order of the two
    // HTML commands. The texts are compared exactly as the program shows them.
    EXPECT_EQ(
        okMessages_,
        (QStringList{QStringLiteral("Запись экспортирована в файл ") + outFile(QStringLiteral("p.html")),
                     QStringLiteral("Группа экпортирована в файл ") + outFile(QStringLiteral("g.html"))}));
}

// Each case gives a sex, whether the maiden name line must appear, and the label before the
// spouse's name. An empty sex behaves like "Женский" in both the text and the HTML outputs.
TEST_F(ExportTest, SexDecidesTheMaidenNameAndTheSpouseLabel) {
    const struct {
        QString sex;
        bool maidenName;
        QString spouseLabel;
    } cases[] = {
        {QStringLiteral("Женский"), true, QStringLiteral("Супруг: ")},
        {QStringLiteral("Мужской"), false, QStringLiteral("Супруга: ")},
        {QString(), true, QStringLiteral("Супруг: ")},
    };
    // SCOPED_TRACE adds the case's sex to any failure, so a failing case can be told apart from
    // the others in the same loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sex.toStdString());
        records::TPeopleRecord rec = person(c.sex);
        records::setShortText(rec.Suprug, QStringLiteral("Олег"));
        // ExportPersonText and PersonHtml are called directly on the record, so this test needs no
        // open group or window command.
        const QString text = organiser::ExportPersonText(rec);
        EXPECT_EQ(text.contains(QStringLiteral("\r\nДевичья фамилия: Петрова\r\n")), c.maidenName);
        // In the text the spouse line follows a " \r\n" separator line, which the expected
        // fragment includes to fix its place.
        EXPECT_TRUE(text.contains(QStringLiteral("\r\n \r\n") + c.spouseLabel + QStringLiteral("Олег\r\n")));
        // The second argument chooses the page form. False gives the single person page with no CR
        // LF after "<br>"; true gives the group form, as ChildrenWeddingAndCommentBlocks compares.
        const QString html = organiser::PersonHtml(rec, false);
        EXPECT_EQ(html.contains(QStringLiteral("<B>Девичья фамилия: </b>")), c.maidenName);
        // In HTML the spouse block sits between a "<br>" before it and "<br><br>" after it.
        EXPECT_TRUE(
            html.contains(QStringLiteral("<br><B>") + c.spouseLabel + QStringLiteral("</b>Олег<br><br>")));
    }
}

// A man with two children, a wedding date, a spouse and a three-line comment. It covers the blocks
// that the zero record of the first test leaves empty.
TEST_F(ExportTest, ChildrenWeddingAndCommentBlocks) {
    records::TPeopleRecord rec = person(QStringLiteral("Мужской"));
    // The children are one text with CR LF between names; each export prints every name on its own
    // line after a tab.
    records::setShortText(rec.childrens, QStringLiteral("Катя\r\nПетя"));
    // With SuprugOk 1 and a date set, the expected output carries a wedding line whose date is
    // written as day, month name and year: 1995-06-07 gives "7 июня 1995 г.".
    rec.SuprugOk = 1;
    rec.SuprugDate = records::toTDateTime(QDate(1995, 6, 7));
    records::setShortText(rec.Suprug, QStringLiteral("Анна"));
    // The comment has an empty middle line. The text export writes every comment line followed by
    // a space and CR LF, so the empty line becomes " \r\n" between "раз \r\n" and "два \r\n".
    records::setCommentText(rec, QStringLiteral("раз\r\n\r\nдва"));
    const QString text = organiser::ExportPersonText(rec);
    // Expected tail of the text: a separator, the children header with two spaces, the tabbed
    // names, spouse and wedding lines, two separators, then the comment lines.
    EXPECT_TRUE(text.endsWith(QStringLiteral(" \r\n"
                                             "Дети:  \r\n\tКатя\r\n\tПетя\r\n"
                                             "Супруга: Анна\r\nДата свадьбы: 7 июня 1995 г.\r\n"
                                             " \r\n \r\n"
                                             "раз \r\n \r\nдва \r\n")))
        << text.toStdString();
    // In the group form the children header's "<br>" is followed by CR LF, as is every field line
    // after it.
    EXPECT_TRUE(organiser::PersonHtml(rec, true).contains(
        QStringLiteral("<br><B>Дети: </b> <br>\r\n\tКатя\r\n\tПетя\r\n"
                       "<B>Супруга: </b>Анна<br>\r\n<B>Дата свадьбы: </b>7 июня 1995 г.<br>\r\n<br>")));
    // In the single form the first name follows "<br>" directly. The CR LF between the names still
    // appears because it belongs to the children text itself.
    const QString html = organiser::PersonHtml(rec, false);
    EXPECT_TRUE(
        html.contains(QStringLiteral("<br><B>Дети: </b> <br>\tКатя\r\n\tПетя\r\n"
                                     "<B>Супруга: </b>Анна<br><B>Дата свадьбы: </b>7 июня 1995 г.<br><br>")));
    // The comment block opens with "<B>Комментарии:</b><br>". Each non-empty line gets an empty
    // "<B></b>" before it and "<br>" after it, while the empty middle line yields a bare "<br>".
    EXPECT_TRUE(
        html.endsWith(QStringLiteral("<br><br><B>Комментарии:</b><br><B></b>раз<br><br><B></b>два<br>")));

    // A person without children has no children line.
    EXPECT_FALSE(organiser::ExportPersonText(person(QString())).contains(QStringLiteral("Дети")));

    // 300 comment lines, all of them.
    QStringList lines;
    // 300 comment lines named s0 to s299 check that no line limit cuts the export short.
    for (int i = 0; i < 300; ++i)
        lines << QStringLiteral("s%1").arg(i);
    records::setCommentText(rec, lines.join(QStringLiteral("\r\n")));
    const QString withLines = organiser::ExportPersonText(rec);
    EXPECT_TRUE(withLines.contains(QStringLiteral(" \r\ns0 \r\ns1 \r\n")));
    EXPECT_TRUE(withLines.endsWith(QStringLiteral("\r\ns298 \r\ns299 \r\n")));
    // Every line holds exactly one Latin 's' and every label of the text is Cyrillic, so a count
    // of exactly 300 shows each line is present once.
    EXPECT_EQ(withLines.count(QLatin1Char('s')), 300);
    // The group form prefixes each of the 300 lines with "<B></b>", so the prefix count matches
    // the line count.
    EXPECT_EQ(organiser::PersonHtml(rec, true).count(QStringLiteral("<B></b>s")), 300);
}

// Each case is a comment starting with "FILE:" and the comment block expected at the end of the
// single page. A path on one line with no leading space becomes an <A href> link, and CR LF is
// written after the path in both the href and the link text.
TEST_F(ExportTest, AnAttachedPathBecomesALinkOnlyWhenItIsAPlainPath) {
    const struct {
        QString comment;
        QString html; // the comment block of the single person page
    } cases[] = {
        {QStringLiteral("FILE:/home/u/a.txt"),
         QStringLiteral("<B></b><A href=\"/home/u/a.txt\r\n\">/home/u/a.txt\r\n</a><br>")},
        {QStringLiteral("FILE:C:\\Док\\a.txt"),
         QStringLiteral("<B></b><A href=\"C:\\Док\\a.txt\r\n\">C:\\Док\\a.txt\r\n</a><br>")},
        {QStringLiteral("FILE:java\r\nscript:alert(1)"),
         QStringLiteral("<B></b>java\r\nscript:alert(1)\r\n<br>")},
        {QStringLiteral("FILE: data:text/html,x"), QStringLiteral("<B></b> data:text/html,x\r\n<br>")},
        {QStringLiteral("FILE:/a\"><script>x</script>"),
         QStringLiteral("<B></b><A href=\"/a&quot;&gt;&lt;script&gt;x&lt;/script&gt;\r\n\">"
                        "/a&quot;&gt;&lt;script&gt;x&lt;/script&gt;\r\n</a><br>")},
    };
    // Each record is built fresh from person(QString()), so only the comment differs between
    // cases.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.comment.toStdString());
        records::TPeopleRecord rec = person(QString());
        records::setCommentText(rec, c.comment);
        const QString html = organiser::PersonHtml(rec, false);
        // The "<br><br>" before the expected block anchors it to the end of the page, right after
        // the blank line that precedes the comment block.
        EXPECT_TRUE(html.endsWith(QStringLiteral("<br><br>") + c.html)) << html.toStdString();
        // The text export writes the comment as it stands.
        EXPECT_TRUE(organiser::ExportPersonText(rec).contains(
            c.comment.section(QStringLiteral("\r\n"), 0, 0) + QStringLiteral(" \r\n")));
    }
}

// Surname, children and comment each carry HTML-significant characters. The page writes &, ", <
// and > as entities in every one of those places.
TEST_F(ExportTest, TextsFromRecordsAreEscapedInHtml) {
    records::TPeopleRecord rec = person(QString());
    records::setShortText(rec.Surname, QStringLiteral("<b>Tom & \"Jerry\"</b>"));
    records::setShortText(rec.childrens, QStringLiteral("<i>"));
    records::setCommentText(rec, QStringLiteral("a<b"));
    const QString html = organiser::PersonHtml(rec, false);
    EXPECT_TRUE(html.startsWith(
        QStringLiteral("<B>Фамилия: </b>&lt;b&gt;Tom &amp; &quot;Jerry&quot;&lt;/b&gt;<br>")));
    EXPECT_TRUE(html.contains(QStringLiteral("\t&lt;i&gt;\r\n")));
    EXPECT_TRUE(html.endsWith(QStringLiteral("<B></b>a&lt;b<br>")));
    // EventHtml prints nameid as a bold label with ": ", then the date. Here the date field still
    // holds emptyRecord's value, which prints nothing.
    records::setShortText(rec.nameid, QStringLiteral("A&B"));
    EXPECT_EQ(organiser::EventHtml(rec), QStringLiteral("<B>A&amp;B: </b><br>"));
}

// The group holds two events, a woman and a text note. The event commands, the person commands and
// the text command are each tried on records of the right kind and then of the wrong kind.
TEST_F(ExportTest, EventPagesAndTheRuleBetweenPersons) {
    records::TPeopleRecord event = person(QString());
    event.RecordKind = records::rkEvent;
    records::setShortText(event.nameid, QStringLiteral("День города"));
    event.Birthday = records::toTDateTime(QDate(2000, 9, 1));
    records::TPeopleRecord second = event;
    records::setShortText(second.nameid, QStringLiteral("Юбилей"));
    second.Birthday = records::toTDateTime(QDate(2010, 1, 2));
    records::TPeopleRecord note = person(QString());
    note.RecordKind = records::rkText;
    records::setShortText(note.nameid, QStringLiteral("Я заметка"));
    // Row 0 is selected, the record HTML4Click exports below.
    openGroup({event, second, person(QStringLiteral("Женский")), note}, 0);

    dialogs_.nextFileName(outFile(QStringLiteral("e.html")));
    expectOkMessage();
    // HTML2Click writes every event of the group into one page, one "<B>name: </b>date<br>" per
    // event with no CR LF between them.
    form().HTML2Click();
    EXPECT_EQ(readFile(outFile(QStringLiteral("e.html"))),
              records::toCp1251(QStringLiteral("<html><body><B>День города: </b>1 сентября 2000 г.<br>"
                                               "<B>Юбилей: </b>2 января 2010 г.<br></body></html>\r\n")));
    dialogs_.nextFileName(outFile(QStringLiteral("one.html")));
    expectOkMessage();
    // HTML4Click writes only the selected event, in the same form as one line of the page above.
    form().HTML4Click();
    EXPECT_EQ(readFile(outFile(QStringLiteral("one.html"))),
              records::toCp1251(QStringLiteral(
                  "<html><body><B>День города: </b>1 сентября 2000 г.<br></body></html>\r\n")));
    EXPECT_EQ(
        okMessages_,
        (QStringList{QStringLiteral("Группа экпортирована в файл ") + outFile(QStringLiteral("e.html")),
                     QStringLiteral("Запись экпортирована в файл ") + outFile(QStringLiteral("one.html"))}));

    // The person is not the group's last record: the rule follows it.
    dialogs_.nextFileName(outFile(QStringLiteral("g.html")));
    expectOkMessage();
    // N68Click still writes only persons, yet the rule appears after the woman: the test records
    // that a later record of another kind is enough for the rule to follow.
    form().N68Click();
    EXPECT_TRUE(records::fromCp1251(readFile(outFile(QStringLiteral("g.html"))))
                    .endsWith(QStringLiteral(
                        "<br><B><br><hr width=350 align=\"left\" color=\"black\" size=1></b><br>\r\n"
                        "<br></body></html>\r\n")));

    // A record of the wrong kind, and a group without persons or events.
    form().SelectRow(0);
    // Row 0 holds an event, so the person page is refused; N44Click on the same row is refused
    // through a prompt instead.
    form().HTML3Click();
    form().N44Click();
    // Row 1 holds a record that is neither an event nor a text, as the two refusals that follow
    // show.
    form().SelectRow(1);
    form().HTML4Click();
    form().XT1Click();
    EXPECT_EQ(errorTexts(), (QStringList{QStringLiteral("Запись не типа \"Человек\""),
                                         QStringLiteral("Запись не типа \"Событие\""),
                                         QStringLiteral("Выделенная запись не типа \"Текст\"")}));
    // N44Click's refusal is checked by its prompt text rather than through errorTexts. It sits
    // three prompts from the end, before the prompts of the two later refusals.
    EXPECT_EQ(dialogs_.prompts().at(dialogs_.prompts().size() - 3).text,
              QStringLiteral("Требуется тип записи: человек"));
    // Each command refused through errorTexts also leaves its name in Error.log, read through
    // log().
    for (const char* name : {"HTML3Click", "HTML4Click", "XT1Click"})
        EXPECT_TRUE(log().contains(QString::fromLatin1(name))) << name;
}

// A group holding only a text record gives both group exports nothing to write, and each refuses
// with its own message and a log line.
TEST_F(ExportTest, GroupsWithoutPersonsOrEventsAreRefused) {
    openGroup({record(QStringLiteral("Заметка"), QStringLiteral("1"), records::rkText)});
    form().N68Click();
    form().HTML2Click();
    EXPECT_EQ(errorTexts(), (QStringList{QStringLiteral("Ненайдено записей типа Человек"),
                                         QStringLiteral("Ненайдено записей типа \"Событие\"")}));
    EXPECT_TRUE(log().contains(QStringLiteral("N68Click")));
    EXPECT_TRUE(log().contains(QStringLiteral("HTML2Click")));
}

TEST_F(ExportTest, AFailedWriteIsReportedKeepsTheOldFileAndShowsNoSuccess) {
    openGroup({person(QStringLiteral("Женский"))});
    // An existing folder as the chosen name fails whoever runs the test; so does a path through a file.
    QDir().mkpath(outFile(QStringLiteral("taken.html")));
    // "plain" is a file, so "plain/p.html" names a file inside something that is not a folder.
    writeFile(outFile(QStringLiteral("plain")), "x");
    for (const QString& chosen :
         {outFile(QStringLiteral("taken.html")), outFile(QStringLiteral("plain/p.html"))}) {
        SCOPED_TRACE(chosen.toStdString());
        dialogs_.nextFileName(chosen);
        form().HTML3Click();
        // The error starts with the chosen path and ": ". The reason after it is not compared,
        // since it depends on the system.
        EXPECT_TRUE(errorTexts().last().startsWith(chosen + QStringLiteral(": ")))
            << errorTexts().last().toStdString();
    }
    EXPECT_TRUE(okMessages_.isEmpty());
    // The folder that stood at the chosen name is still a folder after the failed write.
    EXPECT_TRUE(QFileInfo(outFile(QStringLiteral("taken.html"))).isDir());
    EXPECT_TRUE(log().contains(QStringLiteral("HTML3Click")));
}

TEST_F(ExportTest, AReadOnlyFolderKeepsTheFileItHolds) {
    openGroup({person(QStringLiteral("Женский"))});
    const QString old = outFile(QStringLiteral("old.txt"));
    writeFile(old, "old");
    // ReadOnly makes out_ unwritable for as long as it lives. writable() tells whether this user
    // can still write there, in which case nothing can be shown and the test is skipped.
    testing_support::ReadOnly readOnly(out_);
    if (readOnly.writable())
        GTEST_SKIP() << "the folder stays writable for this user";
    dialogs_.nextFileName(old);
    form().N44Click();
    // The old bytes remain, so the failed write did not empty or replace the file that was already
    // there.
    EXPECT_EQ(readFile(old), QByteArray("old"));
    EXPECT_TRUE(log().contains(QStringLiteral("N44Click")));
}

// Six text records cover an attached .TXT file, a missing attachment, two names that lead to one
// file name, an empty comment and an attachment of another kind. They are saved all at once, then
// one at a time, then into a folder where a write fails.
TEST_F(ExportTest, TextRecordsToFiles) {
    const QString attachedText = outFile(QStringLiteral("src.TXT"));
    // Windows-1251 and a byte no text holds; lone CR and LF become CR LF, the bytes stay.
    writeFile(attachedText, QByteArray("\xcf\xf0\xe8\xe2\xe5\xf2\n\x98\r", 9));
    // Builds a text record whose comment is the given text, a path after "FILE:" or nothing.
    const auto text = [](const QString& name, const QString& comment) {
        records::TPeopleRecord rec = MainFormTest::record(name, QString(), records::rkText);
        records::setCommentText(rec, comment);
        return rec;
    };
    openGroup({text(QStringLiteral("Вложение"), QStringLiteral("FILE:") + attachedText),
               text(QStringLiteral("Нет файла"), QStringLiteral("FILE:/nowhere/x.txt")),
               text(QStringLiteral("Про/стой"), QStringLiteral("один\r\nдва")),
               text(QStringLiteral("Простой"), QStringLiteral("позже")),
               text(QStringLiteral("Пустой"), QString()),
               text(QStringLiteral("Рисунок"), QStringLiteral("FILE:") + outFile(QStringLiteral("p.jpg")))});

    // N56Click asks for a folder through a modal prompt captioned "Куда сохранять" and writes one
    // file per text record into it.
    const QString all = tempBase_.filePath(QStringLiteral("all"));
    QDir().mkpath(all);
    dialogs_.nextFileName(all);
    expectOkMessage();
    form().N56Click();
    EXPECT_EQ(dialogs_.lastPrompt().kind, platform::PromptKind::Modal);
    EXPECT_EQ(dialogs_.prompts().first().caption, QStringLiteral("Куда сохранять"));
    const auto at = [&](const char* name) {
        return readFile(all + QLatin1Char('/') + QString::fromUtf8(name));
    };
    // The attached file is rewritten with its line ends turned into CR LF: the lone LF and the
    // trailing CR each gain one byte, so 9 bytes become 11, and every other byte stays as it was.
    EXPECT_EQ(at("Вложение.txt"), QByteArray("\xcf\xf0\xe8\xe2\xe5\xf2\r\n\x98\r\n", 11));
    // A missing attachment gives a one-line notice in place of the file's text.
    EXPECT_EQ(at("Нет файла.txt"), crlfFile({QStringLiteral("Присоединённый файл не найден!")}));
    // "Про/стой" and "Простой" share a file; the later one in list order wins.
    EXPECT_EQ(at("Простой.txt"), crlfFile({QStringLiteral("позже")}));
    // An empty comment gives an empty file, not a lone CR LF.
    EXPECT_EQ(at("Пустой.txt"), QByteArray());
    // The message is compared exactly, "\n\r" included.
    EXPECT_EQ(okMessages_,
              QStringList{QStringLiteral("Все текстовые записи\n\rсохранены в директорию: ") + all});

    // One text record: an attached ".TXT" is copied over an existing file.
    const QString target = outFile(QStringLiteral("copy.txt"));
    writeFile(target, "old");
    // XT1Click saves only the selected record. Row 0 is the record with the .TXT attachment, and
    // target already holds "old".
    form().SelectRow(0);
    dialogs_.nextFileName(target);
    expectOkMessage();
    form().XT1Click();
    // The save dialog comes before the message window's prompt, so it is second from the end.
    EXPECT_EQ(dialogs_.prompts().at(dialogs_.prompts().size() - 2).value, QStringLiteral("Вложение.txt"));
    // Saving one record copies the attachment byte for byte, unlike N56Click, which turned its
    // line ends into CR LF.
    EXPECT_EQ(readFile(target), readFile(attachedText));
    EXPECT_EQ(okMessages_.last(), QStringLiteral("Файл сохранён под именем: ") + target);

    // Its own text, as the comment pane shows it.
    form().SelectRow(2);
    dialogs_.nextFileName(target);
    expectOkMessage();
    form().XT1Click();
    EXPECT_EQ(dialogs_.prompts().at(dialogs_.prompts().size() - 2).value, QStringLiteral("Простой.txt"));
    EXPECT_EQ(readFile(target), crlfFile({QStringLiteral("один"), QStringLiteral("два")}));

    // Writing many files stops at the first that cannot be written and says so once.
    const QString again = tempBase_.filePath(QStringLiteral("again"));
    // A folder named "Простой.txt" stands where the third file of the list must go.
    QDir().mkpath(again + QStringLiteral("/Простой.txt"));
    dialogs_.nextFileName(again);
    // The count is kept so that the check below shows this run added no success message, even
    // though an OK answer was queued.
    const qsizetype messages = okMessages_.size();
    expectOkMessage();
    form().N56Click();
    EXPECT_EQ(okMessages_.size(), messages);
    EXPECT_EQ(errorTexts().size(), 1);
    EXPECT_TRUE(errorTexts().value(0).startsWith(again + QStringLiteral("/Простой.txt: ")));
    // Files are written in list order: the one before the failure exists, and "Пустой", which
    // comes after it, was never written.
    EXPECT_TRUE(QFile::exists(again + QStringLiteral("/Нет файла.txt")));
    EXPECT_FALSE(QFile::exists(again + QStringLiteral("/Пустой.txt")));

    // Another kind of attached file.
    form().SelectRow(5);
    dialogs_.nextFileName(target);
    form().XT1Click();
    EXPECT_EQ(errorTexts().size(), 2);
    EXPECT_EQ(errorTexts().last(), QStringLiteral("Присоединённый файл не того типа!"));
}

// The comment pane's button saves the record's comment. The save dialog suggests the nameid with
// '/' removed and ':' kept. Cancelling the question about replacing an existing file leads to a
// second save dialog, and the second name is written.
TEST_F(ExportTest, TheCommentSavedFromItsPaneAsksBeforeReplacingAndCancelAsksForANameAgain) {
    records::TPeopleRecord rec = person(QString());
    records::setShortText(rec.nameid, QStringLiteral("a/b:c"));
    records::setCommentText(rec, QStringLiteral("строка"));
    openGroup({rec});
    const QString existing = outFile(QStringLiteral("e.txt"));
    writeFile(existing, "old");
    dialogs_.nextFileName(existing);
    dialogs_.nextAnswer(platform::DialogButton::Cancel);
    dialogs_.nextFileName(outFile(QStringLiteral("n.txt")));
    auto* button =
        form().DetailView()->commentPane()->findChild<QToolButton*>(QStringLiteral("ToolButton10"));
    // ASSERT stops the test here, so the click below never runs on a missing or disabled button.
    ASSERT_TRUE(button && button->isEnabled());
    button->click();
    // allAnswersUsed shows all three queued answers were consumed: two save dialogs and the
    // question between them.
    EXPECT_TRUE(dialogs_.allAnswersUsed());
    EXPECT_EQ(dialogs_.prompts().first().value, QStringLiteral("ab:c.txt"));
    EXPECT_EQ(dialogs_.prompts().at(1).text, QStringLiteral("Файл существует! Заменить новым?"));
    EXPECT_EQ(dialogs_.prompts().at(2).kind, platform::PromptKind::SaveFile);
    // After Cancel the existing file keeps its bytes.
    EXPECT_EQ(readFile(existing), QByteArray("old"));
    EXPECT_EQ(readFile(outFile(QStringLiteral("n.txt"))), crlfFile({QStringLiteral("строка")}));
}

// --- copies of attached files

// While it lives, every copy of CopyWithProgress is held after its first block until released or
// stopped, ten seconds at most: a copy held on the window's own thread shows as a test that fails
// after that time rather than one that hangs.
class HeldCopy {
public:
    // The hook gets the copy's stop flag and, by the class's own description, runs after each
    // block. It captures state_ by value, so the State stays alive for as long as the hook itself
    // does. whenHeld runs inside the hook, on whichever thread calls it.
    explicit HeldCopy(std::function<void()> whenHeld = {}) {
        organiser::setCopyBlockHookForTesting(
            [state = state_, whenHeld = std::move(whenHeld)](const std::atomic<bool>& stop) {
                // exchange sets held and returns its old value, so only the first call waits;
                // every later block passes straight through.
                if (state->held.exchange(true))
                    return;
                if (whenHeld)
                    whenHeld();
                // Nothing tells this thread of the stop but the flag itself.
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                // Polls every millisecond until release, stop or the ten-second deadline,
                // whichever comes first.
                while (!state->released && !stop && std::chrono::steady_clock::now() < deadline)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                // stopSeen is true only when the stop flag ended the wait before any release. A
                // wait that ran out its deadline leaves it false.
                state->stopSeen = stop && !state->released;
            });
    }
    // Releasing first lets a copy that is still waiting finish its hold. Clearing the hook
    // afterwards means copies made later run without holds.
    ~HeldCopy() {
        release();
        organiser::setCopyBlockHookForTesting({});
    }
    // A copy would share the same State, and its destructor would release the hold and clear the
    // hook while the original still lives.
    HeldCopy(const HeldCopy&) = delete;
    HeldCopy& operator=(const HeldCopy&) = delete;

    void release() { state_->released = true; }
    // The copy ended its hold because it was asked to stop.
    bool stopSeen() const { return state_->stopSeen; }

private:
    // All three flags are written on one thread and read on another, hence atomic.
    struct State {
        std::atomic<bool> held{false};
        std::atomic<bool> released{false};
        std::atomic<bool> stopSeen{false};
    };
    // Shared with the copy's thread.
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// Sees the progress window come up, and after it the paints of one widget.
class ProgressWatch : public QObject {
public:
    // The filter is installed on the application, so it sees the events of every object, the
    // progress window and the list's viewport among them.
    ProgressWatch() { qApp->installEventFilter(this); }
    ~ProgressWatch() override { qApp->removeEventFilter(this); }

    std::function<void()> onShown;
    QWidget* painted = nullptr;
    std::function<void()> onPainted;
    int shown = 0;

protected:
    // A Show of a TForm8 counts as the progress window coming up. singleShot(0) runs onShown later
    // from the event loop, outside the filter, and each show schedules it again.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<organiser::TForm8*>(watched)) {
            ++shown;
            if (onShown)
                QTimer::singleShot(0, this, onShown);
        }
        // std::exchange hands onPainted to the timer and clears it, so a paint of the watched
        // widget fires the callback once.
        if (event->type() == QEvent::Paint && painted && watched == painted && onPainted)
            QTimer::singleShot(0, this, std::exchange(onPainted, nullptr));
        // Returning false lets every event reach its object unchanged.
        return false;
    }
};

class AttachmentCopy : public ExportTest {
protected:
    // A person whose comment attaches the file at path.
    static records::TPeopleRecord attaching(const QString& nameid, const QString& path,
                                            records::TRecordKind kind = records::rkPerson) {
        // The record is built by MainFormTest::record, and its comment attaches path through
        // "FILE:".
        records::TPeopleRecord rec = record(nameid, QStringLiteral("1"), kind);
        records::setCommentText(rec, QStringLiteral("FILE:") + path);
        return rec;
    }
    // A file of size bytes that takes no room on the disk: its copy still writes them all.
    static void sparseFile(const QString& path, qint64 size) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_TRUE(file.resize(size));
    }
    // Lists files, hidden ones too, whose names isTemporaryCopyName accepts: copies left behind by
    // a copy that did not finish.
    static QStringList copiesLeftIn(const QString& folder) {
        QStringList copies;
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
            if (records::isTemporaryCopyName(name))
                copies << name;
        return copies;
    }
};

// The attachment is four times the bound: a command that read it whole would raise the peak by at
// least 64 MiB and fail the check.
constexpr qint64 kLargeAttachment = 64 * 1024 * 1024;
constexpr qint64 kPeakBound = 16 * 1024 * 1024;

// The copies of an attached file that the commands make go in blocks, and so does the text of an
// attached file saved with every text record: the process's memory does not grow by the file's
// size, and the copy is whole.
TEST_F(AttachmentCopy, ACopyTakesNoMemoryTheSizeOfTheFile) {
    const QString video = tempBase_.filePath(QStringLiteral("video.mp4"));
    const QString notes = tempBase_.filePath(QStringLiteral("notes.txt"));
    sparseFile(video, kLargeAttachment);
    writeFile(notes, "строка");
    openGroup({attaching(QStringLiteral("Анна"), video),
               attaching(QStringLiteral("Заметки"), notes, records::rkText)});
    // The comment pane shows the text record's attachment while it is small.
    form().SelectRow(1);
    QByteArray lines;
    // Builds at least 64 MiB of lines ending alternately in lone CR (even n) and lone LF (odd n),
    // so that N56Click's conversion adds one byte per line end.
    for (int n = 0; lines.size() < kLargeAttachment; ++n)
        lines += "line " + QByteArray::number(n) + (n % 2 ? "\n" : "\r");
    writeFile(notes, lines);
    const QString group = tempBase_.filePath(QStringLiteral("group"));
    const QString texts = tempBase_.filePath(QStringLiteral("texts"));
    QDir().mkpath(group);
    QDir().mkpath(texts);
    // Each case gives a command label, the action that runs it, the copy it must leave and that
    // copy's expected size.
    const struct {
        const char* command;
        std::function<void()> run;
        QString copy;
        qint64 size;
    } cases[] = {
        {"Сохранить текст в файл (TXT)",
         [&] {
             dialogs_.nextFileName(outFile(QStringLiteral("copy.txt")));
             expectOkMessage();
             form().XT1Click();
         },
         outFile(QStringLiteral("copy.txt")), lines.size()},
        {"Сохранить в файл (peo)",
         [&] {
             form().SelectRow(0);
             dialogs_.nextFileName(outFile(QStringLiteral("a.peo")));
             form().N8Click();
         },
         outFile(QStringLiteral("video.mp4")), kLargeAttachment},
        {"Сохранить всю группу (peo)",
         [&] {
             dialogs_.nextFileName(group);
             expectOkMessage();
             form().N53Click();
         },
         group + QStringLiteral("/video.mp4"), kLargeAttachment},
        {"Сохранить все текстовые в файлы (TXT)",
         [&] {
             dialogs_.nextFileName(texts);
             expectOkMessage();
             form().N56Click();
         },
         texts + QStringLiteral("/Заметки.txt"), lines.size() + lines.count('\r') + lines.count('\n')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // peakMemoryGrowth runs the command and reports how much the process's peak memory grew; a
        // negative value means the peak could not be read.
        const qint64 growth = testing_support::peakMemoryGrowth(c.run);
        ASSERT_GE(growth, 0) << "the kernel does not tell the peak";
        EXPECT_LE(growth, kPeakBound);
        // The size shows the blockwise copy wrote every byte.
        EXPECT_EQ(QFileInfo(c.copy).size(), c.size);
    }
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(u'\n').toStdString();
}

// The move into the store from another file system copies in blocks too, and removes the
// original only once the copy is saved.
TEST_F(AttachmentCopy, AMoveFromAnotherFileSystemTakesNoMemoryTheSizeOfTheFile) {
    // OtherFileSystem supplies a place on a different file system from folder_. When none is
    // available, missing() says why and the test is skipped.
    const testing_support::OtherFileSystem other(folder_.path());
    if (!other.usable())
        GTEST_SKIP() << other.missing();
    const QString video = other.file(QStringLiteral("video.mp4"));
    sparseFile(video, kLargeAttachment);
    // The store path ends in '/', so appending the file name gives the file's path inside it.
    const QString store = folder_.file(QStringLiteral("Connect/"));
    records::TPeoples peoples;
    organiser::TForm2 editor(
        peoples, [] { return QStringLiteral("1"); }, store);
    // The queued name and Yes answer, in order, the file choice that N1 opens and the question
    // that follows it.
    dialogs_.nextFileName(video);
    dialogs_.nextAnswer(platform::DialogButton::Yes);
    const qint64 growth = testing_support::peakMemoryGrowth(
        [&] { editor.findChild<QAction*>(QStringLiteral("N1"))->trigger(); });
    ASSERT_GE(growth, 0) << "the kernel does not tell the peak";
    EXPECT_LE(growth, kPeakBound);
    EXPECT_EQ(QFileInfo(store + QStringLiteral("video.mp4")).size(), kLargeAttachment);
    // The original is gone and the copy is whole, so the removal came only after the copy was
    // saved.
    EXPECT_FALSE(QFileInfo::exists(video));
    // The comment now attaches the copy in the store rather than the original file.
    EXPECT_EQ(editor.findChild<QPlainTextEdit*>(QStringLiteral("comment"))->toPlainText(),
              QStringLiteral("FILE:") + store + QStringLiteral("video.mp4"));
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(u'\n').toStdString();
}

// A copy that ends within a moment shows no window. One that takes longer runs away from the
// window's thread: the progress window comes up after the moment, the main window paints, and a
// click that would open another group is dropped, since the command is still running.
TEST_F(AttachmentCopy, ALongCopyShowsItsProgressWhileTheWindowPaintsAndIgnoresInput) {
    const QString attached = tempBase_.filePath(QStringLiteral("scan.pdf"));
    writeFile(attached, "scan");
    // A second group gives the click made during the copy somewhere to go, so a click that was not
    // dropped would show in CurrentGroup.
    writeTree(QStringLiteral("Книга\r\n\tДрузья\r\n\tРабота\r\n"));
    writeGroup(QStringLiteral("Работа"), {record(QStringLiteral("Орлов"), QStringLiteral("3"))});
    openGroup({attaching(QStringLiteral("Анна"), attached)});
    ProgressWatch watch;

    // The first copy runs with no hold and ends within the moment, so no progress window appears.
    dialogs_.nextFileName(outFile(QStringLiteral("quick.peo")));
    form().N8Click();
    EXPECT_EQ(watch.shown, 0);
    EXPECT_EQ(readFile(outFile(QStringLiteral("scan.pdf"))), QByteArray("scan"));
    // Removing the quick copy means the check after the held copy reads that copy's own output.
    QFile::remove(outFile(QStringLiteral("scan.pdf")));

    // From here on every copy waits after its first block until released.
    HeldCopy held;
    QElapsedTimer running;
    qint64 shownAfterMs = -1;
    bool painted = false;
    QWidget* listArea = list().viewport();
    // Runs from the event loop while the copy is held. It checks the copy still runs, tries to
    // open the other group, then waits for a paint of the list area and releases the copy only
    // then, proving the window painted during the copy.
    watch.onShown = [&] {
        shownAfterMs = running.elapsed();
        EXPECT_TRUE(organiser::CopyRunning());
        clickNode(QStringLiteral("Работа"));
        watch.painted = listArea;
        watch.onPainted = [&] {
            painted = true;
            held.release();
        };
        listArea->update();
    };
    dialogs_.nextFileName(outFile(QStringLiteral("held.peo")));
    running.start();
    // N8Click returns only once the copy is over, yet onShown and onPainted run before it returns,
    // so the event loop keeps turning during the copy.
    form().N8Click();

    EXPECT_EQ(watch.shown, 1);
    // A coarse timer may fire up to 5 % early.
    EXPECT_GE(shownAfterMs, organiser::CopyProgressAfterMs * 95 / 100);
    EXPECT_TRUE(painted);
    EXPECT_FALSE(held.stopSeen());
    // The group chosen before the copy is still open, so the click made while the copy ran changed
    // nothing.
    EXPECT_EQ(form().CurrentGroup(), QStringLiteral("Друзья")) << "the click during the copy was not dropped";
    EXPECT_EQ(readFile(outFile(QStringLiteral("scan.pdf"))), QByteArray("scan"));
    EXPECT_EQ(readFile(outFile(QStringLiteral("held.peo"))).size(), 4118);
    EXPECT_FALSE(organiser::CopyRunning());
    // No progress window stays visible after the command ends.
    for (const auto* window : form().findChildren<organiser::TForm8*>())
        EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(errorTexts().isEmpty());
}

// A termination signal while a copy runs: the copy stops at once and leaves nothing, the
// command ends without a word, and the session's close writes its files.
TEST_F(AttachmentCopy, ATerminationSignalStopsTheCopyAndTheCloseRuns) {
    // After this call the SIGTERM raised below ends the exec() call further down, and the test
    // continues past it.
    platform::QuitOnTerminationSignals();
    const QString attached = tempBase_.filePath(QStringLiteral("scan.pdf"));
    writeFile(attached, "scan");
    openGroup({attaching(QStringLiteral("Анна"), attached)});
    // When the copy first holds, a SIGTERM is queued to the application's thread, so the signal
    // arrives while the copy waits in the hook.
    HeldCopy held([] {
        QMetaObject::invokeMethod(
            qApp, [] { ::raise(SIGTERM); }, Qt::QueuedConnection);
    });
    dialogs_.nextFileName(outFile(QStringLiteral("a.peo")));
    // N8Click is started from the event loop, so it runs inside exec(), which the signal then
    // brings to an end.
    QTimer::singleShot(0, &form(), [&] { form().N8Click(); });
    QCoreApplication::exec();

    // stopSeen shows the copy ended its hold through the stop flag, not through a release or the
    // deadline.
    EXPECT_TRUE(held.stopSeen());
    EXPECT_FALSE(QFileInfo::exists(outFile(QStringLiteral("scan.pdf"))));
    EXPECT_FALSE(QFileInfo::exists(outFile(QStringLiteral("a.peo"))));
    // No temporary copy is left in out_, and neither the copied attachment nor the .peo file
    // exists.
    EXPECT_TRUE(copiesLeftIn(out_).isEmpty());
    // The active group is found in the settings, so the session's close ran and wrote its files
    // after the signal.
    EXPECT_EQ(settings().read(records::keys::ActiveGroup), QStringLiteral("Друзья"));
    // Only the save dialog was shown: the stopped command raised no error box or message.
    EXPECT_EQ(dialogs_.prompts().size(), 1) << "no box after the save dialog";
    // killForm ends the window here, after the close the signal already triggered.
    killForm();
}

} // namespace
