// The colour of a record and of a group with the colour dialog's custom colours, mail and web page
// through the desktop, and which record commands the menus offer.
#include "tests/organiser/RecordCommandsFixture.h"

#include "records/CustomColors.h"

#include <QMenu>

using platform::DialogButton;
using testing_support::FakeDesktop;
using testing_support::RecordCommandsTest;

namespace {

using ColoursLinksAndMenus = RecordCommandsTest;

// Reads the options file as CP1251 text so the tests can compare it or search it for a key.
QString iniText(const testing_support::TempProgramFolder& folder) {
    return records::fromCp1251(folder.read(QStringLiteral("options/options.ini")));
}

// Every custom colour is white except the first, so the stored set shows whether entry 0 and the
// last entry both reach the options file.
platform::CustomColours customWithFirst(const QColor& first) {
    platform::CustomColours colours;
    colours.fill(QColor(Qt::white));
    colours[0] = first;
    return colours;
}

TEST_F(ColoursLinksAndMenus, ARecordColourIsStoredAndTheCustomColoursOnlyAfterOk) {
    start();
    openAndSelect(QStringLiteral("Друзья"), 1);
    const QString iniBefore = iniText(folder_);

    // A cancelled colour dialog leaves the options file, the record's colour of 0 and the
    // selection unchanged.
    dialogs_.nextColour(std::nullopt);
    run("N27");
    EXPECT_EQ(iniText(folder_), iniBefore);
    EXPECT_EQ(groupRecords(QStringLiteral("Друзья"))[1].RecordColor, 0);
    EXPECT_EQ(form().SelectedRow(), 1);

    dialogs_.nextColour(QColor(0x12, 0x34, 0x56), customWithFirst(QColor(0xAB, 0xCD, 0xEF)));
    run("N27");
    // The stored value puts red in the low byte: red 0x12, green 0x34 and blue 0x56 become
    // 0x563412, and the custom colour 0xAB, 0xCD, 0xEF becomes 0xEFCDAB in the same way.
    EXPECT_EQ(groupRecords(QStringLiteral("Друзья"))[1].RecordColor, 0x563412);
    EXPECT_EQ(rowColour(1), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(form().SelectedRow(), 1);
    const records::CustomColors stored =
        records::CustomColors::load(folder_.options() + QStringLiteral("options.ini"));
    EXPECT_EQ(stored.color(0), records::TColor(0xEFCDAB));
    EXPECT_EQ(stored.color(15), records::TColor(0xFFFFFF));
    EXPECT_TRUE(iniText(folder_).contains(QStringLiteral("ColorA=EFCDAB")));

    // The next dialog starts with the stored custom colours and the record's own colour.
    dialogs_.nextColour(std::nullopt);
    run("N27");
    // The dialog's starting value is the record's colour written as #RRGGBB.
    EXPECT_EQ(dialogs_.lastPrompt().value, QStringLiteral("#123456"));
}

TEST_F(ColoursLinksAndMenus, AGroupColourPaintsEveryRecordOfThatGroup) {
    start();
    clickNode(QStringLiteral("Друзья"));

    // A group that is not open: only its file changes.
    rightClickNode(QStringLiteral("Работа"));
    dialogs_.nextColour(QColor(0, 0, 0xFF));
    run("PopupColor");
    // Pure blue is stored as 0xFF0000 under the same byte order, and the open group keeps colour
    // 0.
    EXPECT_EQ(groupRecords(QStringLiteral("Работа"))[0].RecordColor, 0xFF0000);
    EXPECT_EQ(groupRecords(QStringLiteral("Друзья"))[0].RecordColor, 0);

    // The open group through the menu: every row shows the colour at once.
    clickNode(QStringLiteral("Друзья"));
    dialogs_.nextColour(QColor(0, 0x80, 0));
    // Green 0x80 becomes 0x008000 in every record of the open group, and every row shows it at
    // once.
    run("N38");
    for (const records::TPeopleRecord& rec : groupRecords(QStringLiteral("Друзья")))
        EXPECT_EQ(rec.RecordColor, 0x008000);
    for (int row = 0; row < rowCount(); ++row)
        EXPECT_EQ(rowColour(row), QColor(0, 0x80, 0));

    // Cancelled: nothing changes.
    dialogs_.nextColour(std::nullopt);
    run("N38");
    EXPECT_EQ(groupRecords(QStringLiteral("Друзья"))[2].RecordColor, 0x008000);
    // A section has no records.
    rightClickNode(QStringLiteral("Архив"));
    EXPECT_FALSE(command("PopupColor")->isVisible());
    dialogs_.nextColour(QColor(0, 0, 0xFF));
    form().N38Click(false);
    EXPECT_FALSE(groupFileExists(QStringLiteral("Архив")));
}

TEST_F(ColoursLinksAndMenus, MailAndWebPageGoToTheDesktop) {
    records::TPeopleRecord rec = record(QStringLiteral("Иванов"), QStringLiteral("5"));
    records::setShortText(rec.E_mail, QStringLiteral("ivan ivanov@example.com?cc=x@y"));
    records::setShortText(rec.www, QStringLiteral("www.example.com/ivan"));
    writeGroup(QStringLiteral("Старое"), {rec});
    start();
    openAndSelect(QStringLiteral("Старое"), 0);

    // Each of the three commands for each field opens one link, so six links are expected in that
    // order.
    for (const char* name : {"EMailButton", "N66", "FunctionsMail"})
        run(name);
    for (const char* name : {"WWWButton", "N79", "FunctionsWww"})
        run(name);
    // Space, question mark and equals sign are percent-encoded in the mail address, and the web
    // address gets an http prefix.
    EXPECT_EQ(desktop_.targets(FakeDesktop::Action::OpenLink),
              (QStringList{"mailto:ivan%20ivanov@example.com%3Fcc%3Dx@y",
                           "mailto:ivan%20ivanov@example.com%3Fcc%3Dx@y",
                           "mailto:ivan%20ivanov@example.com%3Fcc%3Dx@y", "http://www.example.com/ivan",
                           "http://www.example.com/ivan", "http://www.example.com/ivan"}));
}

// Letter case of the scheme is kept, a port after the host does not count as a scheme, and
// javascript: is treated as an address without a scheme.
TEST(WebPageLink, HttpGoesOnlyInFrontOfAnAddressWithoutScheme) {
    const std::pair<const char*, const char*> cases[] = {
        {"www.example.com", "http://www.example.com"},
        {"example.com:8080/a", "http://example.com:8080/a"},
        {"http://example.com", "http://example.com"},
        {"HTTP://Example.com", "HTTP://Example.com"},
        {"Https://example.com", "Https://example.com"},
        {"ftp://files.example.com", "ftp://files.example.com"},
        {"javascript:alert(1)", "http://javascript:alert(1)"},
    };
    for (const auto& [address, link] : cases)
        EXPECT_EQ(organiser::TQK_Main_Form::WebPageLink(QString::fromUtf8(address)), QString::fromUtf8(link))
            << address;
}

// The items of "Записи" and "Функции" that have their commands, and the list's pop-up menu.
TEST_F(ColoursLinksAndMenus, MenuStatesFollowTheSelection) {
    records::TPeopleRecord person = record(QStringLiteral("Аксёнов"), QStringLiteral("1"));
    records::setShortText(person.E_mail, QStringLiteral("a@example.com"));
    writeGroup(QStringLiteral("Старое"),
               {person, record(QStringLiteral("Заметка"), QStringLiteral("2"), records::rkText)});
    writeGroup(bin(), {record(QStringLiteral("Белов"), QStringLiteral("3"))});

    // The enabled states in each case below follow this order.
    const char* items[] = {"RecordsAdd", "N78",           "RecordsEdit", "RecordsDelete",
                           "N25",        "FunctionsMail", "FunctionsWww"};
    struct Case {
        const char* situation;
        std::function<void()> arrange;
        QList<bool> enabled;    // items, in order
        QStringList popupShown; // the list pop-up's visible items
    };
    const QStringList noRecordPopup{"ListSeparator1", "ListSaveToFile"};
    const QStringList recordPopup{"ListEdit", "ListDelete", "N27", "ListSeparator1", "ListSaveToFile"};
    // The person has a mail address but no web page, the text record has neither, and the bin's
    // record adds the restore items to the pop-up.
    const Case cases[] = {
        {"section",
         [this] { clickNode(QStringLiteral("Архив")); },
         {false, true, false, false, false, false, false},
         noRecordPopup},
        {"group",
         [this] { clickNode(QStringLiteral("Старое")); },
         {true, true, false, false, false, false, false},
         noRecordPopup},
        {"person",
         [this] { openAndSelect(QStringLiteral("Старое"), 0); },
         {true, true, true, true, true, true, false},
         recordPopup},
        {"text",
         [this] { openAndSelect(QStringLiteral("Старое"), 1); },
         {true, true, true, true, true, false, false},
         recordPopup},
        {"bin",
         [this] { openAndSelect(bin(), 0); },
         {true, true, true, true, true, false, false},
         recordPopup + QStringList{"ListSeparator2", "ListRestore"}},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        c.arrange();
        // No menu is opened: the shortcuts obey the same states.
        QList<bool> enabled;
        for (const char* item : items)
            enabled << command(item)->isEnabled();
        EXPECT_EQ(enabled, c.enabled);
        // The pop-up is shown so that its items' visibility is updated, then hidden again after
        // reading.
        form().PopupMenu2()->popup(QPoint(0, 0));
        QStringList shown;
        for (QAction* action : form().PopupMenu2()->actions())
            if (action->isVisible())
                shown << action->objectName();
        form().PopupMenu2()->hide();
        EXPECT_EQ(shown, c.popupShown);
        // "Сохранить в файл" goes with a selected record, as "Изменить" does.
        EXPECT_EQ(command("ListSaveToFile")->isEnabled(), c.enabled[2]);
    }
}

// "Добавить" and its tool button follow the group that is open, not the node that is selected.
TEST_F(ColoursLinksAndMenus, AddAndItsToolButtonFollowOneRule) {
    const struct {
        const char* situation;
        std::function<void()> arrange;
        bool offered;
    } cases[] = {
        {"nothing opened yet", [] {}, false},
        {"a group open", [this] { clickNode(QStringLiteral("Друзья")); }, true},
        {"a section selected, the group still open",
         [this] { tree().setCurrentItem(node(QStringLiteral("Архив"))); }, true},
        {"the section opened", [this] { clickNode(QStringLiteral("Архив")); }, false},
        {"a group selected, not opened", [this] { tree().setCurrentItem(node(QStringLiteral("Старое"))); },
         false},
        {"the bin open", [this] { clickNode(bin()); }, true},
    };
    start();
    for (const auto& c : cases) {
        c.arrange();
        EXPECT_EQ(command("RecordsAdd")->isEnabled(), c.offered) << c.situation;
        // The bin hides the tool button.
        if (command("AddButton")->isVisible()) {
            EXPECT_EQ(command("AddButton")->isEnabled(), c.offered) << c.situation;
        }
    }
}

TEST_F(ColoursLinksAndMenus, AShortcutRunsItsCommandOnlyWhereItsItemIsOffered) {
    start();
    clickNode(QStringLiteral("Друзья"));
    // The window must be active and the list focused, or the key clicks would reach no shortcut.
    QApplication::setActiveWindow(&form());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    list().setFocus();

    // F2 without a selected row: nothing; with one: the editor.
    QTest::keyClick(&list(), Qt::Key_F2);
    EXPECT_TRUE(dialogs_.prompts().isEmpty());
    form().SelectRow(0);
    answerModal<organiser::TForm2>([](organiser::TForm2&) { return int(QDialog::Rejected); });
    QTest::keyClick(&list(), Qt::Key_F2);
    // With a row selected F2 opens the editor, which uses up the queued answer.
    EXPECT_TRUE(dialogs_.allAnswersUsed());

    // Ctrl+Alt+T adds a text note, also from the tree.
    tree().setFocus();
    // The kind stays -1 unless the editor opens; it must open with index 1 chosen in the kind
    // list.
    int kind = -1;
    answerModal<organiser::TForm2>([&](organiser::TForm2& editor) {
        kind = editor.KindCombo()->currentIndex();
        return int(QDialog::Rejected);
    });
    QTest::keyClick(&tree(), Qt::Key_T, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(kind, 1);
}

} // namespace
