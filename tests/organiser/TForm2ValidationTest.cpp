// The record editor's required fields, "Добавить " and the editor of an existing record.
#include "tests/organiser/EditorFixture.h"

#include "organiser/editor/DisplayName.h"

#include <QListWidget>
#include <QPushButton>

using testing_support::EditorFixture;

namespace {

// The whole list of prompts from one click must equal exactly this one text, so a second prompt or
// a changed wording fails the case as surely as no prompt at all.
const QString kMissing = QStringLiteral("Вы не ввели обязательные данные!");

// Adds nothing to EditorFixture; peoples, dialogs, lastRecordNumber and the form helpers used
// below all come from there.
class TForm2Validation : public EditorFixture {};

} // namespace

// Each row of the table is checked twice, first with Button6 (add) and then with BitBtn1 (OK), on
// a fresh editor built only for that row.
TEST_F(TForm2Validation, OkAndAddAskForTheRequiredFieldsOfEachKind) {
    // kind is used both as the kind combo's index and as the layout; filled names the line edits
    // that get text; okCloses and adds give the outcome expected from OK and from add.
    struct Case {
        int kind;
        QStringList filled;
        bool okCloses;
        bool adds;
    };
    const QStringList personName = {QStringLiteral("Surname"), QStringLiteral("name")};
    // Read together, the rows say: a person or a phone needs both Surname and name, text and
    // picture need recordname, a picture ignores the person fields, and an event with nothing
    // filled closes on OK while add still refuses it.
    const Case cases[] = {
        {records::rkPerson, {}, false, false},
        {records::rkPerson, {QStringLiteral("name")}, false, false},
        {records::rkPerson, {QStringLiteral("Surname")}, false, false},
        {records::rkPerson, personName, true, true},
        {records::rkText, {}, false, false},
        {records::rkText, {QStringLiteral("recordname")}, true, true},
        {records::rkPhone, {QStringLiteral("Surname")}, false, false},
        {records::rkPhone, personName, true, true},
        {records::rkPicture, personName, false, false},
        {records::rkPicture, {QStringLiteral("recordname")}, true, true},
        {records::rkEvent, {}, true, false},
        {records::rkEvent, {QStringLiteral("Surname")}, true, true},
    };
    for (const Case& c : cases) {
        // Printed with each failure, for example "kind …, filled Surname,name", so a failing row
        // can be told apart from the others.
        const QString label = QStringLiteral("kind %1, filled %2").arg(c.kind).arg(c.filled.join(u','));
        // The numbering callback raises lastRecordNumber once per call, so every record added
        // anywhere in the loop takes the next number.
        organiser::TForm2 editor(
            peoples, [this] { return QString::number(++lastRecordNumber); }, QString());
        editor.KindCombo()->setCurrentIndex(c.kind);
        editor.SetLayout(c.kind);
        for (const QString& name : c.filled)
            editor.findChild<QLineEdit*>(name)->setText(QStringLiteral("Текст"));

        // Prompts are cleared before each click, so messages() holds only what that click
        // produced.
        dialogs.clearPrompts();
        // peoples is shared by every row, so the test compares the change in count rather than the
        // count itself.
        const int before = peoples.Count();
        QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("Button6")), Qt::LeftButton);
        EXPECT_EQ(peoples.Count() - before, c.adds ? 1 : 0) << qPrintable(label);
        EXPECT_EQ(messages(), c.adds ? QStringList() : QStringList{kMissing}) << qPrintable(label);

        // The add cleared the entry; fill it again for OK.
        for (const QString& name : c.filled)
            editor.findChild<QLineEdit*>(name)->setText(QStringLiteral("Текст"));
        dialogs.clearPrompts();
        // Shown first, so that visibility afterwards tells whether OK closed the dialog; an editor
        // that was never closed still reports Rejected as its result.
        editor.show();
        QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("BitBtn1")), Qt::LeftButton);
        EXPECT_EQ(editor.isVisible(), !c.okCloses) << qPrintable(label);
        EXPECT_EQ(editor.result(), c.okCloses ? QDialog::Accepted : QDialog::Rejected) << qPrintable(label);
        EXPECT_EQ(messages(), c.okCloses ? QStringList() : QStringList{kMissing}) << qPrintable(label);
    }
}

