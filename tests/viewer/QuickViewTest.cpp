// The quick view: which record it finds, its two layouts, and how it closes.
#include "FestivueFolder.h"

#include "outside/DateTexts.h"
#include "tests/common/TestJpeg.h"
#include "viewer/TForm1.h"
#include "views/RecordPages.h"
#include "views/TabRows.h"

#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <cerrno>
#include <string>

using namespace testing_support;

namespace {

class QuickViewTest : public FestivueFolder {
protected:
    // Delivers pending deleteLater events now, so a closed view that frees itself is gone before a
    // QPointer is checked.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Counts only visible TForm1 windows, so a closed view that is not yet deleted does not count.
    static QList<viewer::TForm1*> openViews() {
        QList<viewer::TForm1*> views;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* view = qobject_cast<viewer::TForm1*>(window); view && view->isVisible())
                views << view;
        return views;
    }

    // One record alone in the group "Люди", numbered 1.
    QPointer<viewer::TForm1> show(records::TPeopleRecord rec) {
        // The record's index text is set to "1" so that Open(..., "1") finds it. Each call
        // rewrites the group with this one record.
        records::setShortText(rec.RecordIndex, QStringLiteral("1"));
        writeRecords("Люди", {rec});
        return viewer::TForm1::Open(u8("Люди"), QStringLiteral("1"));
    }

    static records::TPeopleRecord personOfSex(const char* sex) {
        // The fixed date of birth and maiden name let the cases differ by the sex field alone.
        records::TPeopleRecord rec = makeRecord({records::rkPerson, "Саша Белова", QDate(1990, 6, 16)});
        records::setShortText(rec.sex, u8(sex));
        records::setShortText(rec.name, u8("Саша"));
        records::setShortText(rec.Maiden_name, u8("Чернова"));
        return rec;
    }
};

TEST_F(QuickViewTest, SexDecidesTheCaptionsAndTheMaidenName) {
    const struct {
        const char* sex;
        bool maiden;
        const char* yearOf;
        const char* spouse;
    } cases[] = {{"Женский", true, "Родилась в год", "Супруг"},
                 {"", true, "Родилась в год", "Супруг"},
                 {"Мужской", false, "Родился в год", "Супруга"}};
    for (const auto& c : cases) {
        QPointer<viewer::TForm1> view = show(personOfSex(c.sex));
        ASSERT_NE(view, nullptr);
        views::RecordPages* pages = view->pages();
        EXPECT_EQ(pages->isControlVisible("Maiden_name"), c.maiden) << c.sex;
        // The maiden name field holds its text even when it is hidden.
        EXPECT_EQ(pages->field("Maiden_name")->text(), u8("Чернова"));
        EXPECT_EQ(pages->caption("Year_of"), u8(c.yearOf)) << c.sex;
        EXPECT_EQ(pages->caption("Suprug"), u8(c.spouse)) << c.sex;
        EXPECT_EQ(pages->field("Sex")->text(), u8(c.sex));
        EXPECT_EQ(pages->currentPage(), views::RecordPages::NamePage);
        // A person keeps every tab visible, whatever the sex.
        for (int page = 0; page < views::RecordPages::PageCount; ++page)
            EXPECT_TRUE(pages->isTabVisible(page)) << page;
        view->close();
    }
}

