// Keys that a menu item claims reach the menu item while a text field has the focus; editing keys
// that no menu claims stay with the field.
#include "tests/organiser/RecordCommandsFixture.h"

#include "organiser/detail/RecordDetailView.h"

#include <QApplication>

using testing_support::RecordCommandsTest;

namespace {

using MenuShortcuts = RecordCommandsTest;

QLineEdit* focusIn(QWidget& window, QLineEdit* field) {
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    field->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), field);
    return field;
}

TEST_F(MenuShortcuts, MenuKeysWinOverTheFocusedField) {
    start();
    clickNode(QStringLiteral("Работа"));
    form().SelectRow(0);
    QLineEdit* const fields[] = {
        form().findChild<QLineEdit*>(QStringLiteral("Edit1")),
        form().DetailView()->findChild<QLineEdit*>(QStringLiteral("Surname")),
    };
    for (QLineEdit* field : fields) {
        ASSERT_NE(field, nullptr);
        const QString name = field->objectName();
        focusIn(form(), field);

        // Ctrl+A: "Добавить группу" asks for the new group's name; nothing is selected.
        dialogs_.clearPrompts();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        ASSERT_EQ(dialogs_.prompts().size(), 1u) << name.toStdString();
        EXPECT_EQ(dialogs_.lastPrompt().caption, QStringLiteral("Создание новой группы"));

        // Ctrl+Z: "Добавить" opens the record editor.
        bool editorShown = false;
        answerModal<organiser::TForm2>([&](organiser::TForm2&) {
            editorShown = true;
            return int(QDialog::Rejected);
        });
        focusIn(form(), field);
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(editorShown) << name.toStdString();
    }
}

TEST_F(MenuShortcuts, KeysNoMenuClaimsStayWithTheField) {
    start();
    // A section is open: "Добавить" is not offered, so Ctrl+Z undoes the typing in Edit1.
    clickNode(QStringLiteral("Книга"));
    QLineEdit* search = focusIn(form(), form().findChild<QLineEdit*>(QStringLiteral("Edit1")));
    QTest::keyClicks(search, QStringLiteral("iv"));
    QTest::keyClick(search, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(search->text(), QString());
    QTest::keyClicks(search, QStringLiteral("pe"));
    QTest::keyClick(search, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(search->selectedText(), QStringLiteral("e"));

    // A dialog has no menu bar: Ctrl+A selects the field's text there.
    records::TPeoples peoples;
    organiser::TForm2 editor(
        peoples, [] { return QStringLiteral("1"); }, folder_.file("Connect/"));
    editor.show();
    QLineEdit* surname = focusIn(editor, editor.findChild<QLineEdit*>(QStringLiteral("Surname")));
    surname->setText(QStringLiteral("Андреев"));
    QTest::keyClick(surname, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(surname->selectedText(), QStringLiteral("Андреев"));
}

} // namespace
