// The display name: the seven schemes, and the switch to "Прочие" when the user writes their own.
#include "tests/organiser/EditorFixture.h"

#include "organiser/editor/DisplayName.h"

using testing_support::EditorFixture;

namespace {

class TForm2DisplayName : public EditorFixture {
protected:
    QComboBox* scheme() { return find<QComboBox>("ComboBox2"); }

    // The user picks a scheme from the box.
    void pick(int index) {
        // In Qt, setCurrentIndex alone does not emit activated. The signal is raised by hand so
        // the editor sees a user's choice, which is what rebuilds the display name.
        scheme()->setCurrentIndex(index);
        emit scheme()->activated(index);
    }
};

} // namespace

// BuildDisplayName keeps empty parts, so their separators remain as blanks. For example, scheme 0
// on the surname alone gives "Петров" plus two blanks, and scheme 4 adds " (" nick ")" to that,
// which leaves three blanks before "()". Scheme 6 and the out-of-range -1 and 7 return no name at
// all.
TEST(DisplayNameSchemes, EachSchemeBuildsItsName) {
    const organiser::NameParts full{QStringLiteral("Петров"),    QStringLiteral("Иван"),
                                    QStringLiteral("Сергеевич"), QStringLiteral("Ваня"),
                                    QStringLiteral("Инженер"),   QStringLiteral("друг детства")};
    // The same parts with the patronymic emptied, to show the trailing blank that schemes 0 and 5
    // leave behind.
    organiser::NameParts noPatronymic = full;
    noPatronymic.patronymic.clear();
    // Only a surname; every other part stays default-constructed and empty.
    organiser::NameParts surnameOnly;
    surnameOnly.surname = QStringLiteral("Петров");

    struct Case {
        int scheme;
        organiser::NameParts parts;
        // An empty optional marks a scheme that builds no name, as distinct from an empty string.
        std::optional<QString> name;
    };
    const Case cases[] = {
        {0, full, QStringLiteral("Петров Иван Сергеевич")},
        {0, noPatronymic, QStringLiteral("Петров Иван ")},
        {0, surnameOnly, QStringLiteral("Петров  ")},
        {1, full, QStringLiteral("Ваня")},
        {2, full, QStringLiteral("Инженер")},
        {3, full, QStringLiteral("друг детства")},
        {4, full, QStringLiteral("Петров Иван Сергеевич (Ваня)")},
        {4, surnameOnly, QStringLiteral("Петров   ()")},
        {5, full, QStringLiteral("Петров И. С.")},
        {5, noPatronymic, QStringLiteral("Петров И. ")},
        {5, surnameOnly, QStringLiteral("Петров ")},
        {6, full, std::nullopt},
        {-1, full, std::nullopt},
        {7, full, std::nullopt},
    };
    // The scheme number is streamed into the failure message to show which case failed.
    for (const Case& c : cases)
        EXPECT_EQ(organiser::BuildDisplayName(c.scheme, c.parts), c.name) << c.scheme;
}

// Each field edit rebuilds nameid under the picked scheme. When "Олег" replaces "Иван", the
// initials go from И. to О., and the box keeps the picked scheme.
TEST_F(TForm2DisplayName, TheSchemeFollowsTheFieldsUntilTheUserWritesTheirOwnName) {
    pick(organiser::dnSurnameInitials);
    setText("Surname", QStringLiteral("Петров"));
    setText("name", QStringLiteral("Иван"));
    setText("Patronymic", QStringLiteral("Сергеевич"));
    EXPECT_EQ(text("nameid"), QStringLiteral("Петров И. С."));
    setText("name", QStringLiteral("Олег"));
    EXPECT_EQ(text("nameid"), QStringLiteral("Петров О. С."));
    EXPECT_EQ(scheme()->currentIndex(), organiser::dnSurnameInitials);

    // One key typed into the display name selects "Прочие"; the fields then leave it alone.
    shownForm();
    type(edit("nameid"), QStringLiteral("!"));
    EXPECT_EQ(scheme()->currentIndex(), organiser::dnOther);
    EXPECT_EQ(text("nameid"), QStringLiteral("Петров О. С.!"));
    // Under dnOther the new surname leaves nameid untouched. The editor still holds it, though,
    // and uses it once a scheme is picked again below.
    setText("Surname", QStringLiteral("Сидоров"));
    EXPECT_EQ(text("nameid"), QStringLiteral("Петров О. С.!"));

    // Picking a scheme again builds from the fields.
    pick(organiser::dnFullName);
    EXPECT_EQ(text("nameid"), QStringLiteral("Сидоров Олег Сергеевич"));
}