TEST_F(QuickViewTest, AnEventShowsOnePageWithItsTitleAndItsDateWithoutYear) {
    records::TPeopleRecord rec = makeRecord({records::rkEvent, "День города", QDate(2000, 6, 15)});
    records::setShortText(rec.sex, u8("Женский"));
    QPointer<viewer::TForm1> view = show(rec);
    ASSERT_NE(view, nullptr);
    views::RecordPages* pages = view->pages();
    EXPECT_EQ(pages->pageCaption(0), u8("Событие"));
    EXPECT_EQ(pages->pagePicture(0), 1);
    for (int page = 1; page < views::RecordPages::PageCount; ++page)
        EXPECT_FALSE(pages->isTabVisible(page)) << page;
    EXPECT_EQ(pages->caption("Label1"), u8("Событие"));
    EXPECT_EQ(pages->caption("Surname"), u8("Название"));
    EXPECT_EQ(pages->field("Surname")->text(), u8("День города"));
    EXPECT_EQ(pages->caption("Birthday"), u8("Дата"));
    // The expected text comes from the same outside::dateToCoolStr call with false, so this checks
    // which call is used, not its wording.
    EXPECT_EQ(pages->field("Birthday")->text(), outside::dateToCoolStr(false, rec.Birthday));
    // With the name fields hidden, the date sits at 79; on a person's first page it sits at 309.
    EXPECT_EQ(pages->birthdayTop(), 79);
    for (const char* hidden : {"name", "Maiden_name", "Sex", "now_Year", "Mark_zodiac"})
        EXPECT_FALSE(pages->isControlVisible(QString::fromLatin1(hidden))) << hidden;
    view->close();
}

TEST_F(QuickViewTest, SpouseFieldsShowOnlyForTheMarried) {
    for (const bool married : {true, false}) {
        records::TPeopleRecord rec = personOfSex("Мужской");
        rec.SuprugOk = married;
        records::setShortText(rec.Suprug, u8("Ольга"));
        QPointer<viewer::TForm1> view = show(rec);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->pages()->isControlVisible("Suprug"), married);
        EXPECT_EQ(view->pages()->isControlVisible("SuprugDate"), married);
        // The expected text comes from convertSuprugOk with the same flag and sex, so it changes
        // with marriage even when the spouse fields are hidden.
        EXPECT_EQ(view->pages()->field("SuprugOk")->text(), outside::convertSuprugOk(married, u8("Мужской")));
        view->close();
    }
}

// The first page of a person: its fields top to bottom, white and without a border.
TEST_F(QuickViewTest, TheFirstPageShowsItsFieldsInOrderAsWhiteBorderlessEdits) {
    QPointer<viewer::TForm1> view = show(personOfSex("Женский"));
    ASSERT_NE(view, nullptr);
    const views::RecordPages* pages = view->pages();
    const char* order[] = {"Surname",         "name",      "Patronymic", "Nick",     "Maiden_name",
                           "Coherent_phrase", "Sex",       "Birthday",   "now_Year", "Mark_zodiac",
                           "Year_of",         "DayOfWeekE"};
    // Starting at -1 lets a first field at y 0 pass, and each later field must sit strictly lower
    // than the one before.
    int above = -1;
    for (const char* name : order) {
        const QLineEdit* field = pages->field(QString::fromLatin1(name));
        ASSERT_NE(field, nullptr) << name;
        EXPECT_TRUE(field->isVisible()) << name;
        EXPECT_GT(field->y(), above) << name;
        above = field->y();
        EXPECT_FALSE(field->hasFrame()) << name;
        EXPECT_EQ(field->palette().color(QPalette::Base), QColor(Qt::white)) << name;
    }
    EXPECT_EQ(pages->field(QStringLiteral("Birthday"))->y(), 309);
    // The tabs stand on the button face, not on the window's black.
    const QPalette tabs = pages->tabRows()->palette();
    // The window behind may be black, but the tab row's own palette must not be, and its text must
    // differ from its background.
    EXPECT_NE(tabs.color(QPalette::Window), QColor(Qt::black));
    EXPECT_NE(tabs.color(QPalette::ButtonText), tabs.color(QPalette::Window));
    view->close();
}

TEST_F(QuickViewTest, TypingChangesNothingStoredAndTheCommentShowsAsText) {
    records::TPeopleRecord rec = personOfSex("Женский");
    records::setCommentText(rec, u8("Любит тюльпаны"));
    QPointer<viewer::TForm1> view = show(rec);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->pages()->commentPane()->comment()->toPlainText(), u8("Любит тюльпаны"));
    EXPECT_TRUE(view->pages()->field("index")->text().isEmpty())
        << "an integer field holding 0 shows nothing";
    // The edit is made in the view only. Reopening reads the record from the file again and shows
    // the stored name.
    view->pages()->field("name")->setText(u8("Другое имя"));
    view->close();
    view = viewer::TForm1::Open(u8("Люди"), QStringLiteral("1"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->pages()->field("name")->text(), u8("Саша"));
    view->close();
}

