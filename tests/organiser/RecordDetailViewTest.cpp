// The organiser's detail view: layouts shown one after another, the sex-dependent captions, the
// counter's count-down, the active page, the keypad keys, key filters, select-all and copying.
#include "organiser/detail/RecordDetailView.h"
#include "outside/DateTexts.h"
#include "records/DateTime.h"
#include "tests/common/FakeDesktop.h"
#include "tests/common/QtPrinters.h"
#include "tests/common/ScriptedDialogs.h"
#include "views/CommentPane.h"
#include "views/RecordPages.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>

#include <gtest/gtest.h>

#include <vector>

namespace {

using organiser::RecordDetailView;
using records::setShortText;
using views::RecordPages;

// Builds a minimal record of any kind on top of records::emptyRecord: the surname carries the
// title, the name a fixed text and the birthday a fixed date. Tests can then check that a field
// holds its record text whatever caption or visibility the layout gives it.
records::TPeopleRecord recordOf(records::TRecordKind kind, const QString& title = QStringLiteral("Запись")) {
    records::TPeopleRecord rec = records::emptyRecord();
    rec.RecordKind = kind;
    setShortText(rec.Surname, title);
    setShortText(rec.name, QStringLiteral("Имя или номер"));
    rec.Birthday = records::toTDateTime(QDate(1990, 4, 12));
    return rec;
}

// A person whose sex text is stored exactly as passed, so tests can feed a lower-case or empty
// value as well as the two known ones. married becomes SuprugOk 1 or 0, which decides whether the
// spouse and wedding-date controls show (see the last step of WomanThenManThenUnknownSex).
records::TPeopleRecord personOf(const QString& sex, bool married = true) {
    records::TPeopleRecord rec = recordOf(records::rkPerson, QStringLiteral("Петрова"));
    setShortText(rec.sex, sex);
    setShortText(rec.Maiden_name, QStringLiteral("Иванова"));
    rec.SuprugOk = married ? 1 : 0;
    setShortText(rec.Suprug, QStringLiteral("Супруг или супруга"));
    return rec;
}

// Every test works on one shown view with a fixed clock, so counter texts computed against now
// repeat from run to run. The dialogs and desktop members collect the prompts the view raises and
// the documents it asks to open, and tests read those back.
class RecordDetailViewTest : public ::testing::Test {
protected:
    // The clock goes in before the view shows anything. The view gets a fixed size because later
    // tests click and double-click at fixed points inside its fields and pages.
    void SetUp() override {
        records::setClock(&clock);
        view.resize(560, 520);
        view.show();
    }
    // The clock is a fixture member and dies with the fixture, so it is removed from records
    // before that happens.
    void TearDown() override { records::setClock(nullptr); }

    RecordPages& pages() { return *view.pages(); }
    // Looks up a field of the pages by its object name, the same names the step tables and
    // key-filter cases use.
    QLineEdit* field(const char* name) { return pages().field(QString::fromLatin1(name)); }

    // One visible fact of the view, as the step tables below name it.
    QString state(const QString& what) {
        // "tabs" joins the indices of the visible pages in order, so a person gives "012345", an
        // event "0" and a text record "5".
        if (what == QLatin1String("tabs")) {
            QString tabs;
            for (int page = 0; page < RecordPages::PageCount; ++page) {
                if (pages().isTabVisible(page))
                    tabs += QString::number(page);
            }
            return tabs;
        }
        // "page0" and "page5" give the tab's caption and picture number joined by a slash, as in
        // "Событие/1". One string checks both the caption and the picture.
        if (what == QLatin1String("page0") || what == QLatin1String("page5")) {
            const int page = what == QLatin1String("page0") ? 0 : 5;
            return pages().pageCaption(page) + QLatin1Char('/') + QString::number(pages().pagePicture(page));
        }
        if (what == QLatin1String("active"))
            return QString::number(view.pageControl()->currentIndex());
        if (what == QLatin1String("BirthdayTop"))
            return QString::number(pages().birthdayTop());
        if (what == QLatin1String("ToolBar2"))
            return view.commentPane()->toolBar()->isHidden() ? QStringLiteral("hidden")
                                                             : QStringLiteral("shown");
        // Any other name is a control. Its caption comes back, prefixed with "hidden " when the
        // control is not visible, so "hidden Имя" states both the caption kept and the visibility
        // lost.
        const QString caption = pages().caption(what);
        return pages().isControlVisible(what) ? caption : QStringLiteral("hidden ") + caption;
    }

