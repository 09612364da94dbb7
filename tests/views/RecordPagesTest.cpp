// The record pages: what every field shows of a record, the children list, the spouse fields,
// emptying, and the tab rule that keeps a visible page in front.
#include "views/RecordPages.h"
#include "outside/DateTexts.h"
#include "records/DateTime.h"
#include "tests/common/QtPrinters.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

using records::setShortText;
using views::RecordPages;

class RecordPagesTest : public ::testing::Test {
protected:
    void SetUp() override { records::setClock(&clock_); }
    void TearDown() override { records::setClock(nullptr); }

    // Looks a field up by its object name, so the names in the tests are widget names such as
    // "Sex" and "Post", not the record's "sex" and "post".
    QString text(const char* name) const { return pages.field(QString::fromLatin1(name))->text(); }

    // Pinned at 2026-03-10 12:00 so the age, zodiac and weekday fields derived from the birthday
    // give the same texts on every run.
    records::FixedClock clock_{QDateTime(QDate(2026, 3, 10), QTime(12, 0))};
    // Built with the quick-view comment style and no parent; the fixture owns it, and each test
    // starts from freshly constructed pages.
    RecordPages pages{views::CommentPane::Style::QuickView, nullptr};
};

// Fills every field the pages show, leaving Apartment_room, work_index and Icq at 0 so the first
// test can check that a zero integer shows as an empty field.
records::TPeopleRecord person() {
    records::TPeopleRecord rec = records::emptyRecord();
    rec.RecordKind = records::rkPerson;
    setShortText(rec.Surname, QStringLiteral("Петрова"));
    setShortText(rec.name, QStringLiteral("Анна"));
    setShortText(rec.Patronymic, QStringLiteral("Сергеевна"));
    setShortText(rec.Nick, QStringLiteral("Аня"));
    setShortText(rec.Maiden_name, QStringLiteral("Иванова"));
    setShortText(rec.Coherent_phrase, QStringLiteral("коллега"));
    setShortText(rec.sex, QStringLiteral("Женский"));
    rec.Birthday = records::toTDateTime(QDate(1985, 3, 5));
    setShortText(rec.country, QStringLiteral("Россия"));
    setShortText(rec.area, QStringLiteral("Московская"));
    rec.index = 141000;
    setShortText(rec.city, QStringLiteral("Мытищи"));
    setShortText(rec.street, QStringLiteral("Лесная"));
    rec.Number_house = 12;
    setShortText(rec.Acase, QStringLiteral("2"));
    rec.Apartment_room = 0;
    setShortText(rec.User_box, QStringLiteral("15"));
    setShortText(rec.organization, QStringLiteral("НИИ"));
    setShortText(rec.post, QStringLiteral("инженер"));
    setShortText(rec.Otdel, QStringLiteral("7"));
    rec.work_apartment_room = 301;
    setShortText(rec.org_telephon, QStringLiteral("111-22-33"));
    setShortText(rec.fax, QStringLiteral("111-22-34"));
    setShortText(rec.work_country, QStringLiteral("Россия"));
    setShortText(rec.work_area, QStringLiteral("Москва"));
    rec.work_index = 0;
    setShortText(rec.work_city, QStringLiteral("Москва"));
    setShortText(rec.work_street, QStringLiteral("Тверская"));
    setShortText(rec.E_mail, QStringLiteral("anna@example.ru"));
    setShortText(rec.www, QStringLiteral("www.example.ru"));
    rec.Icq = 0;
    setShortText(rec.House_Telephon, QStringLiteral("(495)123-45-67"));
    setShortText(rec.misc_Telephon, QStringLiteral("5-55"));
    setShortText(rec.city_code, QStringLiteral("495"));
    setShortText(rec.mibile, QStringLiteral("8-916-000-00-00"));
    setShortText(rec.pager, QStringLiteral("12345"));
    setShortText(rec.pager_telephon, QStringLiteral("222-33-44"));
    // A nonzero SuprugOk shows "Замужем" and makes the spouse name and date controls visible.
    rec.SuprugOk = 1;
    setShortText(rec.Suprug, QStringLiteral("Пётр"));
    rec.SuprugDate = records::toTDateTime(QDate(2010, 6, 19));
    // Children are CRLF-separated with a trailing CRLF; the expected list has two rows, so the
    // trailing break must not add an empty row.
    setShortText(rec.childrens, QStringLiteral("Маша\r\nСаша\r\n"));
    setShortText(rec.nameid, QStringLiteral("Петрова Анна"));
    records::setCommentText(rec, QStringLiteral("любит сирень"));
    return rec;
}

