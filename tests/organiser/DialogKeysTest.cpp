// Enter on a focused button does that button's job in the record editor, the move dialog and the
// counter dialog; Enter in a one-line field presses the default button.
#include "organiser/editor/TForm10.h"
#include "organiser/editor/TForm2.h"
#include "organiser/main/TForm4.h"
#include "records/Peoples.h"
#include "tests/common/ScriptedDialogs.h"
#include "tests/common/TempProgramFolder.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// StaysOpen means the dialog was still visible after Enter, so neither accept nor reject closed
// it.
enum class Outcome { Accepted, Rejected, StaysOpen };

// Names for the EXPECT_STREQ below, so a mismatch prints readable words; "?" covers a value
// outside the enum.
const char* nameOf(Outcome outcome) {
    switch (outcome) {
    case Outcome::Accepted:
        return "accepted";
    case Outcome::Rejected:
        return "rejected";
    case Outcome::StaysOpen:
        return "stays open";
    }
    return "?";
}

// Shows the dialog, gives the focus to the control and presses Enter there as the keyboard does.
Outcome pressEnterIn(QDialog& dialog, const char* control) {
    // Shown and active first, so the key event reaches the focused child as it would from a real
    // keyboard.
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // The control is found by object name; when it is missing the failure is recorded and
    // StaysOpen is returned, so the loop goes on.
    auto* widget = dialog.findChild<QWidget*>(QString::fromLatin1(control));
    EXPECT_NE(widget, nullptr) << control;
    if (!widget)
        return Outcome::StaysOpen;
    widget->setFocus(Qt::TabFocusReason);
    // Checks that the focus really moved, because otherwise Enter would be handled by some other
    // widget.
    EXPECT_EQ(QApplication::focusWidget(), widget) << control;
    QTest::keyClick(widget, Qt::Key_Return);
    // Only a closed dialog has a meaningful result(); Accepted maps to Accepted and any other
    // value to Rejected.
    if (dialog.isVisible())
        return Outcome::StaysOpen;
    return dialog.result() == QDialog::Accepted ? Outcome::Accepted : Outcome::Rejected;
}

// A fresh folder, dialog script and record list for each TEST_F; the editor cases put their
// records into peoples.
class DialogKeys : public ::testing::Test {
protected:
    testing_support::TempProgramFolder folder;
    testing_support::ScriptedDialogs dialogs;
    records::TPeoples peoples;
};

TEST_F(DialogKeys, EnterOnAFocusedButtonDoesThatButtonsJob) {
    // The tree has one section holding one group; the move dialog is built from it and picks that
    // group.
    QTreeWidget tree;
    auto* section = new QTreeWidgetItem(&tree, {QStringLiteral("Книга")});
    new QTreeWidgetItem(section, {QStringLiteral("Друзья")});
    // A factory, so each case gets a new editor with a surname and name already typed.
    const std::function<std::unique_ptr<QDialog>()> editor = [this] {
        auto form = std::make_unique<organiser::TForm2>(
            peoples, [] { return QStringLiteral("1"); }, folder.file("Connect/"));
        form->findChild<QLineEdit*>(QStringLiteral("Surname"))->setText(QStringLiteral("Андреев"));
        form->findChild<QLineEdit*>(QStringLiteral("name"))->setText(QStringLiteral("Олег"));
        return form;
    };
    // Selects the first child of the first top-level item in the dialog's own tree.
    const std::function<std::unique_ptr<QDialog>()> move = [&tree] {
        auto form = std::make_unique<organiser::TForm4>(tree);
        auto* choice = form->findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
        choice->setCurrentItem(choice->topLevelItem(0)->child(0));
        return form;
    };
    // The counter dialog with its LabeledEdit2 field already filled.
    const std::function<std::unique_ptr<QDialog>()> counter = [] {
        auto form = std::make_unique<organiser::TForm10>();
        form->findChild<QLineEdit*>(QStringLiteral("LabeledEdit2"))->setText(QStringLiteral("Отпуск"));
        return form;
    };
    const struct {
        const char* dialog;
        std::function<std::unique_ptr<QDialog>()> make;
        const char* control;
        Outcome outcome;
        // The expected peoples.Count() after Enter; only Button6 adds a record while leaving the
        // editor open.
        int added; // records "Добавить " put into the open group
    } cases[] = {
        {"TForm2", editor, "BitBtn1", Outcome::Accepted, 0},
        {"TForm2", editor, "BitBtn2", Outcome::Rejected, 0},
        {"TForm2", editor, "Button6", Outcome::StaysOpen, 1},
        {"TForm2", editor, "Surname", Outcome::Accepted, 0},
        {"TForm4", move, "Button1", Outcome::Accepted, 0},
        {"TForm4", move, "Button2", Outcome::Rejected, 0},
        {"TForm10", counter, "BitBtn1", Outcome::Accepted, 0},
        {"TForm10", counter, "BitBtn2", Outcome::Rejected, 0},
        {"TForm10", counter, "LabeledEdit2", Outcome::Accepted, 0},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so the count reflects only this case's Enter.
        peoples.Clear();
        // The dialog is destroyed at the end of each iteration, whatever the outcome.
        const std::unique_ptr<QDialog> dialog = c.make();
        // The Surname and LabeledEdit2 cases press Enter in a one-line field and expect Accepted,
        // as the default button would give.
        const Outcome outcome = pressEnterIn(*dialog, c.control);
        EXPECT_STREQ(nameOf(outcome), nameOf(c.outcome)) << c.dialog << " " << c.control;
        EXPECT_EQ(peoples.Count(), c.added) << c.dialog << " " << c.control;
    }
}

} // namespace
