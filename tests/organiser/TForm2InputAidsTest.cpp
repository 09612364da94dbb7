// The record editor's input aids: page keys, key filters, the focus ring, tidying on leave, the
// default address, the comment page, attachments and the colour swatch.
#include "tests/organiser/EditorFixture.h"

#include "organiser/editor/AttachmentFile.h"
#include "organiser/editor/DefaultAddress.h"
#include "records/Codec1251.h"
#include "records/CustomColors.h"
#include "records/Settings.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

using testing_support::EditorFixture;
using testing_support::FakeDesktop;

namespace {

// Messages the key filters show for a refused character; they are compared with messages() below.
const QString kDigitsOnly = QStringLiteral("Только цифры");
const QString kPhoneChars = QStringLiteral("Только цифры и \"(\", \")\", \"-\", \";\"");
const QString kNoDigits = QStringLiteral("Без цифр");
const QString kLatinOnly = QStringLiteral("Только латинский алфавит!");

class TForm2InputAids : public EditorFixture {
protected:
    // The application's focus widget, used to check where an arrow key moved the focus.
    QWidget* focused() { return QApplication::focusWidget(); }
    // The attachment store's folder, with its trailing slash so that a file name can be appended
    // directly.
    QString store() { return folder.file("Connect/"); }
};

} // namespace

// Refused characters are dropped and the field's message is shown, while the rest are kept in
// order. For example, "+7(916)1-2;3" loses only the plus, and the name field refuses "1" under
// kind 0 but takes "112" under kind 2. Fields without a filter, such as city_code, work_index and
// Nick, take everything and show nothing.
TEST_F(TForm2InputAids, KeyFiltersKeepWhatTheFieldTakesAndExplainTheRest) {
    struct Case {
        const char* field;
        int kind;
        QString typed;
        QString kept;
        QStringList shown;
    };
    const Case cases[] = {
        {"index", 0, QStringLiteral("12a"), QStringLiteral("12"), {kDigitsOnly}},
        {"Number_house", 0, QStringLiteral("7-"), QStringLiteral("7"), {kDigitsOnly}},
        {"city_code", 0, QStringLiteral("495"), QStringLiteral("495"), {}},
        {"mibile", 0, QStringLiteral("+7(916)1-2;3"), QStringLiteral("7(916)1-2;3"), {kPhoneChars}},
        {"House_Telephon", 0, QStringLiteral("1 2"), QStringLiteral("12"), {kPhoneChars}},
        {"name", 0, QStringLiteral("Иван1"), QStringLiteral("Иван"), {kNoDigits}},
        {"Suprug", 0, QStringLiteral("Анна2"), QStringLiteral("Анна"), {kNoDigits}},
        {"name", 2, QStringLiteral("112"), QStringLiteral("112"), {}},
        {"E_mail", 0, QStringLiteral("ivanЖ@x.ru"), QStringLiteral("ivan@x.ru"), {kLatinOnly}},
        {"www", 0, QStringLiteral("Ёё.ru"), QStringLiteral("Ёё.ru"), {}},
        {"work_index", 0, QStringLiteral("abc"), QStringLiteral("abc"), {}},
        {"Nick", 0, QStringLiteral("Ваня7"), QStringLiteral("Ваня7"), {}},
    };
    for (const Case& c : cases) {
        organiser::TForm2 editor(
            peoples, [] { return QStringLiteral("1"); }, QString());
        // Both the kind combo and the layout are set, since which filter a field uses depends on
        // the kind.
        editor.KindCombo()->setCurrentIndex(c.kind);
        editor.SetLayout(c.kind);
        auto* field = editor.findChild<QLineEdit*>(QString::fromLatin1(c.field));
        // Clears the previous case's prompts, so that messages() holds only this case's.
        dialogs.clearPrompts();
        type(field, c.typed);
        EXPECT_EQ(field->text(), c.kept) << c.field;
        EXPECT_EQ(messages(), c.shown) << c.field;
    }
}