// Pairs each field name with its expected text; the size assertion below makes a newly added field
// fail here until it gets a row.
TEST_F(RecordPagesTest, EveryFieldShowsItsRecordFieldAndZeroIntegersShowEmpty) {
    const records::TPeopleRecord rec = person();
    pages.FillFields(rec);
    // The derived rows follow from 1985-03-05 and the fixed clock: now_Year is 2026 - 1985 = 41
    // because March 5 is already past on March 10, and that date is a Tuesday.
    const std::pair<const char*, QString> expected[] = {
        {"Surname", QStringLiteral("Петрова")},
        {"name", QStringLiteral("Анна")},
        {"Patronymic", QStringLiteral("Сергеевна")},
        {"Nick", QStringLiteral("Аня")},
        {"Maiden_name", QStringLiteral("Иванова")},
        {"Coherent_phrase", QStringLiteral("коллега")},
        {"Birthday", outside::dateToCoolStr(true, rec.Birthday)},
        {"Mark_zodiac", QStringLiteral("Рыбы")},
        {"Year_of", QStringLiteral("Быка")},
        {"DayOfWeekE", QStringLiteral("Вторник")},
        {"now_Year", QStringLiteral("41")},
        {"Sex", QStringLiteral("Женский")},
        {"country", QStringLiteral("Россия")},
        {"area", QStringLiteral("Московская")},
        {"index", QStringLiteral("141000")},
        {"city", QStringLiteral("Мытищи")},
        {"street", QStringLiteral("Лесная")},
        {"Number_house", QStringLiteral("12")},
        {"Acase", QStringLiteral("2")},
        {"Apartment_room", QString()},
        {"User_box", QStringLiteral("15")},
        {"organization", QStringLiteral("НИИ")},
        {"Post", QStringLiteral("инженер")},
        {"Otdel", QStringLiteral("7")},
        {"work_apartment_room", QStringLiteral("301")},
        {"org_telephon", QStringLiteral("111-22-33")},
        {"fax", QStringLiteral("111-22-34")},
        {"work_country", QStringLiteral("Россия")},
        {"work_area", QStringLiteral("Москва")},
        {"work_index", QString()},
        {"work_city", QStringLiteral("Москва")},
        {"work_street", QStringLiteral("Тверская")},
        {"E_mail", QStringLiteral("anna@example.ru")},
        {"www", QStringLiteral("www.example.ru")},
        {"Icq", QString()},
        {"House_Telephon", QStringLiteral("(495)123-45-67")},
        {"misc_Telephon", QStringLiteral("5-55")},
        {"city_code", QStringLiteral("495")},
        {"mibile", QStringLiteral("8-916-000-00-00")},
        {"pager", QStringLiteral("12345")},
        {"pager_telephon", QStringLiteral("222-33-44")},
        {"SuprugOk", QStringLiteral("Замужем")},
        {"SuprugDate", outside::dateToCoolStr(true, rec.SuprugDate)},
        {"Suprug", QStringLiteral("Пётр")},
    };
    // Stops before the loop if the pages gain or lose a field, so a field missing from the table
    // cannot pass unnoticed.
    ASSERT_EQ(pages.fieldNames().size(), std::size(expected));
    for (const auto& [name, value] : expected)
        EXPECT_EQ(text(name), value) << name;
    // Without this, an empty text from dateToCoolStr would make the Birthday row pass trivially.
    EXPECT_FALSE(text("Birthday").isEmpty());

    // Reads the children back row by row, since they go into a list widget rather than a line
    // edit.
    QStringList children;
    for (int row = 0; row < pages.childrens()->count(); ++row)
        children << pages.childrens()->item(row)->text();
    EXPECT_EQ(children, (QStringList{QStringLiteral("Маша"), QStringLiteral("Саша")}));
    EXPECT_TRUE(pages.isControlVisible(QStringLiteral("Suprug")));
    EXPECT_TRUE(pages.isControlVisible(QStringLiteral("SuprugDate")));
    EXPECT_EQ(pages.commentPane()->comment()->toPlainText(), QStringLiteral("любит сирень"));
}