TEST_F(QuickViewTest, AnAttachedTextFileInTheProgramFolderShowsInEitherEncoding) {
    const QString text = u8("Поздравить открыткой");
    // The same text is given first as CP1251 bytes and then as UTF-8 bytes, and both must show as
    // that text.
    for (const QByteArray& bytes : {records::toCp1251(text), text.toUtf8()}) {
        folder.write(QStringLiteral("Открытка.txt"), bytes);
        records::TPeopleRecord rec = personOfSex("Женский");
        records::setCommentText(rec, QStringLiteral("FILE:Открытка.txt")); // relative: the program folder
        QPointer<viewer::TForm1> view = show(rec);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->pages()->commentPane()->comment()->toPlainText(), text)
            << bytes.toHex().toStdString();
        view->close();
        // Frees the closed view before the next round writes the file again and opens a new one.
        flushDeletes();
    }
}

// Phone photos are shown whole: Qt's own limit would have left them empty.
TEST_F(QuickViewTest, AnAttachedPhoneCameraPhotoShowsAtItsFullSize) {
    // Each photo is large: 8000 by 6000 is 48 million pixels, and 12000 by 9000 is 108 million.
    for (const QSize size : {QSize(8000, 6000), QSize(12000, 9000)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        folder.write(QStringLiteral("Фото.JPG"), flatJpeg(size.width(), size.height(), QColor(200, 80, 20)));
        records::TPeopleRecord rec = personOfSex("Женский");
        records::setCommentText(rec, QStringLiteral("FILE:Фото.JPG"));
        QPointer<viewer::TForm1> view = show(rec);
        ASSERT_NE(view, nullptr);
        const QLabel* picture = view->pages()->commentPane()->picture();
        EXPECT_FALSE(picture->isHidden());
        const QImage shown = picture->pixmap().toImage();
        EXPECT_EQ(shown.size(), size);
        // The last pixel is checked, so the whole image must be decoded, not just its top.
        const QColor corner = shown.pixelColor(size.width() - 1, size.height() - 1);
        // JPEG coding shifts colors slightly, so a difference below 24, summed over the three
        // channels, is accepted.
        EXPECT_LT(qAbs(corner.red() - 200) + qAbs(corner.green() - 80) + qAbs(corner.blue() - 20), 24);
        view->close();
        flushDeletes();
    }
}

TEST_F(QuickViewTest, FindsTheRecordByItsNumberAndTakesTheLayoutOfItsKind) {
    const struct {
        const char* group;
        const char* number;
        QSize size;
    } cases[] = {{"Друзья", "12", {616, 523}}, {"Праздники", "20", {350, 200}}};
    for (const auto& c : cases) {
        QPointer<viewer::TForm1> view = viewer::TForm1::Open(u8(c.group), QString::fromLatin1(c.number));
        ASSERT_NE(view, nullptr) << c.number;
        EXPECT_TRUE(view->isVisible());
        EXPECT_TRUE(view->windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_EQ(view->windowTitle(), "Quick viewing record");
        EXPECT_EQ(view->size(), c.size) << c.number;
        view->close();
        flushDeletes();
        // Closing plus the posted-delete flush frees the view, so the QPointer becomes null.
        EXPECT_TRUE(view.isNull()) << "freed when it closes";
    }
}

TEST_F(QuickViewTest, ShowsNothingForANumberTheGroupDoesNotHold) {
    // Neither "012" nor " 12" opens record 12, so a leading zero or a leading space does not
    // match.
    const char* numbers[] = {"", "99", "012", " 12"};
    for (const char* number : numbers)
        EXPECT_EQ(viewer::TForm1::Open(u8("Друзья"), QString::fromLatin1(number)), nullptr) << number;
    EXPECT_EQ(viewer::TForm1::Open(u8("Нет такой"), QStringLiteral("12")), nullptr);
    // The failed opens leave no window behind.
    EXPECT_TRUE(openViews().isEmpty());
}

// The scan passes over a group it cannot read, whether a read fails or its memory cannot be had;
// the quick view of one of its hits says why it shows nothing instead of seeming not to find the
// record.
TEST_F(QuickViewTest, AGroupThatCannotBeReadIsPassedOverAndItsQuickViewSaysSo) {
    const struct {
        records::faults::Op op;
        int error;
        const char* reason;
    } cases[] = {{records::faults::Op::Read, EIO, "Друзья.pdb: "},
                 {records::faults::Op::Allocate, 0, "Друзья.pdb: недостаточно памяти"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        // Faults and boxes from the previous case are cleared, so each case starts clean.
        records::faults::clear();
        dialogs.clearPrompts();
        const auto form = start({});
        click(*form, "ToolButton16");
        auto* list = child<QTreeWidget>(*form, "ListView1");
        list->setCurrentItem(list->topLevelItem(0)); // Анна Смирнова, of "Друзья"
        // The fault is set after the first scan read the group, so only the quick view's own read
        // fails.
        records::faults::failOn(c.op, c.error, u8("Друзья.pdb"));
        form->N1Click();
        EXPECT_TRUE(openViews().isEmpty());
        ASSERT_EQ(dialogs.prompts().size(), 1);
        EXPECT_EQ(dialogs.lastPrompt().caption, u8("Ошибка"));
        // The box text names the file. The memory case adds its own reason, while the EIO case is
        // checked only up to the colon.
        EXPECT_TRUE(dialogs.lastPrompt().text.contains(u8(c.reason)))
            << dialogs.lastPrompt().text.toStdString();

        // The fault is still set, so this scan passes over the group: two hits remain and the
        // group still counts in FindGroup, but no second box appears.
        click(*form, "SpeedButton1");
        EXPECT_EQ(hitNames(*form), QStringList({u8("Глеб Орлов"), u8("День города")}));
        EXPECT_EQ(counter(*form, "FindGroup"), "4");
        EXPECT_EQ(counter(*form, "FindRecords"), "3");
        EXPECT_EQ(dialogs.prompts().size(), 1);
    }
}

TEST_F(QuickViewTest, DoubleClickOnAHitOpensItAndAHitWithoutNumberShowsNothing) {
    const auto form = start({});
    click(*form, "ToolButton16");
    auto* list = child<QTreeWidget>(*form, "ListView1");
    list->setCurrentItem(list->topLevelItem(2)); // Глеб Орлов: no record number
    form->N1Click();
    EXPECT_TRUE(openViews().isEmpty());
    list->setCurrentItem(list->topLevelItem(0));
    // The signal is emitted directly, as a real double click would emit it.
    emit list->itemDoubleClicked(list->topLevelItem(0), 0);
    ASSERT_EQ(openViews().size(), 1);
    // Closing the main form must take the open quick view with it.
    form->close();
    flushDeletes();
    EXPECT_TRUE(openViews().isEmpty()) << "closing Festivue closes its quick view";
}

TEST_F(QuickViewTest, EscapeAndTheLossOfActivationCloseIt) {
    const auto form = start({});
    QPointer<viewer::TForm1> view = viewer::TForm1::Open(u8("Друзья"), QStringLiteral("12"));
    ASSERT_NE(view, nullptr);
    // Escape closes the view, and the flush frees it.
    QTest::keyClick(view, Qt::Key_Escape);
    flushDeletes();
    EXPECT_TRUE(view.isNull());

    view = viewer::TForm1::Open(u8("Друзья"), QStringLiteral("12"));
    ASSERT_NE(view, nullptr);
    view->activateWindow();
    // QTRY_VERIFY polls, because activation reaches the window asynchronously.
    QTRY_VERIFY(view && view->isActiveWindow());
    // When the view loses activation to the main form, it closes and frees itself.
    form->activateWindow();
    QTRY_VERIFY(view.isNull());
}

} // namespace
