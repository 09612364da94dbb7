// The search dialog in the real main window: what a search lists, the criteria controls, and
// the row actions on the group files.
#include "tests/organiser/SearchFixture.h"

#include "organiser/editor/DateTimePicker.h"
#include "organiser/editor/DefaultAddress.h"

#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <cerrno>
#include <cstring>

using namespace testing_support;
using organiser::search::TForm7;
using platform::DialogButton;

namespace {

// Fixture over SearchTest whose SetUp writes three groups on top of the base set-up; `results` and
// `search` let each test read the result list and press the search button without naming the
// controls each time.
class SearchDialog : public SearchTest {
protected:
    void SetUp() override {
        SearchTest::SetUp();
        // Persons out of display-name order in the file, other kinds with the same names, a
        // section with a group file of its own.
        const auto city = [](const char* name) {
            return
                [name](records::TPeopleRecord& r) { records::setShortText(r.city, QString::fromUtf8(name)); };
        };
        // Written raw so the persons stay in file order Вера, Анна, Борис and not in display-name
        // order. The cities differ in case, Борис's city is a different word, and the text record
        // carries the city's word only as its name.
        writeRaw(QStringLiteral("Друзья"),
                 {person(QStringLiteral("Вера"), QStringLiteral("11"), city("Тверь")),
                  person(QStringLiteral("Анна"), QStringLiteral("12"), city("тверь")),
                  person(QStringLiteral("Борис"), QStringLiteral("13"), city("Тверская")),
                  record(QStringLiteral("Тверь"), QStringLiteral("14"), records::rkText)});
        // In the tree, Книга is a section, yet it gets a group file of its own here.
        writeGroup(QStringLiteral("Книга"),
                   {person(QStringLiteral("Глеб"), QStringLiteral("15"), city("ТВЕРЬ"))});
        // A phone record whose city matches the criterion; it belongs to a kind that the search
        // must not list.
        auto phone = record(QStringLiteral("Диспетчер"), QStringLiteral("16"), records::rkPhone);
        records::setShortText(phone.city, QStringLiteral("Тверь"));
        writeGroup(QStringLiteral("Работа"),
                   {phone, person(QStringLiteral("Дина"), QStringLiteral("17"), city("Тверь"))});
    }
    QTreeWidget& results(TForm7& dialog) { return *dialog.ListView1(); }
    void search(TForm7& dialog) { child<QPushButton>(dialog, "Button2")->click(); }
};

} // namespace

TEST_F(SearchDialog, ListsPersonsOfEveryTreeLineInTreeOrderAndNameOrder) {
    start();
    TForm7& dialog = form7();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Поиск записей"));
    EXPECT_EQ(dialog.size(), QSize(571, 583));
    // Mixed case in the criterion still matches "Тверь", "тверь" and "ТВЕРЬ", so the match ignores
    // case; Борис's "Тверская" and the Работа phone record stay out.
    setCriterion(dialog, "city", QStringLiteral("тВерь"));
    search(dialog);
    // The section "Книга" is searched like a group; kinds 1 to 5 are never listed.
    EXPECT_EQ(rows(results(dialog)),
              (QStringList{"Глеб|Книга|1", "Анна|Друзья|1", "Вера|Друзья|1", "Дина|Работа|1"}));
    // After a search the dialog turns to page 5, the result page.
    EXPECT_EQ(dialog.PageControl1()->currentIndex(), 5);
    EXPECT_EQ(dialog.PageControl1()->tabText(5), QStringLiteral("Результат поиска"));
    // Rows come as every group loaded sorted would give them.
    EXPECT_EQ(groupNames(QStringLiteral("Друзья")).mid(0, 2), (QStringList{"Анна", "Борис"}));

    // The bin is searched when its line is in the file.
    writeGroup(QStringLiteral("Корзина"), {person(QStringLiteral("Ефим"), QStringLiteral("18"), [](auto& r) {
                   records::setShortText(r.city, QStringLiteral("Тверь"));
               })});
    // The tree is rewritten without Работа and with Корзина, the tab nesting Друзья under Книга.
    // So Дина drops out and Ефим comes in at the end, while the rest keep their order.
    writeTree(QStringLiteral("Книга\r\n\tДрузья\r\nКорзина\r\n"));
    search(dialog);
    EXPECT_EQ(rows(results(dialog)),
              (QStringList{"Глеб|Книга|1", "Анна|Друзья|1", "Вера|Друзья|1", "Ефим|Корзина|1"}));
}