// BitBtn2 closes even an empty form, and no prompt of any kind comes up.
TEST_F(TForm2Validation, CancelClosesWithoutChecks) {
    shownForm();
    QTest::mouseClick(find("BitBtn2"), Qt::LeftButton);
    EXPECT_FALSE(form().isVisible());
    EXPECT_TRUE(dialogs.prompts().isEmpty());
}

TEST_F(TForm2Validation, AddPutsANumberedRecordIntoTheGroupAndClearsTheEntryForTheNext) {
    shownForm();
    // Queued as the answer of the colour dialog that the Shape1 click opens; the record keeps blue
    // in its high byte, so pure blue (0, 0, 255) is stored as 0xFF0000.
    dialogs.nextColour(QColor(0, 0, 255));
    QTest::mouseClick(find("Shape1"), Qt::LeftButton);
    // Under this scheme nameid becomes the surname and one initial, "Петров И. ", trailing space
    // included.
    find<QComboBox>("ComboBox2")->setCurrentIndex(organiser::dnSurnameInitials);
    setText("Surname", QStringLiteral("Петров"));
    setText("name", QStringLiteral("Иван"));
    setText("city", QStringLiteral("Москва"));
    find<QComboBox>("country")->setEditText(QStringLiteral("Россия"));
    // Index 1 is stored as "Женский", the opposite of the new editor's default "Мужской".
    find<QComboBox>("sex")->setCurrentIndex(1);
    find<QListWidget>("childrens")->addItem(QStringLiteral("Анна"));
    qobject_cast<QPlainTextEdit*>(find("comment"))->setPlainText(QStringLiteral("заметка"));
    // Set so that the test can show add never touches it: the record takes "1" from the numbering
    // callback, and the value stays 99.
    organiser::CurrentRecordNumber = 99;

    QTest::mouseClick(find("Button6"), Qt::LeftButton);
    ASSERT_EQ(peoples.Count(), 1);
    records::TPeopleRecord added;
    peoples.Get(0, added);
    EXPECT_EQ(records::shortText(added.RecordIndex), QStringLiteral("1"));
    EXPECT_EQ(records::shortText(added.nameid), QStringLiteral("Петров И. "));
    EXPECT_EQ(records::shortText(added.city), QStringLiteral("Москва"));
    EXPECT_EQ(records::shortText(added.sex), QStringLiteral("Женский"));
    EXPECT_EQ(added.RecordColor, 0xFF0000);

    // Cleared for the next entry; kind, scheme, colour and the lists of choices stay.
    for (const char* name : {"Surname", "name", "city", "recordname"})
        EXPECT_TRUE(text(name).isEmpty()) << name;
    // The country text is cleared, but all 148 choices stay; sex keeps its 2 choices with none
    // picked (-1); the length label goes back to 0.
    EXPECT_EQ(find<QComboBox>("country")->currentText(), QString());
    EXPECT_EQ(find<QComboBox>("country")->count(), 148);
    EXPECT_EQ(find<QComboBox>("sex")->currentIndex(), -1);
    EXPECT_EQ(find<QComboBox>("sex")->count(), 2);
    EXPECT_EQ(find<QListWidget>("childrens")->count(), 0);
    EXPECT_EQ(find<QLabel>("Label14")->text(), QStringLiteral("Длина : 0"));
    EXPECT_EQ(find<QComboBox>("ComboBox2")->currentIndex(), organiser::dnSurnameInitials);
    EXPECT_EQ(find<QComboBox>("ComboBox1")->currentIndex(), records::rkPerson);
    EXPECT_EQ(organiser::CurrentRecordNumber, 99);
    // Add leaves the dialog open for the next entry.
    EXPECT_TRUE(form().isVisible());

    // Each added record draws its own number.
    setText("Surname", QStringLiteral("Сидоров"));
    setText("name", QStringLiteral("Олег"));
    QTest::mouseClick(find("Button6"), Qt::LeftButton);
    ASSERT_EQ(peoples.Count(), 2);
    // Two adds have drawn exactly two numbers, so the callback runs once per add.
    EXPECT_EQ(lastRecordNumber, 2);
}