// Backspace and Ctrl+A arrive carrying control characters as text. The digits-only filter must
// pass them without a message, or plain editing in a filtered field would be refused.
TEST_F(TForm2InputAids, BackspaceAndShortcutsPassTheFilters) {
    QLineEdit* index = edit("index");
    type(index, QStringLiteral("123"));
    press(index, Qt::Key_Backspace, QStringLiteral("\b"));
    EXPECT_EQ(index->text(), QStringLiteral("12"));
    press(index, Qt::Key_A, QStringLiteral("\x01"), Qt::ControlModifier);
    // Delete then removes everything that Ctrl+A selected.
    press(index, Qt::Key_Delete);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(index->text(), QString());
}

// F1 steps back and F2 forward through page indexes, wrapping at both ends: F1 on page 0 goes to
// 5, and F2 on page 5 goes to 0.
TEST_F(TForm2InputAids, F1AndF2StepThroughAllSixPagesByIndexHiddenTabsIncluded) {
    shownForm();
    QTabWidget* pages = form().PageControl();
    QWidget* surname = edit("Surname");
    press(surname, Qt::Key_F1);
    EXPECT_EQ(pages->currentIndex(), 5);
    press(find("comment"), Qt::Key_F2);
    EXPECT_EQ(pages->currentIndex(), 0);

    // Under rkPhone tab 1 is hidden, yet F2 from page 0 still lands on index 1 and its area field
    // becomes visible.
    chooseKind(records::rkPhone);
    EXPECT_FALSE(pages->isTabVisible(1));
    press(surname, Qt::Key_F2);
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_TRUE(find("area")->isVisible());
    // Text notes show only the comment page; F2 still walks on from it.
    chooseKind(records::rkText);
    EXPECT_EQ(pages->currentIndex(), 5);
    // F2 from the comment page wraps to index 0 although that page is hidden for text notes.
    press(find("recordname"), Qt::Key_F2);
    EXPECT_EQ(pages->currentIndex(), 0);
}

// Up and Down move to the previous or next field of a fixed ring only when that field can take the
// focus; otherwise the focus stays put. Maiden_name sits between Nick and Coherent_phrase and is
// skipped unless visible, so Down from Nick lands on Coherent_phrase for sex item 0 and on
// Maiden_name for item 1.
TEST_F(TForm2InputAids, ArrowKeysMoveAlongTheFocusRingWhereTheTargetCanTakeTheFocus) {
    struct Case {
        int kind;
        int sex; // item of the sex combo
        int page;
        const char* from;
        Qt::Key key;
        const char* to;
    };
    const Case cases[] = {
        {0, 0, 0, "Surname", Qt::Key_Down, "name"},
        {0, 0, 0, "Surname", Qt::Key_Up, "sex"},
        {0, 0, 0, "Nick", Qt::Key_Down, "Coherent_phrase"},
        {0, 1, 0, "Nick", Qt::Key_Down, "Maiden_name"},
        {0, 1, 0, "Maiden_name", Qt::Key_Down, "Coherent_phrase"},
        {0, 0, 0, "Coherent_phrase", Qt::Key_Up, "Nick"},
        {0, 1, 0, "Coherent_phrase", Qt::Key_Up, "Maiden_name"},
        {0, 0, 0, "nameid", Qt::Key_Down, "Birthday"},
        {0, 0, 0, "nameid", Qt::Key_Up, "sex"},
        {0, 0, 1, "User_box", Qt::Key_Down, "country"},
        {0, 0, 1, "area", Qt::Key_Up, "country"},
        {0, 0, 2, "work_street", Qt::Key_Down, "organization"},
        {0, 0, 2, "fax", Qt::Key_Down, "work_country"},
        {0, 0, 3, "pager_telephon", Qt::Key_Down, "E_mail"},
        {0, 0, 3, "E_mail", Qt::Key_Up, "pager_telephon"},
        // No move: the target is hidden, on another page, or the row is a person's only.
        {2, 0, 0, "name", Qt::Key_Down, "name"},
        {4, 0, 0, "Surname", Qt::Key_Down, "Surname"},
        {0, 0, 5, "recordname", Qt::Key_Down, "recordname"},
        {0, 0, 1, "street", Qt::Key_Left, "street"},
    };
    // The form is shown so that setFocus can take effect. The ASSERT below checks that it did
    // before any key is sent.
    shownForm();
    for (const Case& c : cases) {
        chooseKind(c.kind);
        find<QComboBox>("sex")->setCurrentIndex(c.sex);
        // Maiden_name visibility is set by hand in each case: visible only for a female person.
        find("Maiden_name")->setVisible(c.sex == 1 && c.kind == 0);
        // recordname is made visible in every case, so that the page-5 case can start from it.
        find("recordname")->setVisible(true);
        form().PageControl()->setCurrentIndex(c.page);
        QWidget* from = find(c.from);
        from->setFocus();
        ASSERT_EQ(focused(), from) << c.from;
        press(from, c.key);
        EXPECT_EQ(focused(), find(c.to)) << c.from << " -> " << c.to;
    }
}