TEST_F(SearchDialog, DatesDecideAnOtherwiseEmptySearch) {
    // Each record tests one date rule against today, 2026-06-15, at which both pickers start. A
    // birthday in another month; a birthday today at 9:00, which checks that the time of day is
    // ignored; a wedding date today with SuprugOk set; and the same wedding date with SuprugOk
    // left at zero.
    writeGroup(QStringLiteral("Старое"),
               {person(QStringLiteral("Год"), QStringLiteral("21"),
                       [](auto& r) { r.Birthday = records::toTDateTime(QDate(2026, 1, 9)); }),
                person(QStringLiteral("Сегодня"), QStringLiteral("22"),
                       [](auto& r) {
                           r.Birthday = records::toTDateTime(QDateTime(QDate(2026, 6, 15), QTime(9, 0)));
                       }),
                person(QStringLiteral("Свадьба"), QStringLiteral("23"),
                       [](auto& r) {
                           r.SuprugOk = 1;
                           r.SuprugDate = records::toTDateTime(QDate(2026, 6, 15));
                       }),
                person(QStringLiteral("Холост"), QStringLiteral("24"),
                       [](auto& r) { r.SuprugDate = records::toTDateTime(QDate(2026, 6, 15)); })});
    start();
    TForm7& dialog = form7();
    // Both pickers start at today.
    EXPECT_EQ(child<organiser::DateTimePicker>(dialog, "Birthday")->date(), QDate(2026, 6, 15));
    EXPECT_EQ(child<organiser::DateTimePicker>(dialog, "SuprugDate")->date(), QDate(2026, 6, 15));
    // With no text criteria the pickers alone decide. Сегодня matches despite its 9:00 time, and
    // Свадьба matches through its flagged wedding date. Холост is left out because SuprugOk is
    // zero, and Год is left out because its full date differs.
    search(dialog);
    EXPECT_EQ(rows(results(dialog)), (QStringList{"Свадьба|Старое|1", "Сегодня|Старое|1"}));

    // By parts (year and month ticked): date-part hits count 0.
    child<QCheckBox>(dialog, "DateC")->click();
    search(dialog);
    EXPECT_EQ(rows(results(dialog)), (QStringList{"Год|Старое|0", "Свадьба|Старое|0", "Сегодня|Старое|0"}));
}

