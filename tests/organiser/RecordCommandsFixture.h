// The main window with two sections, three groups and the bin, for the tests of the record
// commands: what the group files hold, and answers for the dialogs the commands open.
#pragma once

#include "tests/organiser/MainFormFixture.h"

#include "organiser/editor/TForm2.h"
#include "organiser/main/GroupTreeFiles.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

namespace testing_support {

class RecordCommandsTest : public MainFormTest {
protected:
    // "Книга" with the groups "Друзья" and "Работа", "Архив" with "Старое", and the bin.
    void SetUp() override {
        MainFormTest::SetUp();
        writeFiles();
    }
    // The files as SetUp writes them; a table's case starts from them again.
    void writeFiles() {
        writeBinShow(true);
        writeTree(QStringLiteral("Книга\r\n\tДрузья\r\n\tРабота\r\nАрхив\r\n\tСтарое\r\n"));
        writeGroup(QStringLiteral("Друзья"), {record(QStringLiteral("Иванов"), QStringLiteral("5")),
                                              record(QStringLiteral("Петров"), QStringLiteral("6")),
                                              record(QStringLiteral("Сидоров"), QStringLiteral("7"))});
        writeGroup(QStringLiteral("Работа"), {record(QStringLiteral("Кузнецов"), QStringLiteral("8"))});
    }

    static QString bin() { return organiser::BinName.toString(); }

    // A menu item, an action or the action of a tool button.
    QAction* command(const char* name) {
        auto* action = form().findChild<QAction*>(QString::fromLatin1(name));
        if (!action)
            if (auto* button = form().findChild<QToolButton*>(QString::fromLatin1(name)))
                action = button->defaultAction();
        EXPECT_NE(action, nullptr) << name;
        return action;
    }
    // Triggers a command as its item, button or shortcut does: only while it is enabled.
    void run(const char* name) {
        QAction* action = command(name);
        ASSERT_TRUE(action->isEnabled()) << name;
        action->trigger();
    }

    // Opens a group and selects a row of it.
    void openAndSelect(const QString& group, int row) {
        clickNode(group);
        form().SelectRow(row);
        ASSERT_EQ(form().SelectedRow(), row);
    }
    // A right click on a node selects it, without opening it, and opens the tree's pop-up menu.
    void rightClickNode(const QString& text) {
        tree().setCurrentItem(node(text));
        form().PopupMenu1Popup();
    }

    // The records of a group file, in list order.
    static QList<records::TPeopleRecord> groupRecords(const QString& name) {
        records::TPeoples group;
        EXPECT_TRUE(group.LoadFromFile(name).ok) << name.toStdString();
        QList<records::TPeopleRecord> recs;
        records::TPeopleRecord rec;
        for (int i = 0; i < group.Count(); ++i)
            if (group.Get(i, rec))
                recs << rec;
        return recs;
    }
    static QStringList originGroups(const QString& name) {
        QStringList origins;
        for (const records::TPeopleRecord& rec : groupRecords(name))
            origins << records::shortText(rec.OriginGroup);
        return origins;
    }
    static QStringList numbers(const QString& name) {
        QStringList list;
        for (const records::TPeopleRecord& rec : groupRecords(name))
            list << records::shortText(rec.RecordIndex);
        return list;
    }
    bool groupFileExists(const QString& name) const { return QFile::exists(folder_.file(name + ".pdb")); }

    // Answers the next modal window: fill gets it shown and does what the user would.
    template <typename Dialog> void answerModal(std::function<int(Dialog&)> fill) {
        dialogs_.nextModal([fill](QDialog& shown) {
            auto* dialog = qobject_cast<Dialog*>(&shown);
            EXPECT_NE(dialog, nullptr) << shown.objectName().toStdString();
            return dialog ? fill(*dialog) : int(QDialog::Rejected);
        });
    }
    // Presses a button of a shown dialog; the dialog's result is its answer.
    static int press(QDialog& dialog, const char* button) {
        auto* pushButton = dialog.findChild<QPushButton*>(QString::fromLatin1(button));
        EXPECT_NE(pushButton, nullptr) << button;
        if (pushButton)
            QTest::mouseClick(pushButton, Qt::LeftButton);
        return dialog.isVisible() ? -1 : dialog.result();
    }
    static void setField(QDialog& dialog, const char* name, const QString& text) {
        auto* field = dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(field, nullptr) << name;
        field->setText(text);
    }
    // The person the record editor needs: a surname and a first name.
    static void fillPerson(QDialog& editor, const QString& surname, const QString& name) {
        setField(editor, "Surname", surname);
        setField(editor, "name", name);
    }
    // Chooses a node of the move dialog's tree as a click does.
    static void chooseNode(QDialog& dialog, const QString& text) {
        auto* tree = dialog.findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
        ASSERT_NE(tree, nullptr);
        const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(found.first()).center());
    }
};

} // namespace testing_support