// Leaving a person's name field trims blanks and tabs, capitalises the first letter and lowers the
// rest. So "  иВАНОВ-пЕТРОВ \t" becomes "Иванов-петров", and the letter after the hyphen stays
// lower case.
TEST_F(TForm2InputAids, LeavingANameTrimsItAndCapitalisesOnlyAPersonsName) {
    shownForm();
    QLineEdit* surname = edit("Surname");
    surname->setFocus();
    surname->setText(QStringLiteral("  иВАНОВ-пЕТРОВ \t"));
    edit("name")->setFocus();
    EXPECT_EQ(surname->text(), QStringLiteral("Иванов-петров"));

    // Nick is only trimmed; the tidying runs when the focus leaves it for Surname.
    edit("Nick")->setFocus();
    edit("Nick")->setText(QStringLiteral(" ваня "));
    surname->setFocus();
    EXPECT_EQ(edit("Nick")->text(), QStringLiteral("ваня"));

    // For an event the same field is trimmed, but its letter case is left as typed.
    chooseKind(records::rkEvent);
    surname->setFocus();
    surname->setText(QStringLiteral("  иВАНОВ "));
    find("Birthday")->setFocus();
    EXPECT_EQ(surname->text(), QStringLiteral("иВАНОВ"));
}

TEST_F(TForm2InputAids, DefaultAddressRoundTripsThroughItsFileIntoAnotherEditor) {
    // Button1 loads the default address and stays disabled while no address file exists. Button2
    // saves the nine address fields and enables Button1.
    EXPECT_FALSE(find("Button1")->isEnabled());
    dialogs.clearPrompts();
    const QStringList values = {QStringLiteral("Россия"), QStringLiteral("Московская"),
                                QStringLiteral("123456"), QStringLiteral("Химки"),
                                QStringLiteral("Ленина"), QStringLiteral("5"),
                                QStringLiteral("2"),      QString(),
                                QStringLiteral("а/я 7")};
    const char* names[] = {"country",      "area",  "index",          "city",    "street",
                           "Number_house", "Acase", "Apartment_room", "User_box"};
    find<QComboBox>("country")->setEditText(values[0]);
    for (int i = 1; i < 9; ++i)
        setText(names[i], values[i]);
    QTest::mouseClick(find("Button2"), Qt::LeftButton);
    EXPECT_TRUE(find("Button1")->isEnabled());

    // The file holds the nine values in field order, each as Windows-1251 bytes followed by CR LF,
    // so the empty Apartment_room becomes an empty line.
    QByteArray expected;
    for (const QString& value : values)
        expected += records::toCp1251(value) + "\r\n";
    EXPECT_EQ(folder.read(QStringLiteral("options/defaultaddress.opt")), expected);

    // The second editor finds the file when it is constructed, so its load button is already
    // enabled.
    organiser::TForm2 other(
        peoples, [] { return QStringLiteral("1"); }, QString());
    auto* load = other.findChild<QPushButton*>(QStringLiteral("Button1"));
    ASSERT_TRUE(load->isEnabled());
    // A value typed beforehand is overwritten by the loaded one, here the empty line, rather than
    // kept.
    other.findChild<QLineEdit*>(QStringLiteral("Apartment_room"))->setText(QStringLiteral("99"));
    QTest::mouseClick(load, Qt::LeftButton);
    EXPECT_EQ(other.findChild<QComboBox*>(QStringLiteral("country"))->currentText(), values[0]);
    for (int i = 1; i < 9; ++i)
        EXPECT_EQ(other.findChild<QLineEdit*>(QString::fromLatin1(names[i]))->text(), values[i]) << names[i];
    // Neither saving nor loading asks or tells the user anything.
    EXPECT_TRUE(dialogs.prompts().isEmpty());
}

