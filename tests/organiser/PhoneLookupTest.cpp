// The phone lookup: the keys a query gives and the rows they find, as a table.
#include "tests/organiser/SearchFixture.h"

using namespace testing_support;
using organiser::search::TForm14;

namespace {

// Fixture for the phone lookup: it opens the dialog through the main window's menu handler and
// builds records of the phone kind.
class PhoneLookup : public SearchTest {
protected:
    // Runs the menu handler and then finds the dialog among the main window's children by its
    // object name. The test's end relies on a second call returning the very same object, with its
    // field and rows kept.
    TForm14& lookup() {
        form().N108Click();
        auto* dialog = form().findChild<TForm14*>(QStringLiteral("Form14"));
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    // A record of the phone kind keeps its number in the name field, so the number passed here is
    // written there.
    static records::TPeopleRecord phone(const QString& nameid, const QString& number) {
        records::TPeopleRecord rec = record(nameid, QStringLiteral("1"), records::rkPhone);
        records::setShortText(rec.name, number);
        return rec;
    }
};

} // namespace

TEST_F(PhoneLookup, QueriesKeysAndRows) {
    // One person record holds the same eleven digits in four spellings across four phone fields,
    // plus a seven-digit number in the misc field.
    records::TPeopleRecord both = record(QStringLiteral("Дом и мобильный"), QStringLiteral("2"));
    records::setShortText(both.House_Telephon, QStringLiteral("8 (912) 345-67-89"));
    records::setShortText(both.mibile, QStringLiteral("89123456789"));
    records::setShortText(both.org_telephon, QStringLiteral("+7 912 345 67 89"));
    records::setShortText(both.misc_Telephon, QStringLiteral("8123456"));
    // The same digits placed in the city code and pager fields; the expected rows never include
    // this record, so those fields are not searched.
    records::TPeopleRecord elsewhere = record(QStringLiteral("Код и пейджер"), QStringLiteral("3"));
    records::setShortText(elsewhere.city_code, QStringLiteral("89123456789"));
    records::setShortText(elsewhere.pager, QStringLiteral("89123456789"));
    records::setShortText(elsewhere.pager_telephon, QStringLiteral("8123456"));
    // A text record with the digits in its name; it appears in no expected row, so only phone
    // records and person phone fields are searched.
    records::TPeopleRecord note = record(QStringLiteral("Заметка"), QStringLiteral("4"), records::rkText);
    records::setShortText(note.name, QStringLiteral("89123456789"));
    // All six records go into one group, so every query below runs over the same data.
    writeGroup(QStringLiteral("Старое"),
               {both, elsewhere, note, phone(QStringLiteral("Вахта"), QStringLiteral("+7 912 345-67-89")),
                phone(QStringLiteral("Бюро"), QStringLiteral("8-912-3456789")),
                phone(QStringLiteral("Аптека"), QStringLiteral("78123456"))});
    start();
    TForm14& dialog = lookup();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Найти телефон"));

    // One search step: what to type, the text the field should be rewritten to, and the rows
    // expected as "name|kind|number".
    struct Case {
        const char* what;
        const char* typed; // nullptr: press "Поиск" again without editing
        const char* field;
        QStringList rows;
    };
    // "Аптека" holds 7 and only eight digits; the codes and pagers are not searched.
    const QStringList eleven = {"Бюро|Телефон|89123456789", "Вахта|Телефон|+79123456789",
                                "Дом и мобильный|Человек - Домашний|89123456789",
                                "Дом и мобильный|Человек - Рабочий|+79123456789",
                                "Дом и мобильный|Человек - Мобильный|89123456789"};
    // The first step shows the rewrite: "8 (912) 345-67-89" becomes "(+7)(8) 9123456789", and
    // numbers stored with 8 and with +7 are both found. The seven-digit step keeps only the
    // digits, and text without digits clears the field.
    const std::vector<Case> cases = {
        {"eleven digits after 8, typed with blanks, brackets and hyphens", "8 (912) 345-67-89",
         "(+7)(8) 9123456789", eleven},
        {"the same search again", nullptr, "(+7)(8) 9123456789", eleven},
        {"seven digits after 8 stay as typed",
         "8-123-456",
         "8123456",
         {"Дом и мобильный|Человек - Прочий|8123456"}},
        {"no digit empties the field and finds nothing", "нет", "", {}},
    };
    // The steps run in order on one dialog, so the step with no typed text searches again with the
    // field the step before it rewrote.
    for (const Case& c : cases) {
        if (c.typed)
            dialog.Edit1()->setText(QString::fromUtf8(c.typed));
        dialog.Button1Click();
        EXPECT_EQ(dialog.Edit1()->text(), QString::fromUtf8(c.field)) << c.what;
        EXPECT_EQ(rows(*dialog.ListView1()), c.rows) << c.what;
        // After each search, including one that rewrote the field, the dialog reports the query as
        // not edited.
        EXPECT_FALSE(dialog.QueryEdited()) << c.what;
    }

    // Editing the rewritten field makes a new query of all its digits, which begin with 7 and 8.
    dialog.Edit1()->setText(QStringLiteral("(+7)(8) 123456"));
    // With the rewritten prefix edited, every digit counts: "(+7)(8) 123456" gives 78123456 as
    // both the international and the local key. So only "Аптека" matches, and the misc field's
    // 8123456 does not.
    dialog.Button1Click();
    EXPECT_EQ(dialog.PhoneKeyIntl(), QStringLiteral("78123456"));
    EXPECT_EQ(dialog.PhoneKeyLocal(), QStringLiteral("78123456"));
    EXPECT_EQ(rows(*dialog.ListView1()), QStringList{"Аптека|Телефон|78123456"});
    // Found rows carry an icon in their first column.
    EXPECT_FALSE(dialog.ListView1()->topLevelItem(0)->icon(0).isNull());

    // An empty query does nothing: the rows stay.
    dialog.Edit1()->setText(QStringLiteral("   "));
    // A query of blanks only leaves the one row from the search before.
    dialog.Button1Click();
    EXPECT_EQ(dialog.ListView1()->topLevelItemCount(), 1);

    // The dialog is kept with its query and rows.
    EXPECT_EQ(&lookup(), &dialog);
    EXPECT_EQ(dialog.ListView1()->topLevelItemCount(), 1);
}