// An event record shows its date through the yearless form of dateToCoolStr, while a person gets
// the form with the year.
TEST_F(RecordPagesTest, AnEventDateIsAskedWithoutItsYear) {
    records::TPeopleRecord rec = person();
    rec.RecordKind = records::rkEvent;
    pages.FillFields(rec);
    EXPECT_EQ(text("Birthday"), outside::dateToCoolStr(false, rec.Birthday));
    // Proves the two date forms differ for this date; otherwise the previous check could not tell
    // them apart.
    EXPECT_NE(text("Birthday"), outside::dateToCoolStr(true, rec.Birthday));
}

// Filling and then emptying checks which fields ClearFields resets and which controls it hides.
TEST_F(RecordPagesTest, UnmarriedHidesTheSpouseAndEmptyingKeepsItsHiddenTexts) {
    records::TPeopleRecord rec = person();
    pages.FillFields(rec);
    // Passing true to applySexLabels shows the maiden-name control; ClearFields is expected to
    // hide it again.
    pages.applySexLabels(true);
    EXPECT_TRUE(pages.isControlVisible(QStringLiteral("Maiden_name")));

    // Every field is emptied except Suprug and SuprugDate, which keep their texts and are only
    // hidden.
    pages.ClearFields();
    for (const QString& name : pages.fieldNames()) {
        if (name != QLatin1String("Suprug") && name != QLatin1String("SuprugDate")) {
            EXPECT_TRUE(pages.field(name)->text().isEmpty()) << name.toStdString();
        }
    }
    EXPECT_EQ(text("Suprug"), QStringLiteral("Пётр"));
    EXPECT_EQ(pages.childrens()->count(), 0);
    EXPECT_FALSE(pages.isControlVisible(QStringLiteral("Suprug")));
    EXPECT_FALSE(pages.isControlVisible(QStringLiteral("SuprugDate")));
    EXPECT_FALSE(pages.isControlVisible(QStringLiteral("Maiden_name")));
    // isVisibleTo(&pages) is used because the pages are never shown on screen, so plain isVisible
    // would be false for every widget.
    EXPECT_FALSE(pages.fieldCaption(QStringLiteral("Maiden_name"))->isVisibleTo(&pages));
    EXPECT_TRUE(pages.commentPane()->comment()->toPlainText().isEmpty());

    // With SuprugOk at 0, filling keeps the spouse controls hidden and the status reads "Не
    // замужем".
    rec.SuprugOk = 0;
    pages.FillFields(rec);
    EXPECT_FALSE(pages.isControlVisible(QStringLiteral("Suprug")));
    EXPECT_EQ(text("SuprugOk"), QStringLiteral("Не замужем"));
}