TEST_F(TForm2Validation, EditingAnExistingRecordLocksTheKindAndTheAddButtonOnEveryPath) {
    records::TPeopleRecord rec = records::emptyRecord();
    records::setShortText(rec.Surname, QStringLiteral("Петров"));
    records::setShortText(rec.name, QStringLiteral("Иван"));
    // Once this record is loaded through RecordToForm, the form counts as editing an existing
    // record.
    records::setShortText(rec.RecordIndex, QStringLiteral("8"));
    shownForm().RecordToForm(rec);
    EXPECT_TRUE(form().EditingExistingRecord());
    EXPECT_FALSE(find("ComboBox1")->isEnabled());
    EXPECT_FALSE(find("Button6")->isEnabled());

    // Neither a click nor the keyboard adds anything; Ctrl+Enter is OK.
    QTest::mouseClick(find("Button6"), Qt::LeftButton);
    // QAbstractButton::click does nothing on a disabled button, so this covers a call made without
    // the mouse.
    QMetaObject::invokeMethod(find<QPushButton>("Button6"), "click");
    // Surname and name are filled, so Ctrl+Return passes the required-field check and accepts.
    press(edit("Surname"), Qt::Key_Return, QStringLiteral("\r"), Qt::ControlModifier);
    EXPECT_EQ(peoples.Count(), 0);
    EXPECT_FALSE(form().isVisible());
    EXPECT_EQ(form().result(), QDialog::Accepted);
}

TEST_F(TForm2Validation, CtrlEnterConfirmsOnlyWithTheRequiredFields) {
    shownForm();
    QWidget* memo = find("comment");
    // Pressed inside the comment memo; with the required fields empty the dialog stays open and
    // shows the usual missing-data message.
    press(memo, Qt::Key_Return, QStringLiteral("\r"), Qt::ControlModifier);
    EXPECT_TRUE(form().isVisible());
    EXPECT_EQ(messages(), QStringList{kMissing});

    setText("Surname", QStringLiteral("Петров"));
    setText("name", QStringLiteral("Иван"));
    press(memo, Qt::Key_Return, QStringLiteral("\r"), Qt::ControlModifier);
    EXPECT_FALSE(form().isVisible());
    EXPECT_EQ(form().result(), QDialog::Accepted);
}

TEST_F(TForm2Validation, ANewEditorStartsAsAPersonUnderTheFullNameScheme) {
    EXPECT_EQ(find<QComboBox>("ComboBox1")->currentText(), QStringLiteral("Запись о человеке"));
    EXPECT_EQ(find<QComboBox>("ComboBox2")->currentText(), QStringLiteral("ФИО"));
    EXPECT_EQ(find<QComboBox>("sex")->currentText(), QStringLiteral("Мужской"));
    EXPECT_EQ(find<QLabel>("Label14")->text(), QStringLiteral("Длина : 0"));
    EXPECT_EQ(form().PageControl()->currentIndex(), 0);
    records::TPeopleRecord rec = records::emptyRecord();
    form().FormToRecord(rec);
    // An untouched form writes this fixed Birthday, and its colour stays 0.
    EXPECT_EQ(rec.Birthday, records::toTDateTime(QDateTime(QDate(2024, 5, 17), QTime(10, 30))));
    EXPECT_EQ(rec.RecordColor, 0);
    // The title holds a backslash, written escaped as "\\" in the literal.
    EXPECT_EQ(form().windowTitle(), QStringLiteral("Добавление\\Изменение записи"));
}