TEST_F(TForm2InputAids, AShortDefaultAddressFileFillsTheRestWithEmptyTextsAndAMissingOneIsSaid) {
    // The five lines fill country, area, index, city and street in order. Every field past them is
    // set empty, which clears the "x" typed into User_box.
    folder.write(QStringLiteral("options/defaultaddress.opt"), "a\r\nb\r\n1\r\nc\r\nd\r\n");
    setText("User_box", QStringLiteral("x"));
    QTest::mouseClick(find("Button1"), Qt::LeftButton);
    EXPECT_EQ(text("area"), QStringLiteral("b"));
    EXPECT_EQ(text("street"), QStringLiteral("d"));
    EXPECT_EQ(text("User_box"), QString());

    // With the file gone, a click on load shows a message instead of changing any field.
    QFile::remove(organiser::DefaultAddress::path());
    QTest::mouseClick(find("Button1"), Qt::LeftButton);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Не заданно по умолчанию!")});
}

// Label14 shows the comment's length, and at 2048 the label turns red and typing stops. Typing
// "bc" after 2047 letters lets only the b in.
TEST_F(TForm2InputAids, TheCommentCounterTurnsRedAtTheLimitAndTypingStopsThere) {
    auto* memo = qobject_cast<QPlainTextEdit*>(find("comment"));
    auto* counter = find<QLabel>("Label14");
    memo->setPlainText(QString(2047, u'a'));
    EXPECT_EQ(counter->text(), QStringLiteral("Длина : 2047"));
    // Below the limit the counter stays black.
    EXPECT_EQ(counter->palette().color(QPalette::WindowText), QColor(Qt::black));

    shownForm();
    form().PageControl()->setCurrentIndex(5);
    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    type(memo, QStringLiteral("bc"));
    EXPECT_EQ(counter->text(), QStringLiteral("Длина : 2048"));
    EXPECT_EQ(counter->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(memo->toPlainText(), QString(2047, u'a') + u'b');

    // A line break counts two, as the record stores it.
    memo->setPlainText(QStringLiteral("a\nb"));
    // Two letters plus a line break counted as two gives 4.
    EXPECT_EQ(counter->text(), QStringLiteral("Длина : 4"));
}

TEST_F(TForm2InputAids, AnAttachedFileIsNamedUnderTheCommentAndOpenedInTheTextEditor) {
    // A caption is built only when the comment starts with the exact upper-case FILE: prefix;
    // lower-case "file:" gives an empty caption.
    EXPECT_EQ(organiser::AttachmentFile::Caption(QStringLiteral("FILE:C:\\x\\y.txt")),
              QStringLiteral("Присоединённый файл:\n\rC:\\x\\y.txt"));
    EXPECT_EQ(organiser::AttachmentFile::Caption(QStringLiteral("file:C:\\x\\y.txt")), QString());

    // With no file attached, ToolButton11 only shows a message.
    QTest::mouseClick(find("ToolButton11"), Qt::LeftButton);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Файл не подключён!")});

    const QString path = folder.file("notes.txt");
    folder.write(QStringLiteral("notes.txt"), "text");
    qobject_cast<QPlainTextEdit*>(find("comment"))->setPlainText(QStringLiteral("FILE:") + path);
    // Shown with a plain line break: no blank starts the second line.
    EXPECT_EQ(find<QLabel>("Label20")->text(), QStringLiteral("Присоединённый файл:\n") + path);
    QTest::mouseClick(find("ToolButton11"), Qt::LeftButton);
    EXPECT_EQ(desktop.targets(FakeDesktop::Action::OpenDocument), QStringList{path});
}

TEST_F(TForm2InputAids, ANewFileInTheStoreGetsItsNameChecked) {
    // Yes: in the store. "notes" becomes notes.txt; the same name again is refused and asked
    // again; names that are empty or would lead out of the store are refused likewise.
    dialogs.nextAnswer(platform::DialogButton::Yes);
    dialogs.nextText(QStringLiteral("notes"));
    // N2 first asks whether to create the file in the store, then asks for a name. Then .txt is
    // appended, the empty file is made, the comment is set to point at it and the file is opened.
    form().findChild<QAction*>(QStringLiteral("N2"))->trigger();
    const QString created = store() + QStringLiteral("notes.txt");
    EXPECT_TRUE(QFileInfo(created).isFile());
    EXPECT_EQ(qobject_cast<QPlainTextEdit*>(find("comment"))->toPlainText(),
              QStringLiteral("FILE:") + created);
    EXPECT_EQ(desktop.targets(FakeDesktop::Action::OpenDocument), QStringList{created});

    dialogs.clearPrompts();
    // Queued replies are used in order: Yes, then one name after another, until the nullopt
    // cancels the name prompt.
    dialogs.nextAnswer(platform::DialogButton::Yes);
    dialogs.nextText(QStringLiteral("notes.txt"));
    dialogs.nextText(QString());
    dialogs.nextText(QStringLiteral("../outside"));
    dialogs.nextText(QStringLiteral(".."));
    dialogs.nextText(std::nullopt);
    form().findChild<QAction*>(QStringLiteral("N2"))->trigger();
    // Each refused name shows its message and is asked again: one message for the existing name,
    // three for the empty, ../outside and .. names, and none for the cancel.
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("Вы хотите создать файл в хранилище?"),
                                       QStringLiteral("Файл с таким именем уже существует в хранилище!"),
                                       QStringLiteral("Недопустимое имя файла!"),
                                       QStringLiteral("Недопустимое имя файла!"),
                                       QStringLiteral("Недопустимое имя файла!")}));
    // The name is asked again as amended.
    EXPECT_EQ(dialogs.prompts().at(3).value, QStringLiteral("notes.txt"));
    // The ../outside name created nothing outside the store, and the store holds only the first
    // file.
    EXPECT_FALSE(QFileInfo::exists(folder.file("outside.txt")));
    EXPECT_EQ(QDir(store()).entryList(QDir::Files), QStringList{QStringLiteral("notes.txt")});
    // Every queued reply was consumed by the editor's prompts.
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