// Each page has an object name, a caption and a picture number; the numbers are positions in
// QuickViewImage. The names do not follow tab order: TabSheet6 is the third page.
TEST_F(RecordPagesTest, PagesAndFieldsAreNamedAndCaptionedAsDesigned) {
    const std::tuple<const char*, const char*, int> expectedPages[] = {
        {"TabSheet1", "Имя", 12},        {"TabSheet2", "Адрес", 4},   {"TabSheet6", "Служба", 18},
        {"TabSheet3", "Пути связи", 24}, {"TabSheet4", "Личное", 38}, {"TabSheet5", "Комментарий", 3},
    };
    for (int index = 0; index < RecordPages::PageCount; ++index) {
        const auto& [name, caption, picture] = expectedPages[index];
        EXPECT_EQ(pages.page(index)->objectName(), QString::fromLatin1(name));
        EXPECT_EQ(pages.pageCaption(index), QString::fromUtf8(caption));
        EXPECT_EQ(pages.pagePicture(index), picture);
    }
    auto* surname = pages.findChild<QLineEdit*>(QStringLiteral("Surname"));
    auto* surnameLabel = pages.findChild<QLabel*>(QStringLiteral("SurnameLabel"));
    ASSERT_TRUE(surname && surnameLabel);
    EXPECT_EQ(surnameLabel->text(), QStringLiteral("Фамилия"));
    // The edit starts 15 pixels to the right of its label's right edge.
    EXPECT_EQ(surname->x() - (surnameLabel->x() + surnameLabel->width()), 15);
    EXPECT_EQ(pages.caption(QStringLiteral("Label15")), QStringLiteral("Дети"));
    // The C++ escape "\\" puts a single backslash in the caption.
    EXPECT_EQ(pages.caption(QStringLiteral("User_box")), QStringLiteral("а\\я"));
    EXPECT_EQ(pages.fieldNamesOf(RecordPages::ServicePage).size(), 11);

    // On pages that have never been filled, the derived and spouse fields are empty and read-only,
    // so the user cannot type into computed values.
    for (const char* readOnly : {"Birthday", "Mark_zodiac", "Year_of", "DayOfWeekE", "now_Year", "Sex",
                                 "SuprugOk", "SuprugDate", "Suprug"})
        EXPECT_TRUE(text(readOnly).isEmpty() && pages.field(QString::fromLatin1(readOnly))->isReadOnly())
            << readOnly;
    EXPECT_FALSE(pages.field(QStringLiteral("Surname"))->isReadOnly());
    // Birthday starts at y = 309; placeBirthday moves the edit and its caption together, here to
    // 79.
    EXPECT_EQ(pages.birthdayTop(), 309);
    pages.placeBirthday(79);
    EXPECT_EQ(pages.birthdayTop(), 79);
    EXPECT_EQ(pages.fieldCaption(QStringLiteral("Birthday"))->y(), 79);
}

// Whenever the current page's tab is hidden, the current page moves to the first visible tab, and
// a hidden page cannot be made current.
TEST_F(RecordPagesTest, TheActivePageIsAlwaysOneWithAVisibleTab) {
    pages.setCurrentPage(RecordPages::ContactPage);
    // Hides every tab except page 0, so NamePage is the only page left for ContactPage to yield
    // to.
    for (int page = 1; page < RecordPages::PageCount; ++page)
        pages.setTabVisible(page, false);
    EXPECT_EQ(pages.currentPage(), RecordPages::NamePage);

    // Hiding the active page gives way to the first visible page, not to its neighbour.
    for (int page = 1; page < RecordPages::PageCount; ++page)
        pages.setTabVisible(page, true);
    pages.setCurrentPage(RecordPages::PersonalPage);
    pages.setTabVisible(RecordPages::PersonalPage, false);
    EXPECT_EQ(pages.currentPage(), RecordPages::NamePage);

    // A page whose tab is hidden cannot be chosen from outside either.
    pages.setTabVisible(RecordPages::NamePage, false);
    EXPECT_EQ(pages.currentPage(), RecordPages::AddressPage);
    // Asking for a page with a hidden tab is ignored, and the current page stays AddressPage.
    pages.setCurrentPage(RecordPages::PersonalPage);
    EXPECT_EQ(pages.currentPage(), RecordPages::AddressPage);
}

} // namespace