TEST_F(SearchDialog, ClearAndTheDateBoxes) {
    start();
    TForm7& dialog = form7();
    auto* country = child<QComboBox>(dialog, "country");
    // At start the country box holds a long list of countries.
    EXPECT_GT(country->count(), 100);
    for (const char* name : {"name", "post", "Icq", "NameId", "organization", "Suprug"})
        setCriterion(dialog, name, QStringLiteral("x"));
    setCriterion(dialog, "country", QStringLiteral("Россия"));
    // Index 1 of the sex box is the choice that shows the maiden-name field.
    child<QComboBox>(dialog, "sex")->setCurrentIndex(1);
    EXPECT_FALSE(child(dialog, "Maiden_name")->isHidden());
    EXPECT_EQ(child(dialog, "Suprug")->property("text"), QStringLiteral("x"));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("SuprugLabel"))->text(), QStringLiteral("Супруг"));

    // Button5 is the clear button. It empties only some fields and hides the maiden name again,
    // but it leaves the sex choice as it was.
    child<QPushButton>(dialog, "Button5")->click();
    for (const char* name : {"name", "post", "Icq"})
        EXPECT_TRUE(child(dialog, name)->text().isEmpty()) << name;
    // NameId, the other work fields and the spouse stay.
    for (const char* name : {"NameId", "organization", "Suprug"})
        EXPECT_EQ(child(dialog, name)->text(), QStringLiteral("x")) << name;
    EXPECT_TRUE(child(dialog, "Maiden_name")->isHidden());
    EXPECT_EQ(child<QComboBox>(dialog, "sex")->currentIndex(), 1);
    // The country box has lost its list for good.
    EXPECT_EQ(country->count(), 0);
    EXPECT_TRUE(country->currentText().isEmpty());

    // The part boxes are enabled exactly while the full date is not asked for; ticks stay.
    auto* dateC = child<QCheckBox>(dialog, "DateC");
    const QList<QCheckBox*> parts = {child<QCheckBox>(dialog, "CheckBox1"),
                                     child<QCheckBox>(dialog, "CheckBox2"),
                                     child<QCheckBox>(dialog, "CheckBox3")};
    for (QCheckBox* box : parts)
        EXPECT_FALSE(box->isEnabled());
    // CheckBox1 and CheckBox2 start ticked and CheckBox3 unticked. Toggling DateC only enables or
    // disables them, and it never changes their ticks.
    dateC->click();
    for (QCheckBox* box : parts)
        EXPECT_TRUE(box->isEnabled());
    EXPECT_TRUE(parts[0]->isChecked() && parts[1]->isChecked() && !parts[2]->isChecked());
    dateC->click();
    for (QCheckBox* box : parts)
        EXPECT_FALSE(box->isEnabled());

    // Esc closes the dialog, whatever control has the focus.
    dialog.show();
    child(dialog, "city")->setFocus();
    // The key goes to a line edit, so the check covers Esc reaching the dialog from a child
    // control.
    QTest::keyClick(child(dialog, "city"), Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(SearchDialog, DefaultAddressOnlyWhileItsFileExists) {
    start();
    TForm7& dialog = form7();
    auto* load = child<QPushButton>(dialog, "Button1");
    // With no default-address file the load button starts disabled. Calling its handler directly
    // still answers with the "not set" prompt.
    EXPECT_FALSE(load->isEnabled());
    dialog.Button1Click();
    EXPECT_EQ(dialogs_.lastPrompt().text, QStringLiteral("Не заданно по умолчанию!"));

    // Nine address fields; the checks below read back the first (country), the third (index) and
    // the last (User_box).
    ASSERT_TRUE(organiser::DefaultAddress::write(
        organiser::DefaultAddress::path(),
        {"Россия", "Тверская", "170000", "Тверь", "Советская", "5", "А", "12", "а/я 3"}));
    // The enabled state is worked out on activation, so FormActivate must run after the file
    // appears before the button turns on.
    dialog.FormActivate();
    EXPECT_TRUE(load->isEnabled());
    load->click();
    EXPECT_EQ(child<QComboBox>(dialog, "country")->currentText(), QStringLiteral("Россия"));
    EXPECT_EQ(child(dialog, "index")->text(), QStringLiteral("170000"));
    EXPECT_EQ(child(dialog, "User_box")->text(), QStringLiteral("а/я 3"));
}

TEST_F(SearchDialog, RowActionsKeepToTheirRecordAfterTheGroupChanged) {
    enum class Action { Edit, Delete, Save };
    // Each pass starts over with fresh files and a fresh window, and it ends with closeForm, so
    // one action's writes cannot leak into the next.
    for (const Action action : {Action::Edit, Action::Delete, Action::Save}) {
        writeFiles();
        start();
        // Confirmations are off, yet the delete below must still ask.
        form().setConfirmOn(false);
        TForm7& dialog = form7();
        setCriterion(dialog, "NameId", QStringLiteral("Сидоров"));
        dialog.RunSearch();
        ASSERT_EQ(rows(*dialog.ListView1()), QStringList{"Сидоров|Друзья|1"});
        // The main window deletes an earlier record of that group: positions shift.
        openAndSelect(QStringLiteral("Друзья"), 0);
        form().DeleteButtonClick();
        ASSERT_EQ(numbers(QStringLiteral("Друзья")), (QStringList{"6", "7"}));
        selectRow(*dialog.ListView1(), 0);

        const QString peo = folder_.file(QStringLiteral("out.peo"));
        switch (action) {
        case Action::Edit:
            // Scripts the next modal editor: it sets the city and accepts, in place of a user.
            dialogs_.nextModal([](QDialog& editor) {
                editor.findChild<QLineEdit*>(QStringLiteral("city"))->setText(QStringLiteral("Тверь"));
                return int(QDialog::Accepted);
            });
            dialog.N3Click();
            // Record 7, now at index 1, gets the city, and record 6 at index 0 stays untouched.
            // That proves the row found its record by number and not by its old position.
            EXPECT_EQ(records::shortText(groupRecords(QStringLiteral("Друзья"))[1].city),
                      QStringLiteral("Тверь"));
            EXPECT_TRUE(records::shortText(groupRecords(QStringLiteral("Друзья"))[0].city).isEmpty());
            // The open group shows the change, read from the file.
            records::TPeopleRecord shown;
            ASSERT_TRUE(form().Peoples().Get(1, shown));
            EXPECT_EQ(records::shortText(shown.city), QStringLiteral("Тверь"));
            break;
        case Action::Delete:
            // The scripted answer is Ok, so the delete goes ahead after the prompt.
            dialogs_.nextAnswer(DialogButton::Ok);
            dialog.N4Click();
            // Asked with confirmations switched off.
            EXPECT_EQ(dialogs_.lastPrompt().text, QStringLiteral("Вы действительно хотите удалить запись?"));
            EXPECT_EQ(dialogs_.lastPrompt().buttons,
                      (QList<DialogButton>{DialogButton::Ok, DialogButton::Cancel}));
            EXPECT_EQ(numbers(QStringLiteral("Друзья")), QStringList{"6"});
            // The open group in the main window and the result list both lose the record, not just
            // the file.
            EXPECT_EQ(form().Peoples().Count(), 1);
            EXPECT_EQ(dialog.ListView1()->topLevelItemCount(), 0);
            break;
        case Action::Save:
            dialogs_.nextFileName(peo);
            dialog.N6Click();
            // The suggested file name is the record's surname plus ".peo".
            EXPECT_EQ(dialogs_.lastPrompt().value, QStringLiteral("Сидоров.peo"));
            EXPECT_EQ(dialogs_.lastPrompt().filter, QStringLiteral("People file|*.peo"));
            records::TPeoples saved;
            ASSERT_TRUE(saved.LoadPeopleToFile(peo));
            records::TPeopleRecord rec;
            ASSERT_TRUE(saved.Get(0, rec));
            EXPECT_EQ(records::shortText(rec.RecordIndex), QStringLiteral("7"));
            break;
        }
        // A row whose record is gone writes nothing.
        writeGroup(QStringLiteral("Друзья"), {record(QStringLiteral("Петров"), QStringLiteral("6"))});
        if (dialog.ListView1()->topLevelItemCount() > 0) {
            selectRow(*dialog.ListView1(), 0);
            // Clearing first ensures lastPrompt comes from this click.
            dialogs_.clearPrompts();
            dialog.N6Click();
            EXPECT_EQ(dialogs_.lastPrompt().text, QStringLiteral("Запись не найдена!"));
        }
        closeForm();
    }
}

TEST_F(SearchDialog, EditAndDeleteOfTheOpenGroupSurviveTheNextSwitchWhileASectionIsSelected) {
    writeFiles();
    start();
    form().setConfirmOn(false);
    TForm7& dialog = form7();
    openAndSelect(QStringLiteral("Друзья"), 0);
    // Архив is a section; clicking it leaves Друзья as the current group, so the edits below land
    // in the open group while a section is selected.
    clickNode(QStringLiteral("Архив"));
    ASSERT_EQ(form().CurrentGroup(), QStringLiteral("Друзья"));

    setCriterion(dialog, "NameId", QStringLiteral("Петров"));
    dialog.RunSearch();
    selectRow(*dialog.ListView1(), 0);
    dialogs_.nextModal([](QDialog& editor) {
        editor.findChild<QLineEdit*>(QStringLiteral("city"))->setText(QStringLiteral("Псков"));
        return int(QDialog::Accepted);
    });
    dialog.N3Click();
    setCriterion(dialog, "NameId", QStringLiteral("Сидоров"));
    dialog.RunSearch();
    selectRow(*dialog.ListView1(), 0);
    dialogs_.nextAnswer(DialogButton::Ok);
    dialog.N4Click();

    // The switch to Работа is where the open group gets written back. The file must then hold both
    // the delete of record 7 and Петров's new city at index 1.
    clickNode(QStringLiteral("Работа"));
    EXPECT_EQ(numbers(QStringLiteral("Друзья")), (QStringList{"5", "6"}));
    EXPECT_EQ(records::shortText(groupRecords(QStringLiteral("Друзья"))[1].city), QStringLiteral("Псков"));
}

TEST_F(SearchDialog, TwoRecordsAddedInTheEditorAndTheEditAllReachTheFiles) {
    // Runs once with the row's own group open and once with another group, Работа, open.
    for (const bool rowGroupOpen : {true, false}) {
        writeFiles();
        start();
        TForm7& dialog = form7();
        clickNode(rowGroupOpen ? QStringLiteral("Друзья") : QStringLiteral("Работа"));
        setCriterion(dialog, "NameId", QStringLiteral("Сидоров"));
        dialog.RunSearch();
        selectRow(*dialog.ListView1(), 0);
        dialogs_.nextModal([](QDialog& editor) {
            // Button6 adds the filled-in person as a new record and keeps the editor open. Two are
            // added before the row's own record is changed and accepted.
            auto* add = editor.findChild<QPushButton*>(QStringLiteral("Button6"));
            EXPECT_TRUE(add->isEnabled());
            for (const char* surname : {"Аксёнов", "Белов"}) {
                RecordCommandsTest::fillPerson(editor, QString::fromUtf8(surname), QStringLiteral("Ян"));
                add->click();
            }
            RecordCommandsTest::fillPerson(editor, QStringLiteral("Сидоров"), QStringLiteral("Олег"));
            return int(QDialog::Accepted);
        });
        dialog.N3Click();
        // The added records go to whichever group is open, so their presence is checked there. The
        // edit of record 7 must reach Друзья in both passes.
        const QString open = form().CurrentGroup();
        QStringList surnames;
        for (const records::TPeopleRecord& rec : groupRecords(open))
            surnames << records::shortText(rec.Surname);
        EXPECT_TRUE(surnames.contains(QStringLiteral("Аксёнов")) &&
                    surnames.contains(QStringLiteral("Белов")))
            << rowGroupOpen;
        bool edited = false;
        for (const records::TPeopleRecord& rec : groupRecords(QStringLiteral("Друзья")))
            edited |= records::shortText(rec.RecordIndex) == QStringLiteral("7") &&
                      records::shortText(rec.name) == QStringLiteral("Олег");
        EXPECT_TRUE(edited) << rowGroupOpen;
        // With Друзья open, its three records plus the two new ones make five. Otherwise Друзья
        // keeps three, and the two new records sit in Работа.
        EXPECT_EQ(form().Peoples().Count(), rowGroupOpen ? 5 : 3);
        // The next switch keeps all of it.
        clickNode(QStringLiteral("Старое"));
        EXPECT_EQ(groupRecords(QStringLiteral("Друзья")).size(), rowGroupOpen ? 5 : 3) << rowGroupOpen;
        closeForm();
    }
}

TEST_F(SearchDialog, GoShowsTheRowsOwnRecordAndCloses) {
    // Two records share a surname and differ only in number, so "Go" can be checked for picking
    // the row's own record.
    writeGroup(QStringLiteral("Друзья"), {record(QStringLiteral("Иванов"), QStringLiteral("5")),
                                          record(QStringLiteral("Иванов"), QStringLiteral("6")),
                                          record(QStringLiteral("Петров"), QStringLiteral("7"))});
    start();
    TForm7& dialog = form7();
    setCriterion(dialog, "NameId", QStringLiteral("иванов"));
    dialog.RunSearch();
    ASSERT_EQ(dialog.ListView1()->topLevelItemCount(), 2);
    selectRow(*dialog.ListView1(), 0);
    EXPECT_TRUE(child<QPushButton>(dialog, "Button4")->isEnabled());
    // The popup's enabled states are worked out when it opens, so it is called before and after
    // the selection changes.
    dialog.PopupMenu1Popup();
    for (const char* name : {"N1", "N3", "N4", "N6"})
        EXPECT_TRUE(dialog.PopupMenu1()->findChild<QAction*>(QString::fromLatin1(name))->isEnabled()) << name;
    dialog.show();
    // Go opens the row's group in the main window, selects its record and hides the dialog.
    dialog.Button4Click();
    EXPECT_EQ(form().CurrentGroup(), QStringLiteral("Друзья"));
    // The first of the two of that name, not the last.
    EXPECT_EQ(form().SelectedRow(), 0);
    EXPECT_FALSE(dialog.isVisible());

    dialog.ListView1()->clearSelection();
    EXPECT_FALSE(child<QPushButton>(dialog, "Button4")->isEnabled());
    dialog.PopupMenu1Popup();
    EXPECT_FALSE(dialog.PopupMenu1()->findChild<QAction*>(QStringLiteral("N4"))->isEnabled());
}

TEST_F(SearchDialog, SaveToFileCopiesOnlyAnExistingPlainFileAndReportsFailedWrites) {
    // Set up a plain source file, a folder, and a name that already exists in the target folder
    // with other content.
    folder_.write(QStringLiteral("photo.jpg"), "picture");
    QDir(folder_.path()).mkpath(QStringLiteral("album"));
    QDir(folder_.path()).mkpath(QStringLiteral("out"));
    folder_.write(QStringLiteral("out/taken.jpg"), "mine");
    folder_.write(QStringLiteral("taken.jpg"), "theirs");
    const auto withFile = [](const char* path) {
        return [path](records::TPeopleRecord& r) {
            // A comment of the form "FILE:" plus a path attaches a file to the record; saving the
            // record also copies that file next to the record file.
            records::setCommentText(r, QStringLiteral("FILE:") + QString::fromUtf8(path));
        };
    };
    writeGroup(QStringLiteral("Старое"),
               {person(QStringLiteral("А/Б"), QStringLiteral("31"), withFile("photo.jpg")),
                person(QStringLiteral("Альбом"), QStringLiteral("32"), withFile("album")),
                person(QStringLiteral("Занято"), QStringLiteral("33"), withFile("taken.jpg")),
                person(QStringLiteral("Точка"), QStringLiteral("34"), withFile("album/.."))});
    start();
    TForm7& dialog = form7();
    // Every record's birth date is the zero date; only this group is searched.
    writeTree(QStringLiteral("Архив\r\n\tСтарое\r\n"));
    child<organiser::DateTimePicker>(dialog, "Birthday")->setDate(QDate(1899, 12, 30));
    dialog.RunSearch();
    ASSERT_EQ(dialog.ListView1()->topLevelItemCount(), 4);
    // With the trailing slash, appending a file name gives a path inside out.
    const QString out = folder_.file(QStringLiteral("out/"));
    const auto save = [&](int row, const QString& target) {
        selectRow(*dialog.ListView1(), row);
        dialogs_.nextFileName(target);
        dialog.N6Click();
    };
    save(0, out + QStringLiteral("a.peo"));
    // The slash in the name "А/Б" is dropped from the suggested file name.
    EXPECT_EQ(dialogs_.prompts()[dialogs_.prompts().size() - 1].value, QStringLiteral("АБ.peo"));
    EXPECT_EQ(folder_.read(QStringLiteral("out/photo.jpg")), QByteArray("picture"));
    save(1, out + QStringLiteral("b.peo"));
    save(2, out + QStringLiteral("c.peo"));
    save(3, out + QStringLiteral("d.peo"));
    // A folder is no file to copy: it is named with its reason, and the record file written.
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("album")));
    // An existing file in the target folder is not overwritten.
    EXPECT_EQ(folder_.read(QStringLiteral("out/taken.jpg")), QByteArray("mine"));
    // Six files: the four .peo files plus photo.jpg and taken.jpg, which was already there. No
    // copy of album was made.
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 6);
    EXPECT_EQ(errorTexts(), QStringList{folder_.file(QStringLiteral("album: ")) +
                                        QString::fromLocal8Bit(std::strerror(EISDIR))});

    // A target path that runs through a regular file fails, even for root: the copy and the
    // record file are both reported.
    save(0, folder_.file(QStringLiteral("photo.jpg/e.peo")));
    EXPECT_EQ(errorTexts().size(), 3) << errorTexts().join(u'\n').toStdString();
    EXPECT_TRUE(folder_.read(QStringLiteral("Error.log")).contains("N6Click"));
}