// Answering No to the store question leads to a file dialog. An existing path brings the replace
// question, and Ok empties the file before it is attached and opened.
TEST_F(TForm2InputAids, ANewFileAnywhereIsCreatedEmptyAfterTheReplaceQuestion) {
    const QString path = folder.file("old.txt");
    folder.write(QStringLiteral("old.txt"), "was here");
    dialogs.nextAnswer(platform::DialogButton::No);
    dialogs.nextFileName(path);
    dialogs.nextAnswer(platform::DialogButton::Ok);
    form().findChild<QAction*>(QStringLiteral("N2"))->trigger();
    EXPECT_EQ(messages().last(), QStringLiteral("Файл существует! Заменить новым?"));
    EXPECT_EQ(folder.read(QStringLiteral("old.txt")), QByteArray());
    EXPECT_EQ(qobject_cast<QPlainTextEdit*>(find("comment"))->toPlainText(), QStringLiteral("FILE:") + path);
    EXPECT_EQ(desktop.targets(FakeDesktop::Action::OpenDocument), QStringList{path});
}

// N1 picks an existing file and, on Yes, moves it into the store under its own name, then points
// the comment at the moved file.
TEST_F(TForm2InputAids, AnExistingFileCanBeMovedIntoTheStoreButNeverOverAFileThere) {
    const QString outside = folder.file("report.txt");
    folder.write(QStringLiteral("report.txt"), "mine");
    dialogs.nextFileName(outside);
    dialogs.nextAnswer(platform::DialogButton::Yes);
    form().findChild<QAction*>(QStringLiteral("N1"))->trigger();
    const QString moved = store() + QStringLiteral("report.txt");
    EXPECT_TRUE(QFileInfo(moved).isFile());
    EXPECT_FALSE(QFileInfo::exists(outside));
    EXPECT_EQ(qobject_cast<QPlainTextEdit*>(find("comment"))->toPlainText(), QStringLiteral("FILE:") + moved);

    // Another file of the same name stays where it is, and the record points at it there.
    folder.write(QStringLiteral("report.txt"), "another");
    dialogs.nextFileName(outside);
    dialogs.nextAnswer(platform::DialogButton::Yes);
    form().findChild<QAction*>(QStringLiteral("N1"))->trigger();
    EXPECT_EQ(messages().last(), QStringLiteral("Файл с таким именем уже существует в хранилище!"));
    // The file already in the store keeps its contents.
    EXPECT_EQ(folder.read(QStringLiteral("Connect/report.txt")), QByteArray("mine"));
    EXPECT_EQ(qobject_cast<QPlainTextEdit*>(find("comment"))->toPlainText(),
              QStringLiteral("FILE:") + outside);
}

