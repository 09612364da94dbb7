// Adding records and counters to the open group and editing the selected record, through the
// record editor and the counter dialog.
#include "tests/organiser/RecordCommandsFixture.h"

#include "organiser/detail/RecordDetailView.h"
#include "organiser/editor/TForm10.h"
#include "records/Codec1251.h"
#include "records/DateTime.h"

#include <QDateTimeEdit>
#include <QTabWidget>

using platform::DialogButton;
using testing_support::RecordCommandsTest;

namespace {

using organiser::TForm10;
using organiser::TForm2;

using AddAndEdit = RecordCommandsTest;

// Each pair names a command and the kind index its editor should show. Three commands open kind 0,
// and Action2 to Action5 open kinds 1 to 4 in order.
TEST_F(AddAndEdit, EachAddCommandPreselectsItsKind) {
    const std::pair<const char*, int> commands[] = {
        {"AddButton", 0}, {"RecordsAdd", 0}, {"Action1", 0}, {"Action2", 1},
        {"Action3", 2},   {"Action4", 3},    {"Action5", 4},
    };
    start();
    clickNode(QStringLiteral("Работа"));
    for (const auto& [name, kind] : commands) {
        int shownKind = -1;
        int visibleTabs = 0;
        // The answer is registered before run(name) because the command itself shows the editor.
        // The lambda only reads the editor's state and then rejects it, so nothing is saved on any
        // pass.
        answerModal<TForm2>([&](TForm2& editor) {
            shownKind = editor.KindCombo()->currentIndex();
            for (int i = 0; i < editor.PageControl()->count(); ++i)
                visibleTabs += editor.PageControl()->isTabVisible(i) ? 1 : 0;
            // The user may still choose another kind.
            EXPECT_TRUE(editor.KindCombo()->isEnabled());
            return int(QDialog::Rejected);
        });
        run(name);
        EXPECT_EQ(shownKind, kind) << name;
        // A person (kind 0) has six tabs visible and every other kind only one. For "Action3", for
        // example, the combo must read 2 and the count of visible tabs must be 1.
        EXPECT_EQ(visibleTabs, kind == 0 ? 6 : 1) << name;
    }
    // A cancelled editor draws no number and adds nothing.
    EXPECT_EQ(groupNames(QStringLiteral("Работа")), QStringList{"Кузнецов"});
    // Seven cancelled editors leave the next number at "1", so a cancel neither takes a number nor
    // moves the counter forward.
    EXPECT_EQ(form().NextRecordIndex(), QStringLiteral("1"));
}

TEST_F(AddAndEdit, AnAddedRecordGetsTheNextNumberAndIsSaved) {
    start();
    clickNode(QStringLiteral("Работа"));
    answerModal<TForm2>([](TForm2& editor) {
        fillPerson(editor, QStringLiteral("Андреев"), QStringLiteral("Олег"));
        return press(editor, "BitBtn1");
    });
    // The new record takes "1" while the existing Кузнецов keeps 8. The list is ordered by name,
    // not by number.
    run("Action1");
    EXPECT_EQ(groupNames(QStringLiteral("Работа")), (QStringList{"Андреев Олег ", "Кузнецов"}));
    EXPECT_EQ(numbers(QStringLiteral("Работа")), (QStringList{"1", "8"}));
    EXPECT_EQ(listCaptions(), (QStringList{"Андреев Олег ", "Кузнецов"}));
    // The first entry is the new record, because the names sort Андреев before Кузнецов. A record
    // created in the group itself has an empty origin group.
    EXPECT_EQ(originGroups(QStringLiteral("Работа")).first(), QString());
}

// A new record of any kind starts with every field empty: no country is chosen for it.
TEST_F(AddAndEdit, NewRecordsOfEveryKindAreSavedWithoutACountry) {
    // Each row gives an add command, the editor field that holds that kind's title, and the title
    // typed into it.
    const struct {
        const char* command;
        const char* field;
        const char* title;
    } kinds[] = {
        {"Action1", "Surname", "Андреев"},
        {"Action2", "recordname", "Заметка"},
        {"Action3", "Surname", "Справочная"},
        {"Action5", "Surname", "Праздник"},
    };
    start();
    clickNode(QStringLiteral("Работа"));
    for (const auto& kind : kinds) {
        answerModal<TForm2>([&](TForm2& editor) {
            EXPECT_EQ(editor.findChild<QComboBox*>(QStringLiteral("country"))->currentText(), QString());
            EXPECT_EQ(editor.findChild<QComboBox*>(QStringLiteral("work_country"))->currentIndex(), -1);
            setField(editor, kind.field, QString::fromUtf8(kind.title));
            setField(editor, "name", QStringLiteral("1"));
            return press(editor, "BitBtn1");
        });
        run(kind.command);
    }
    const QList<records::TPeopleRecord> recs = groupRecords(QStringLiteral("Работа"));
    // The group holds the one existing record plus the four added in the loop.
    ASSERT_EQ(recs.size(), 5);
    for (const records::TPeopleRecord& rec : recs) {
        // The trace prints the record's name, so a failure shows which kind was saved with a
        // country.
        EXPECT_EQ(records::shortText(rec.country), QString()) << records::shortText(rec.nameid).toStdString();
        EXPECT_EQ(records::shortText(rec.work_country), QString());
    }
    QFile file(folder_.file(QStringLiteral("Работа.pdb")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The group file is read as raw bytes and searched for the CP1251 form of the name. Text is
    // stored in that code page, so a match means some record held that country.
    EXPECT_FALSE(file.readAll().contains(records::toCp1251(QStringLiteral("Австралия"))));
}

// "Добавить " puts records into the open group in memory; the group is saved after the editor,
// whatever its answer.
TEST_F(AddAndEdit, RecordsAddedInTheEditorAreSavedAlsoWhenItIsCancelled) {
    start();
    clickNode(QStringLiteral("Работа"));
    answerModal<TForm2>([](TForm2& editor) {
        fillPerson(editor, QStringLiteral("Андреев"), QStringLiteral("Олег"));
        // Button6 adds the record to the group and keeps the editor open for the next one. BitBtn2
        // then cancels only the empty third record.
        press(editor, "Button6");
        fillPerson(editor, QStringLiteral("Борисов"), QStringLiteral("Иван"));
        press(editor, "Button6");
        return press(editor, "BitBtn2");
    });
    run("RecordsAdd");
    EXPECT_EQ(groupNames(QStringLiteral("Работа")),
              (QStringList{"Андреев Олег ", "Борисов Иван ", "Кузнецов"}));
    // The two records added in turn take 1 and 2. The existing 8 is untouched.
    EXPECT_EQ(numbers(QStringLiteral("Работа")), (QStringList{"1", "2", "8"}));
    EXPECT_EQ(listCaptions().size(), 3);
}

TEST_F(AddAndEdit, WithNoGroupOpenNewRecordsAreRefused) {
    start();
    ASSERT_EQ(form().CurrentGroup(), QString());
    for (const char* name : {"Action1", "Action5", "N78"}) {
        // Prompts are cleared on each pass, so exactly one message per command shows that each
        // command refuses once.
        dialogs_.clearPrompts();
        run(name);
        ASSERT_EQ(dialogs_.prompts().size(), 1) << name;
        EXPECT_EQ(dialogs_.lastPrompt().kind, platform::PromptKind::Message) << name;
        EXPECT_EQ(dialogs_.lastPrompt().text,
                  QStringLiteral("Сначала откройте группу, в которую нужно добавить запись!"));
    }
    // Книга is a section, not a group: it gets neither records nor a file.
    EXPECT_TRUE(groupNames(QStringLiteral("Книга")).isEmpty());
    EXPECT_FALSE(groupFileExists(QStringLiteral("Книга")));

    // With a section selected the records go into the group opened last.
    clickNode(QStringLiteral("Работа"));
    // Работа was opened last, so the counter created while Архив is selected lands there.
    clickNode(QStringLiteral("Архив"));
    answerModal<TForm10>([](TForm10& dialog) {
        setField(dialog, "LabeledEdit2", QStringLiteral("Отпуск"));
        return press(dialog, "BitBtn1");
    });
    run("N78");
    EXPECT_EQ(groupNames(QStringLiteral("Работа")), (QStringList{"Кузнецов", "Отпуск"}));
    EXPECT_FALSE(groupFileExists(QStringLiteral("Архив")));
}

TEST_F(AddAndEdit, EditingSoTheNameSortsElsewhereSelectsTheOldPosition) {
    start();
    // The first record of Друзья is selected before it is renamed.
    openAndSelect(QStringLiteral("Друзья"), 0);
    bool addOffered = true;
    answerModal<TForm2>([&](TForm2& editor) {
        // When editing an existing record, the "Добавить " button must be disabled.
        addOffered = editor.findChild<QPushButton*>(QStringLiteral("Button6"))->isEnabled();
        fillPerson(editor, QStringLiteral("Яковлев"), QStringLiteral("Ян"));
        setField(editor, "nameid", QStringLiteral("Яковлев"));
        return press(editor, "BitBtn1");
    });
    run("EditButton");
    EXPECT_FALSE(addOffered);
    // After the rename to Яковлев the record sorts last. Row 0 now holds Петров, and the group
    // file keeps the same order as the list.
    EXPECT_EQ(listCaptions(), (QStringList{"Петров", "Сидоров", "Яковлев"}));
    EXPECT_EQ(groupNames(QStringLiteral("Друзья")), listCaptions());
    // The renamed record keeps its number 5. The selection stays on row 0, so the status bar shows
    // Петров's number 6.
    EXPECT_EQ(numbers(QStringLiteral("Друзья")), (QStringList{"6", "7", "5"}));
    EXPECT_EQ(form().SelectedRow(), 0);
    EXPECT_EQ(form().StatusPanelText(2), QStringLiteral("6"));

    // Cancel changes nothing.
    answerModal<TForm2>([](TForm2& editor) {
        fillPerson(editor, QStringLiteral("Абрамов"), QStringLiteral("Ян"));
        return press(editor, "BitBtn2");
    });
    // The cancelled edit of Петров would otherwise sort him first as Абрамов.
    run("RecordsEdit");
    EXPECT_EQ(groupNames(QStringLiteral("Друзья")), (QStringList{"Петров", "Сидоров", "Яковлев"}));
    EXPECT_EQ(form().SelectedRow(), 0);
}

// The edit command shows the editor on the detail view's page; Enter and a double click too,
// but Enter lets the editor choose its page. None offers "Добавить ".
TEST_F(AddAndEdit, EveryWayToEditOpensTheEditorForTheSelectedRecord) {
    // Each way has a trace name, an action that opens the editor, and the page the editor is
    // expected to open on.
    struct Way {
        const char* name;
        std::function<void()> edit;
        int page;
    };
    const Way ways[] = {
        {"button", [this] { run("EditButton"); }, 3},
        {"double click",
         [this] {
             // The second press of a double click arrives as the double click itself.
             const QPoint row = rowCentre(1);
             QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, row);
             QTest::mouseDClick(list().viewport(), Qt::LeftButton, {}, row);
         },
         3},
        {"Enter", [this] { QTest::keyClick(&list(), Qt::Key_Return); }, 0},
    };
    start();
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        openAndSelect(QStringLiteral("Друзья"), 1);
        // The detail view is put on page 3 before each way. The button and the double click must
        // carry that page over, while Enter opens on page 0.
        form().DetailView()->pageControl()->setCurrentIndex(3);
        QString shownName;
        int shownPage = -1;
        bool addOffered = true;
        answerModal<TForm2>([&](TForm2& editor) {
            shownName = editor.findChild<QLineEdit*>(QStringLiteral("nameid"))->text();
            shownPage = editor.PageControl()->currentIndex();
            addOffered = editor.findChild<QPushButton*>(QStringLiteral("Button6"))->isEnabled();
            return int(QDialog::Rejected);
        });
        way.edit();
        EXPECT_EQ(shownName, QStringLiteral("Петров"));
        EXPECT_EQ(shownPage, way.page);
        EXPECT_FALSE(addOffered);
        // Every registered answer was consumed, which means the editor really opened on this pass.
        EXPECT_TRUE(dialogs_.allAnswersUsed());
    }
    // Keys other than Enter, and Enter without a selected row, open nothing.
    dialogs_.clearPrompts();
    // Space goes to a selected row, while Enter and the edit button come with no row selected.
    // None of them may show any dialog.
    QTest::keyClick(&list(), Qt::Key_Space);
    form().SelectRow(-1);
    form().ListView1KeyDown(Qt::Key_Return);
    form().EditButtonClick();
    EXPECT_TRUE(dialogs_.prompts().isEmpty());
}

// Whichever way the editor opens, the user types the record at once: the focus is in the first
// field that the kind shows on the page the editor opens with, never in the kind combo.
TEST_F(AddAndEdit, TheEditorOpensWithTheFocusInTheFirstFieldOfItsPage) {
    // One record of each kind, listed in kind order.
    writeGroup(QStringLiteral("Старое"),
               {record(QStringLiteral("Анна"), QStringLiteral("1"), records::rkPerson),
                record(QStringLiteral("Бланк"), QStringLiteral("2"), records::rkText),
                record(QStringLiteral("Вызов"), QStringLiteral("3"), records::rkPhone),
                record(QStringLiteral("Галерея"), QStringLiteral("4"), records::rkPicture),
                record(QStringLiteral("День"), QStringLiteral("5"), records::rkEvent)});
    // The arrays are indexed by kind 0 to 4. The names sort Анна, Бланк, Вызов, Галерея, День, so
    // row N holds kind N. For example, row 3 is a picture, and its focus belongs in "recordname".
    const char* const firstOfKind[] = {"Surname", "recordname", "Surname", "recordname", "Surname"};
    const char* const addCommands[] = {"Action1", "Action2", "Action3", "Action4", "Action5"};
    struct Opening {
        QString way;
        std::function<void()> open;
        QString field;
    };
    // The list ends with three openings per kind (fifteen) plus two single cases, seventeen in
    // all.
    std::vector<Opening> openings;
    for (int kind = 0; kind < 5; ++kind) {
        // The command and the kind are captured by value. The lambdas run after the loop has moved
        // on.
        const char* command = addCommands[kind];
        openings.push_back({QStringLiteral("new, kind %1").arg(kind), [this, command] { run(command); },
                            QString::fromLatin1(firstOfKind[kind])});
        openings.push_back({QStringLiteral("change by the button, kind %1").arg(kind),
                            [this, kind] {
                                form().SelectRow(kind);
                                run("EditButton");
                            },
                            QString::fromLatin1(firstOfKind[kind])});
        openings.push_back({QStringLiteral("change by Enter, kind %1").arg(kind),
                            [this, kind] {
                                form().SelectRow(kind);
                                QTest::keyClick(&list(), Qt::Key_Return);
                            },
                            QString::fromLatin1(firstOfKind[kind])});
    }
    // The button opens a person on the detail view's page: the first field there.
    openings.push_back({QStringLiteral("change on the page of ways to reach"),
                        [this] {
                            form().SelectRow(0);
                            form().DetailView()->pageControl()->setCurrentIndex(3);
                            run("EditButton");
                        },
                        QStringLiteral("E_mail")});
    openings.push_back(
        {QStringLiteral("the add button"), [this] { run("AddButton"); }, QStringLiteral("Surname")});
    start();
    clickNode(QStringLiteral("Старое"));
    for (const Opening& opening : openings) {
        SCOPED_TRACE(opening.way.toStdString());
        QString focused;
        bool visible = false;
        answerModal<TForm2>([&](TForm2& editor) {
            // With no focus widget, the name stays empty and the comparison fails rather than
            // crashing.
            QWidget* field = editor.focusWidget();
            focused = field ? field->objectName() : QString();
            visible = field && field->isVisible();
            return int(QDialog::Rejected);
        });
        opening.open();
        EXPECT_EQ(focused, opening.field);
        EXPECT_TRUE(visible);
    }
}

TEST_F(AddAndEdit, ARecordOfAnUnknownKindKeepsItsKind) {
    writeGroup(QStringLiteral("Старое"),
               {record(QStringLiteral("Загадка"), QStringLiteral("4"), records::TRecordKind(9))});
    start();
    openAndSelect(QStringLiteral("Старое"), 0);
    answerModal<TForm2>([](TForm2& editor) {
        setField(editor, "nameid", QStringLiteral("Загадка 2"));
        return press(editor, "BitBtn1");
    });
    run("EditButton");
    const QList<records::TPeopleRecord> recs = groupRecords(QStringLiteral("Старое"));
    ASSERT_EQ(recs.size(), 1);
    EXPECT_EQ(recs[0].RecordKind, 9);
    EXPECT_EQ(records::shortText(recs[0].nameid), QStringLiteral("Загадка 2"));
}

TEST_F(AddAndEdit, ANewCounterGoesIntoTheOpenGroup) {
    start();
    clickNode(QStringLiteral("Работа"));
    // The first counter dialog is cancelled with BitBtn2, and the group must stay as it was.
    answerModal<TForm10>([](TForm10& dialog) { return press(dialog, "BitBtn2"); });
    run("N78");
    EXPECT_EQ(groupNames(QStringLiteral("Работа")), QStringList{"Кузнецов"});

    answerModal<TForm10>([](TForm10& dialog) {
        setField(dialog, "LabeledEdit2", QStringLiteral("Отпуск"));
        return press(dialog, "BitBtn1");
    });
    run("N78");
    const QList<records::TPeopleRecord> recs = groupRecords(QStringLiteral("Работа"));
    ASSERT_EQ(recs.size(), 2);
    const records::TPeopleRecord& counter = recs[1];
    EXPECT_EQ(counter.RecordKind, records::rkCounter);
    EXPECT_EQ(records::shortText(counter.nameid), QStringLiteral("Отпуск"));
    EXPECT_EQ(records::shortText(counter.RecordIndex), QStringLiteral("1"));
    // A new counter takes number 1, today's date from the test clock, and an empty comment.
    EXPECT_EQ(records::dateOf(counter.Birthday), clock_.today());
    EXPECT_EQ(records::commentText(counter), QString());
    EXPECT_EQ(listCaptions(), (QStringList{"Кузнецов", "Отпуск"}));
    // The counter's date is today, so column 1 of its row reads "[Сегодня]" instead of a date.
    EXPECT_EQ(rowText(1, 1), QStringLiteral("[Сегодня]"));
}

// The counter dialog writes its six fields; the number, the comment and every other field stay.
TEST_F(AddAndEdit, EditingACounterChangesOnlyItsOwnFields) {
    records::TPeopleRecord counter =
        record(QStringLiteral("Отпуск"), QStringLiteral("12"), records::rkCounter);
    counter.Birthday = records::toTDateTime(QDateTime(QDate(2026, 8, 1), QTime(10, 0)));
    // The colour and SuprugOk are set to non-zero values so that the dialog resetting them to 0
    // shows up in the expected record.
    counter.RecordColor = 0x0000FF;
    counter.SuprugOk = 1;
    records::setShortText(counter.OriginGroup, QStringLiteral("Работа"));
    records::setShortText(counter.city, QStringLiteral("Тверь"));
    records::setCommentText(counter, QStringLiteral("с детьми"));
    writeGroup(QStringLiteral("Старое"), {counter, record(QStringLiteral("Яблоко"), QStringLiteral("13"))});
    start();

    // Both ways run on the same record, and the second one edits what the first saved. Both "Море"
    // and "Дача" sort before Яблоко, so the counter stays on row 0.
    for (const bool byEnter : {false, true}) {
        SCOPED_TRACE(byEnter ? "Enter" : "button");
        openAndSelect(QStringLiteral("Старое"), 0);
        const QString title = byEnter ? QStringLiteral("Дача") : QStringLiteral("Море");
        QDate shownDate;
        answerModal<TForm10>([&](TForm10& dialog) {
            shownDate = dialog.findChild<QDateTimeEdit*>(QStringLiteral("DateTimePicker1"))->date();
            setField(dialog, "LabeledEdit2", title);
            return press(dialog, "BitBtn1");
        });
        // Key_Enter here is the keypad key, not Key_Return as in the other tests.
        if (byEnter)
            form().ListView1KeyDown(Qt::Key_Enter);
        else
            run("EditButton");
        EXPECT_EQ(shownDate, QDate(2026, 8, 1));
        const records::TPeopleRecord saved = groupRecords(QStringLiteral("Старое"))[0];
        records::TPeopleRecord expected = counter;
        records::setShortText(expected.nameid, title);
        // The saved Birthday is copied in because only its date is pinned down below. SuprugDate
        // takes the clock's current time, and SuprugOk and the colour go to 0.
        expected.Birthday = saved.Birthday;
        expected.SuprugDate = records::toTDateTime(clock_.now());
        expected.SuprugOk = 0;
        expected.RecordColor = 0;
        // The whole struct is compared byte for byte. Any field the dialog changed beyond those
        // set above makes this fail.
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&saved), sizeof saved),
                  QByteArray(reinterpret_cast<const char*>(&expected), sizeof expected));
        EXPECT_EQ(records::dateOf(saved.Birthday), QDate(2026, 8, 1));
        // The selection stays on the edited counter's row after saving.
        EXPECT_EQ(form().SelectedRow(), 0);
    }
}

} // namespace