TEST_F(SearchDialog, AMissingOrUnreadableTreeFile) {
    start();
    TForm7& dialog = form7();
    // A missing tree file gives an empty result and no error.
    QFile::remove(folder_.options() + QStringLiteral("directory.opt"));
    setCriterion(dialog, "NameId", QStringLiteral("Иванов"));
    dialog.RunSearch();
    EXPECT_EQ(dialog.ListView1()->topLevelItemCount(), 0);
    EXPECT_TRUE(errorTexts().isEmpty());
    // A folder in the file's place cannot be read, whoever runs the tests.
    QDir(folder_.options()).mkdir(QStringLiteral("directory.opt"));
    dialog.RunSearch();
    EXPECT_EQ(errorTexts().size(), 1);
}

TEST_F(SearchDialog, TheCommandsOpenTheirDialogsMadeOnce) {
    start();
    // All four commands open the search dialog modally; N108 opens it with a phone caption.
    for (const char* name : {"ToolButton1", "SearchPerson", "FunctionsSearch", "N108"}) {
        run(name);
        ASSERT_FALSE(dialogs_.prompts().isEmpty()) << name;
        EXPECT_EQ(dialogs_.lastPrompt().kind, platform::PromptKind::Modal) << name;
        EXPECT_EQ(dialogs_.lastPrompt().caption,
                  QString::fromUtf8(QByteArray(name) == "N108" ? "Найти телефон" : "Поиск записей"))
            << name;
    }
    // The four commands share one dialog instance, made the first time it is needed.
    EXPECT_EQ(form().findChildren<TForm7*>().size(), 1);
    EXPECT_EQ(command("FunctionsSearch")->shortcut(), QKeySequence(Qt::Key_F3));
    for (const char* name : {"N37", "N64", "N95"})
        EXPECT_TRUE(command(name)->isEnabled()) << name;
}