// ToolButton8 loads a chosen text file into the comment. Windows-1251 and UTF-8 bytes must both
// read back as the same text, CR LF included.
TEST_F(TForm2InputAids, OpeningATextFileReplacesTheComment) {
    const QString text = QStringLiteral("Привет\r\nмир");
    for (const QByteArray& bytes : {records::toCp1251(text), text.toUtf8()}) {
        folder.write(QStringLiteral("letter.txt"), bytes);
        dialogs.nextFileName(folder.file("letter.txt"));
        QTest::mouseClick(find("ToolButton8"), Qt::LeftButton);
        records::TPeopleRecord rec = records::emptyRecord();
        form().FormToRecord(rec);
        // The bytes in hex show which of the two encodings failed.
        EXPECT_EQ(records::commentText(rec), text) << bytes.toHex().toStdString();
    }
}

TEST_F(TForm2InputAids, TheSwatchTakesTheChosenColourAndKeepsTheCustomColoursInTheSettings) {
    // A cancelled colour dialog changes nothing and writes no settings file.
    dialogs.nextColour(std::nullopt);
    QTest::mouseClick(find("Shape1"), Qt::LeftButton);
    EXPECT_FALSE(QFileInfo::exists(records::Settings::defaultIniPath()));

    platform::CustomColours custom;
    custom.fill(Qt::white);
    custom[0] = QColor(0x10, 0x20, 0x30);
    // Red is chosen, and the record stores it as 0x0000FF, with red in the low byte.
    dialogs.nextColour(QColor(255, 0, 0), custom);
    QTest::mouseClick(find("Shape1"), Qt::LeftButton);
    records::TPeopleRecord rec = records::emptyRecord();
    form().FormToRecord(rec);
    EXPECT_EQ(rec.RecordColor, 0x0000FF);
    // The custom colours are read back from the settings file here, independently of the editor.
    const records::CustomColors stored = records::CustomColors::load(records::Settings::defaultIniPath());
    EXPECT_EQ(stored.color(0), records::rgbColor(0x10, 0x20, 0x30));

    // The next dialog starts with the stored custom colours and the swatch's colour.
    dialogs.nextColour(std::nullopt);
    QTest::mouseClick(find("Shape1"), Qt::LeftButton);
    // The dialog's starting colour is recorded as #rrggbb text.
    EXPECT_EQ(dialogs.lastPrompt().value, QStringLiteral("#ff0000"));
}