    // One record to show and the states expected after it. Steps run in order on the same view, so
    // each step also checks what the previous layout left behind.
    struct Step {
        records::TPeopleRecord rec;
        std::vector<std::pair<const char*, const char*>> expected;
    };

    // Shows each step's record, then compares every named state. The step index and the state's
    // name go into the failure message to locate a mismatch.
    void run(const std::vector<Step>& steps) {
        for (size_t index = 0; index < steps.size(); ++index) {
            view.ShowRecord(steps[index].rec);
            for (const auto& [what, value] : steps[index].expected)
                EXPECT_EQ(state(QString::fromLatin1(what)), QString::fromUtf8(value))
                    << "step " << index << ", " << what;
        }
    }

    // A fixed noon. The counter cases are built from clock.now(), so "[Сегодня]" for six hours
    // later stays on the same day.
    records::FixedClock clock{QDateTime(QDate(2026, 3, 10), QTime(12, 0))};
    testing_support::ScriptedDialogs dialogs;
    testing_support::FakeDesktop desktop;
    RecordDetailView view;
};

// An event, then a phone, on the same view. The phone layout must bring the name field back and
// hide the date controls the event had shown.
TEST_F(RecordDetailViewTest, EventThenPhone) {
    run({
        {recordOf(records::rkEvent),
         {{"tabs", "0"},
          {"page0", "Событие/1"},
          {"Label1", "Событие"},
          {"Surname", "Название"},
          {"name", "hidden Имя"},
          {"Birthday", "Дата"},
          {"BirthdayTop", "79"},
          {"Year_of", "hidden Родился в год"}}},
        {recordOf(records::rkPhone),
         {{"tabs", "0"},
          {"page0", "Телефон/40"},
          {"Label1", "Телефон"},
          {"Surname", "Название"},
          {"name", "Телефон"},
          {"Birthday", "hidden Дата"},
          {"Label2", "hidden Дата рождения"}}},
    });
    // After the phone step the name field holds the record's own text, although its caption
    // changed from the event's to the phone's.
    EXPECT_EQ(field("name")->text(), QStringLiteral("Имя или номер"));
}

// A counter hides even Label1 and the name field. A person shown next must bring back all six
// tabs, the comment page with its comment caption, and the comment toolbar.
TEST_F(RecordDetailViewTest, CounterThenPerson) {
    run({
        {recordOf(records::rkCounter),
         {{"tabs", "0"},
          {"page0", "Дата/66"},
          {"Label1", "hidden Имя"},
          {"Surname", "Осталось"},
          {"name", "hidden Имя"},
          {"Birthday", "hidden Дата рождения"},
          {"Sex", "hidden Пол"}}},
        {personOf(QStringLiteral("Мужской")),
         {{"tabs", "012345"},
          {"page0", "Имя/12"},
          {"page5", "Комментарий/0"},
          {"Label1", "Имя"},
          {"Surname", "Фамилия"},
          {"name", "Имя"},
          {"Birthday", "Дата рождения"},
          {"BirthdayTop", "309"},
          {"Bevel2", ""},
          {"Label2", "Дата рождения"},
          {"ToolBar2", "shown"}}},
    });
}

// Captions follow the exact sex text only. A lower-case "женский" or an empty sex matches neither
// value, so the captions stay as the previous man set them. An unmarried woman, with SuprugOk 0,
// hides the spouse and wedding-date controls.
TEST_F(RecordDetailViewTest, WomanThenManThenUnknownSex) {
    run({
        {personOf(QStringLiteral("Женский")),
         {{"Maiden_name", "Девичья фамилия"}, {"Year_of", "Родилась в год"}, {"Suprug", "Супруг"}}},
        {personOf(QStringLiteral("Мужской")),
         {{"Maiden_name", "hidden Девичья фамилия"}, {"Year_of", "Родился в год"}, {"Suprug", "Супруга"}}},
        // The organiser leaves the captions of an unknown sex as the last person left them.
        {personOf(QStringLiteral("женский")),
         {{"Maiden_name", "hidden Девичья фамилия"}, {"Year_of", "Родился в год"}, {"Suprug", "Супруга"}}},
        {personOf(QString()), {{"Maiden_name", "hidden Девичья фамилия"}, {"Year_of", "Родился в год"}}},
        {personOf(QStringLiteral("Женский"), false),
         {{"Maiden_name", "Девичья фамилия"},
          {"Suprug", "hidden Супруг"},
          {"SuprugDate", "hidden Дата свадьбы"}}},
    });
    EXPECT_EQ(field("Maiden_name")->text(), QStringLiteral("Иванова"));
}

// Text and picture layouts show only page 5 and rename it. They also set its toolbar: shown for
// text, hidden for a picture. Layouts that hide page 5 leave its caption and toolbar as they were,
// and only a person resets them. The active page follows the single visible tab.
TEST_F(RecordDetailViewTest, CommentPageKeepsWhatTextAndPictureLayoutsLeft) {
    run({
        {recordOf(records::rkText),
         {{"tabs", "5"}, {"page5", "Текст/13"}, {"ToolBar2", "shown"}, {"active", "5"}}},
        {recordOf(records::rkPhone), {{"tabs", "0"}, {"page5", "Текст/13"}, {"active", "0"}}},
        {recordOf(records::rkPicture),
         {{"tabs", "5"}, {"page5", "Изображение/58"}, {"ToolBar2", "hidden"}, {"active", "5"}}},
        {recordOf(records::rkEvent), {{"tabs", "0"}, {"page5", "Изображение/58"}, {"ToolBar2", "hidden"}}},
        {personOf(QStringLiteral("Мужской")), {{"page5", "Комментарий/0"}, {"ToolBar2", "shown"}}},
    });
}

// Kind 7 has no layout. The view records it as the last layout kind yet keeps the phone layout on
// screen, and it still writes the new surname into the field.
TEST_F(RecordDetailViewTest, UnknownKindKeepsTheLayoutButFillsTheFields) {
    view.ShowRecord(recordOf(records::rkPhone));
    view.ShowRecord(recordOf(records::TRecordKind(7), QStringLiteral("странная")));
    EXPECT_EQ(view.LastLayoutKind(), 7);
    EXPECT_EQ(state(QStringLiteral("page0")), QStringLiteral("Телефон/40"));
    EXPECT_EQ(field("Surname")->text(), QStringLiteral("странная"));
}

TEST_F(RecordDetailViewTest, ActivePageAcrossLayouts) {
    // What the start-up restores survives emptying and the person layout the view starts in.
    view.pageControl()->setCurrentIndex(RecordPages::ContactPage);
    // Emptying the view and switching to the person layout before any record is shown must not
    // move the page that was set first.
    view.ClearRecordView();
    view.SetRecordLayout(records::rkPerson);
    view.ShowRecord(personOf(QStringLiteral("Мужской")));
    EXPECT_EQ(view.pageControl()->currentIndex(), RecordPages::ContactPage);

    // The comment page stays in front from one person to the next ...
    view.pageControl()->setCurrentIndex(RecordPages::CommentPage);
    view.ShowRecord(personOf(QStringLiteral("Женский")));
    EXPECT_EQ(view.pageControl()->currentIndex(), RecordPages::CommentPage);
    // ... and gives way to the name page when the person follows another layout.
    view.ShowRecord(recordOf(records::rkText));
    view.ShowRecord(personOf(QStringLiteral("Женский")));
    EXPECT_EQ(view.pageControl()->currentIndex(), RecordPages::NamePage);

    // Even a page other than the comment page is lost when a phone comes between two persons: the
    // second person opens at the name page.
    view.pageControl()->setCurrentIndex(RecordPages::PersonalPage);
    view.ShowRecord(recordOf(records::rkPhone));
    view.ShowRecord(personOf(QStringLiteral("Мужской")));
    EXPECT_EQ(view.pageControl()->currentIndex(), RecordPages::NamePage);
}

// With all six tabs visible, keypad 6 on the comment page wraps to page 0. Keypad 4 on page 0,
// with Shift held too, wraps back to page 5, and plain keypad 4 steps to page 4. The main
// keyboard's 4 is ignored. When only page 5 is visible, both keys stay on it.
TEST_F(RecordDetailViewTest, KeypadFourAndSixStepThroughVisiblePages) {
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
    view.ShowRecord(personOf(QStringLiteral("Мужской")));
    view.pageControl()->setCurrentIndex(RecordPages::CommentPage);
    view.FormKeyDown(Qt::Key_6, keypad);
    EXPECT_EQ(view.pageControl()->currentIndex(), 0);
    view.FormKeyDown(Qt::Key_4, keypad | Qt::ShiftModifier);
    EXPECT_EQ(view.pageControl()->currentIndex(), 5);
    view.FormKeyDown(Qt::Key_4, keypad);
    EXPECT_EQ(view.pageControl()->currentIndex(), 4);
    view.FormKeyDown(Qt::Key_4, Qt::NoModifier); // the 4 of the main keyboard
    EXPECT_EQ(view.pageControl()->currentIndex(), 4);

    view.ShowRecord(recordOf(records::rkText));
    for (int key : {Qt::Key_4, Qt::Key_6}) {
        view.FormKeyDown(key, keypad);
        EXPECT_EQ(view.pageControl()->currentIndex(), 5);
    }
}

// A counter shows the time left in the surname field under the caption "Осталось". A past target,
// a minute or 400 days ago, reads "[Произошло]". A target later the same day, noon plus six hours,
// reads "[Сегодня]".
TEST_F(RecordDetailViewTest, CounterCountDownAgainstNow) {
    const QDateTime now = clock.now();
    const auto counterAt = [](const QDateTime& target) {
        records::TPeopleRecord rec = recordOf(records::rkCounter, QStringLiteral("Отпуск"));
        rec.Birthday = records::toTDateTime(target);
        return rec;
    };
    struct Case {
        QDateTime target;
        QString expected; // empty: the date library's text of the time left
    };
    // The last two targets fall on a later day, so their expected text is left empty and taken
    // from the date library below.
    const Case cases[] = {
        {now.addSecs(-60), QStringLiteral("[Произошло]")},
        {now.addDays(-400), QStringLiteral("[Произошло]")},
        {now.addSecs(6 * 3600), QStringLiteral("[Сегодня]")},
        {QDateTime(now.date().addDays(1), QTime(9, 0)), QString()},
        {QDateTime(QDate(2027, 5, 20), QTime(0, 0)), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.toString(Qt::ISODate).toStdString());
        const records::TPeopleRecord rec = counterAt(c.target);
        view.ShowRecord(rec);
        // For later days the expected text comes from outside::howMuchTodo on the same record, so
        // the test does not repeat the library's wording.
        const QString expected = c.expected.isEmpty() ? outside::howMuchTodo(rec) : c.expected;
        EXPECT_EQ(field("Surname")->text(), expected);
        // Makes sure a case cannot pass by comparing two empty texts.
        EXPECT_FALSE(expected.isEmpty());
        EXPECT_EQ(pages().caption(QStringLiteral("Surname")), QStringLiteral("Осталось"));
    }
    // The loop ends on the far target, so the field must hold a count-down text and not one of the
    // bracketed states.
    EXPECT_FALSE(field("Surname")->text().startsWith(QLatin1Char('[')));
}

// A counter hides the comment page, yet its comment is still processed. A "FILE:" comment naming
// an existing file makes one request to the desktop to open that file, and the comment pane reads
// "Play: " followed by the path.
TEST_F(RecordDetailViewTest, CommentOfAHiddenPageIsStillShown) {
    QTemporaryDir dir;
    const QString song = dir.filePath(QStringLiteral("alarm.MP3"));
    QFile file(song);
    file.open(QIODevice::WriteOnly);
    file.write("ID3");
    file.close();
    records::TPeopleRecord rec = recordOf(records::rkCounter);
    records::setCommentText(rec, QStringLiteral("FILE:") + song);
    view.ShowRecord(rec);
    EXPECT_EQ(desktop.targets(testing_support::FakeDesktop::Action::OpenDocument), QStringList{song});
    EXPECT_EQ(view.commentPane()->comment()->toPlainText(), QStringLiteral("Play: ") + song);
}

// Types text as the keyboard does: a key press carrying each character.
void type(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        // The key code is the upper-case character and the event text is the character itself, so
        // case and non-Latin letters reach the field exactly as typed.
        QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// With editing on, each refused character raises one information box with a single OK button. For
// example, "(495)1+2;3 " has 11 characters and keeps 9, "(495)12;3", so two prompts are expected,
// for "+" and the trailing space.
TEST_F(RecordDetailViewTest, KeyFiltersRefuseWithTheirMessages) {
    view.SetFieldsReadOnly(false);
    const QString phones = QStringLiteral("Только цифры и \"(\", \")\", \"-\", \";\"");
    struct Case {
        const char* field;
        QString typed;
        QString kept;
        QString message;
    };
    const Case cases[] = {
        {"E_mail", QStringLiteral("ivЖan@ё.ru"), QStringLiteral("ivan@ё.ru"),
         QStringLiteral("Только латинский алфавит!")},
        {"www", QStringLiteral("Ёwww.яx"), QStringLiteral("Ёwww.x"),
         QStringLiteral("Только латинский алфавит!")},
        {"city_code", QStringLiteral("49a5"), QStringLiteral("495"), QStringLiteral("Только цифры")},
        {"Icq", QStringLiteral("1-2"), QStringLiteral("12"), QStringLiteral("Только цифры")},
        {"House_Telephon", QStringLiteral("(495)1+2;3 "), QStringLiteral("(495)12;3"), phones},
        {"misc_Telephon", QStringLiteral("1x"), QStringLiteral("1"), phones},
        {"mibile", QStringLiteral("+7-916"), QStringLiteral("7-916"), phones},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // Prompts and text are reset for each case, so the count and the kept text belong to that
        // case alone.
        dialogs.clearPrompts();
        field(c.field)->clear();
        type(field(c.field), c.typed);
        EXPECT_EQ(field(c.field)->text(), c.kept);
        // The count of prompts is typed length minus kept length, one box per dropped character.
        // ASSERT stops the case before lastPrompt is read if the count is off.
        ASSERT_EQ(dialogs.prompts().size(), c.typed.size() - c.kept.size());
        EXPECT_EQ(dialogs.lastPrompt().text, c.message);
        EXPECT_EQ(dialogs.lastPrompt().icon, platform::MessageIcon::Information);
        EXPECT_EQ(dialogs.lastPrompt().buttons, QList<platform::DialogButton>{platform::DialogButton::Ok});
    }
    // Fields without a filter take anything.
    dialogs.clearPrompts();
    // "pager" has no filter, so Latin and Cyrillic letters alike go in without a prompt.
    type(field("pager"), QStringLiteral("abcЖ"));
    EXPECT_EQ(field("pager")->text(), QStringLiteral("abcЖ"));
    EXPECT_TRUE(dialogs.prompts().isEmpty());
}

// The city code starts read-only. A refused character still raises its box, while an accepted one
// is silently not inserted. Copying works while the field is read-only.
TEST_F(RecordDetailViewTest, KeyFiltersLeaveEditingKeysAloneAndActOnReadOnlyFields) {
    records::TPeopleRecord rec = personOf(QStringLiteral("Мужской"));
    setShortText(rec.city_code, QStringLiteral("495"));
    view.ShowRecord(rec);
    view.pageControl()->setCurrentIndex(RecordPages::ContactPage);

    QLineEdit* code = field("city_code");
    // The first half of the test depends on the field being read-only at this point.
    ASSERT_TRUE(code->isReadOnly());
    type(code, QStringLiteral("z"));
    EXPECT_EQ(dialogs.prompts().size(), 1);
    EXPECT_EQ(code->text(), QStringLiteral("495"));
    type(code, QStringLiteral("7"));
    // "7" passes the digit filter, so no new box appears. The read-only field still keeps "495".
    EXPECT_EQ(dialogs.prompts().size(), 1);
    EXPECT_EQ(code->text(), QStringLiteral("495"));

    code->selectAll();
    QTest::keyClick(code, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("495"));

    // With editing on, Backspace at the end leaves "49". Ctrl+A and Ctrl+X cut "49" to the
    // clipboard, and Ctrl+V pastes it back. None of these editing keys raises a prompt, so the
    // count stays at 1.
    view.SetFieldsReadOnly(false);
    code->setCursorPosition(3);
    QTest::keyClick(code, Qt::Key_Backspace);
    QTest::keyClick(code, Qt::Key_Left);
    QTest::keyClick(code, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(code, Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(code->text().isEmpty());
    QTest::keyClick(code, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(code->text(), QStringLiteral("49"));
    EXPECT_EQ(dialogs.prompts().size(), 1);
}

// Nine controls stay read-only whatever the switch says, and every other field follows it. The
// comment pane follows it too.
TEST_F(RecordDetailViewTest, ReadOnlySwitchCoversItsThirtySixControls) {
    const QStringList alwaysReadOnly = {
        QStringLiteral("Birthday"),   QStringLiteral("Mark_zodiac"), QStringLiteral("Year_of"),
        QStringLiteral("DayOfWeekE"), QStringLiteral("now_Year"),    QStringLiteral("Sex"),
        QStringLiteral("SuprugOk"),   QStringLiteral("SuprugDate"),  QStringLiteral("Suprug")};
    for (bool readOnly : {false, true}) {
        view.SetFieldsReadOnly(readOnly);
        int switched = 0;
        for (const QString& name : pages().fieldNames()) {
            const bool fixed = alwaysReadOnly.contains(name);
            EXPECT_EQ(pages().field(name)->isReadOnly(), fixed || readOnly) << name.toStdString();
            switched += fixed ? 0 : 1;
        }
        EXPECT_EQ(view.commentPane()->comment()->isReadOnly(), readOnly);
        // switched counts the fields outside the fixed list. Adding one for the comment pane must
        // give 36, so a field added to the switch, or dropped from it, changes this total.
        EXPECT_EQ(switched + 1, 36);
    }
}

// A double click selects the whole surname, spaces included, "де Ла Фер". On the service page the
// same gesture on the organization field does not select the whole text.
TEST_F(RecordDetailViewTest, DoubleClickSelectsTheWholeTextExceptOnTheServicePage) {
    records::TPeopleRecord rec = personOf(QStringLiteral("Мужской"));
    setShortText(rec.Surname, QStringLiteral("де Ла Фер"));
    setShortText(rec.organization, QStringLiteral("НИИ Прибор"));
    view.ShowRecord(rec);

    QTest::mouseDClick(field("Surname"), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(field("Surname")->selectedText(), QStringLiteral("де Ла Фер"));

    view.pageControl()->setCurrentIndex(RecordPages::ServicePage);
    QTest::mouseDClick(field("organization"), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_NE(field("organization")->selectedText(), QStringLiteral("НИИ Прибор"));
}

// The copy commands take the address from the record as shown and leave no selection in the field.
// After clearing, the e-mail text is empty and the copy empties the clipboard instead of leaving
// the last address.
TEST_F(RecordDetailViewTest, CopyCommandsPutTheWholeAddressOnTheClipboard) {
    records::TPeopleRecord rec = personOf(QStringLiteral("Мужской"));
    setShortText(rec.E_mail, QStringLiteral("anna@example.ru"));
    setShortText(rec.www, QStringLiteral("http://example.ru"));
    view.ShowRecord(rec);
    EXPECT_EQ(view.emailText(), QStringLiteral("anna@example.ru"));

    view.N67Click();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("anna@example.ru"));
    EXPECT_FALSE(field("E_mail")->hasSelectedText());
    view.N80Click();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("http://example.ru"));

    view.ClearRecordView();
    EXPECT_TRUE(view.emailText().isEmpty());
    view.N67Click();
    EXPECT_EQ(QApplication::clipboard()->text(), QString());
}

// TabSheet1MouseUp is emitted for a release over a field as well as over the bare page, so the two
// clicks give a count of 2.
TEST_F(RecordDetailViewTest, MouseReleaseOverPagesAndFieldsIsReported) {
    QSignalSpy released(&view, &RecordDetailView::TabSheet1MouseUp);
    QTest::mouseClick(field("Surname"), Qt::LeftButton);
    QTest::mouseClick(pages().page(RecordPages::NamePage), Qt::LeftButton, {}, QPoint(5, 300));
    EXPECT_EQ(released.count(), 2);
}

// Clearing after a married woman empties the fields and the comment. It also hides the maiden-name
// and spouse controls she had shown.
TEST_F(RecordDetailViewTest, ClearingEmptiesWhatARecordFilled) {
    records::TPeopleRecord rec = personOf(QStringLiteral("Женский"));
    records::setCommentText(rec, QStringLiteral("заметка"));
    view.ShowRecord(rec);
    view.ClearRecordView();
    EXPECT_TRUE(field("Surname")->text().isEmpty());
    EXPECT_FALSE(pages().isControlVisible(QStringLiteral("Maiden_name")));
    EXPECT_FALSE(pages().isControlVisible(QStringLiteral("Suprug")));
    EXPECT_TRUE(view.commentPane()->comment()->toPlainText().isEmpty());
}

} // namespace