// Up and Down move the focus rather than edit the text, so they must not switch the box to
// dnOther. A new editor starts under dnFullName.
TEST_F(TForm2DisplayName, ArrowKeysInTheDisplayNameLeaveTheSchemeAlone) {
    shownForm();
    press(edit("nameid"), Qt::Key_Down);
    press(edit("nameid"), Qt::Key_Up);
    EXPECT_EQ(scheme()->currentIndex(), organiser::dnFullName);
}

// Under dnPost only the post field feeds the display name, so a change to the first name leaves it
// showing the job title.
TEST_F(TForm2DisplayName, TheJobTitleSchemeFollowsTheJobTitle) {
    setText("post", QStringLiteral("Инженер"));
    pick(organiser::dnPost);
    EXPECT_EQ(text("nameid"), QStringLiteral("Инженер"));
    setText("post", QStringLiteral("Директор"));
    EXPECT_EQ(text("nameid"), QStringLiteral("Директор"));
    setText("name", QStringLiteral("Иван"));
    EXPECT_EQ(text("nameid"), QStringLiteral("Директор"));
    EXPECT_EQ(scheme()->currentIndex(), organiser::dnPost);
}

// As the cases show, the stored ShowAs opens under its own scheme only when the stored nameid
// equals what that scheme builds from the fields. With Петров and Иван, scheme 0 builds "Петров
// Иван " and scheme 5 builds "Петров И. ", while "Ванечка" matches neither and gives dnOther. The
// unknown byte 7 gives dnOther when there is a name, and no selection (-1) when nameid is empty.
// The text is always shown as stored.
TEST_F(TForm2DisplayName, AStoredNameOfTheUsersOwnOpensUnderOwnAndAnUnknownSchemeTurnsToItToo) {
    struct Case {
        int showAs;
        const char* nameid;
        int opensWith;
    };
    const Case cases[] = {
        {0, "Петров Иван ", organiser::dnFullName},
        {0, "Ванечка", organiser::dnOther},
        {5, "Петров И. ", organiser::dnSurnameInitials},
        {7, "Петров Иван ", organiser::dnOther},
        {7, "", -1},
    };
    for (const Case& c : cases) {
        records::TPeopleRecord rec = records::emptyRecord();
        records::setShortText(rec.Surname, QStringLiteral("Петров"));
        records::setShortText(rec.name, QStringLiteral("Иван"));
        records::setShortText(rec.nameid, QString::fromUtf8(c.nameid));
        // A record number is present, so the number source passed to the editor is not needed on
        // opening.
        records::setShortText(rec.RecordIndex, QStringLiteral("1"));
        rec.ShowAs = static_cast<std::uint8_t>(c.showAs);
        // A fresh editor for each case, so no scheme or field carries over from the previous case.
        organiser::TForm2 editor(
            peoples, [] { return QStringLiteral("2"); }, QString());
        editor.RecordToForm(rec);
        EXPECT_EQ(editor.findChild<QComboBox*>(QStringLiteral("ComboBox2"))->currentIndex(), c.opensWith)
            << c.showAs << " " << c.nameid;
        EXPECT_EQ(editor.findChild<QLineEdit*>(QStringLiteral("nameid"))->text(),
                  QString::fromUtf8(c.nameid));
    }
}

// An event's title goes in the Surname field and is joined under the default dnFullName like a
// surname alone, which leaves two trailing blanks.
TEST_F(TForm2DisplayName, AnEventIsNamedByItsTitleUnderTheSelectedScheme) {
    find<QComboBox>("ComboBox1")->setCurrentIndex(records::rkEvent);
    form().SetLayout(records::rkEvent);
    setText("Surname", QStringLiteral("Юбилей"));
    records::TPeopleRecord rec = records::emptyRecord();
    form().FormToRecord(rec);
    EXPECT_EQ(records::shortText(rec.nameid), QStringLiteral("Юбилей  "));
}