TEST_F(TForm2InputAids, ChildrenAreAddedChangedAndDeletedThroughTheirPrompts) {
    // Button3 adds a child from a text prompt, Button4 changes the selected child and Button5
    // deletes it after a question.
    auto* children = find<QListWidget>("childrens");
    dialogs.nextText(QStringLiteral("Анна"));
    dialogs.nextText(QStringLiteral("Борис"));
    QTest::mouseClick(find("Button3"), Qt::LeftButton);
    QTest::mouseClick(find("Button3"), Qt::LeftButton);
    ASSERT_EQ(children->count(), 2);

    // Nothing selected: change and delete do nothing.
    QTest::mouseClick(find("Button4"), Qt::LeftButton);
    QTest::mouseClick(find("Button5"), Qt::LeftButton);
    // Only the two add prompts were asked, so neither button prompted with no row selected.
    EXPECT_EQ(dialogs.prompts().size(), 2);

    children->setCurrentRow(0);
    dialogs.nextText(QStringLiteral("Анна-Мария"));
    QTest::mouseClick(find("Button4"), Qt::LeftButton);
    // The change prompt starts with the child's current name.
    EXPECT_EQ(dialogs.lastPrompt().value, QStringLiteral("Анна"));
    EXPECT_EQ(children->item(0)->text(), QStringLiteral("Анна-Мария"));

    children->setCurrentRow(1);
    // Cancel on the delete question keeps the child. Ok removes it, and the question names the
    // child after a \n\r break.
    dialogs.nextAnswer(platform::DialogButton::Cancel);
    QTest::mouseClick(find("Button5"), Qt::LeftButton);
    EXPECT_EQ(children->count(), 2);
    dialogs.nextAnswer(platform::DialogButton::Ok);
    QTest::mouseClick(find("Button5"), Qt::LeftButton);
    EXPECT_EQ(messages().last(), QStringLiteral("Вы действительно хотите удалить \n\rБорис"));
    ASSERT_EQ(children->count(), 1);
    EXPECT_EQ(children->item(0)->text(), QStringLiteral("Анна-Мария"));
}

// A picture record shows Panel3 with the image instead of the comment. The image label takes the
// picture's own size, 20 by 10.
TEST_F(TForm2InputAids, APictureRecordShowsItsPictureAndCanPickAnother) {
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::green);
    const QString path = folder.file("photo.png");
    ASSERT_TRUE(image.save(path));
    records::TPeopleRecord rec = records::emptyRecord();
    rec.RecordKind = records::rkPicture;
    records::setShortText(rec.RecordIndex, QStringLiteral("4"));
    records::setCommentText(rec, QStringLiteral("FILE:") + path);
    shownForm().RecordToForm(rec);
    EXPECT_TRUE(find("Panel3")->isVisible());
    EXPECT_FALSE(find("comment")->isVisible());
    EXPECT_EQ(find<QLabel>("Image2")->size(), QSize(20, 10));

    // A relative path lies in the program folder.
    records::setCommentText(rec, QStringLiteral("FILE:photo.png"));
    shownForm().RecordToForm(rec);
    EXPECT_EQ(find<QLabel>("Image2")->size(), QSize(20, 10));

    // A click on the preview picks a picture; leaving it where it is.
    const QString other = folder.file("other.png");
    ASSERT_TRUE(image.scaled(5, 5).save(other));
    dialogs.nextFileName(other);
    // Answering No leaves the picked file where it is, so the comment points at that file's own
    // path.
    dialogs.nextAnswer(platform::DialogButton::No);
    QTest::mouseClick(find("Panel3"), Qt::LeftButton);
    EXPECT_EQ(find<QLabel>("Image2")->size(), QSize(5, 5));
    form().FormToRecord(rec);
    EXPECT_EQ(records::commentText(rec), QStringLiteral("FILE:") + other);
}

// ToolButtons 2, 3, 4 and 6 cut, paste, delete and undo in the focused memo. Pasting twice after
// the cut doubles the text, and undo reverses the delete.
TEST_F(TForm2InputAids, TheCommentToolsActOnTheFocusedField) {
    shownForm();
    form().PageControl()->setCurrentIndex(5);
    auto* memo = qobject_cast<QPlainTextEdit*>(find("comment"));
    memo->setFocus();
    memo->setPlainText(QStringLiteral("один два"));
    memo->selectAll();
    QTest::mouseClick(find("ToolButton2"), Qt::LeftButton); // cut
    EXPECT_EQ(memo->toPlainText(), QString());
    QTest::mouseClick(find("ToolButton3"), Qt::LeftButton); // paste
    QTest::mouseClick(find("ToolButton3"), Qt::LeftButton);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("один дваодин два"));
    memo->selectAll();
    QTest::mouseClick(find("ToolButton4"), Qt::LeftButton); // delete
    EXPECT_EQ(memo->toPlainText(), QString());
    QTest::mouseClick(find("ToolButton6"), Qt::LeftButton); // undo
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("один дваодин два"));
}
