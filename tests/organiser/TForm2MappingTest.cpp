// The record editor's mapping between its controls and the 4118 record bytes.
#include "tests/organiser/EditorFixture.h"

#include "records/Codec1251.h"

#include <QDateTimeEdit>
#include <QListWidget>

#include <cstring>

using testing_support::EditorFixture;

namespace {

// A text field of the file format: where it lies, its capacity, and the control that fills it.
struct TextField {
    // Offset of the length byte within the 4118-byte record; the text bytes follow it.
    int offset;
    // The most text bytes the field holds after its length byte.
    int capacity;
    // objectName of the editor control that fills the field.
    const char* control;
};

// Offsets as the file format fixes them, written out here rather than taken from the record
// type, so that a slip in either shows.
constexpr TextField kTextFields[] = {
    {1, 35, "name"},
    {37, 35, "Surname"},
    {73, 35, "Patronymic"},
    {109, 35, "Nick"},
    {145, 35, "Maiden_name"},
    {181, 100, "Coherent_phrase"},
    {301, 100, "nameid"},
    {402, 50, "country"},
    {453, 50, "area"},
    {508, 40, "city"},
    {549, 40, "street"},
    {592, 3, "Acase"},
    {598, 10, "User_box"},
    {609, 150, "E_mail"},
    {760, 150, "www"},
    {915, 65, "House_Telephon"},
    {1047, 65, "misc_Telephon"},
    {1113, 10, "city_code"},
    {1124, 80, "mibile"},
    {1205, 25, "pager"},
    {1231, 65, "pager_telephon"},
    {3604, 35, "Suprug"},
    {3648, 35, "organization"},
    {3684, 50, "work_country"},
    {3735, 50, "work_area"},
    {3790, 40, "work_city"},
    {3831, 40, "work_street"},
    {3872, 40, "post"},
    {3913, 15, "Otdel"},
    {3931, 65, "org_telephon"},
    {3997, 65, "fax"},
};

// Field k is filled with Cyrillic letter k (Windows-1251 byte 0xC0 + k).
QChar letter(int k) {
    // k runs from 0 to 30 over the 31 fields, all within the upper-case letters starting at А.
    return QChar(0x0410 + k);
}

// Copies raw bytes with no length byte; the caller writes the length itself.
void putBytes(QByteArray& bytes, int offset, const QByteArray& value) {
    std::memcpy(bytes.data() + offset, value.constData(), static_cast<std::size_t>(value.size()));
}

// Copies the value in the machine's byte order, which is how it lies in the record's memory.
template <typename T> void putValue(QByteArray& bytes, int offset, T value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// The record's memory image, compared byte by byte below.
QByteArray bytesOf(const records::TPeopleRecord& rec) {
    return QByteArray(reinterpret_cast<const char*>(&rec), sizeof rec);
}

// Combos such as country take edit text; any other control is treated as a line edit.
void setEditText(QWidget* widget, const QString& text) {
    if (auto* box = qobject_cast<QComboBox*>(widget))
        box->setEditText(text);
    else
        qobject_cast<QLineEdit*>(widget)->setText(text);
}

class TForm2Mapping : public EditorFixture {};

} // namespace

// Each text field gets one letter more than it holds. The stored length byte equals the capacity,
// and the extra letter is dropped.
TEST_F(TForm2Mapping, EveryFieldOneCharacterOverCapacityGivesTheGoldenRecord) {
    QByteArray expected(4118, '\0');
    int k = 0;
    for (const TextField& field : kTextFields) {
        setEditText(find(field.control), QString(field.capacity + 1, letter(k)));
        expected[field.offset] = static_cast<char>(field.capacity);
        putBytes(expected, field.offset + 1, QByteArray(field.capacity, static_cast<char>(0xC0 + k)));
        ++k;
    }
    // The display name typed by hand makes the scheme "Прочие".
    expected[3346] = 6;

    // Integers: 70000 keeps its low 16 bits in a 16-bit field.
    setText("index", QStringLiteral("123456"));
    setText("Number_house", QStringLiteral("70000"));
    setText("Apartment_room", QStringLiteral("65535"));
    setText("Icq", QStringLiteral("987654321"));
    setText("work_index", QStringLiteral("-42"));
    // Text that is not a number stores 0, while -42 keeps its sign in work_index's 32 bits.
    setText("work_apartment_room", QStringLiteral("abc"));
    putValue<std::int32_t>(expected, 504, 123456);
    // 70000 − 65536 = 4464.
    putValue<std::uint16_t>(expected, 590, 4464);
    putValue<std::uint16_t>(expected, 596, 65535);
    putValue<std::int32_t>(expected, 911, 987654321);
    putValue<std::int32_t>(expected, 3786, -42);
    putValue<std::uint16_t>(expected, 3929, 0);

    find<QComboBox>("sex")->setCurrentIndex(1);
    // Sex is stored as text: the length 7 for Женский, then its Windows-1251 bytes.
    expected[290] = 7;
    putBytes(expected, 291, records::toCp1251(QStringLiteral("Женский")));

    find<QDateTimeEdit>("Birthday")->setDateTime(QDateTime(QDate(1985, 3, 5), QTime(12, 0), Qt::UTC));
    // Dates are doubles whose whole part counts days and whose fraction is the time of day. So
    // noon gives .5 and six o'clock .25.
    putValue<double>(expected, 282, 31111.5);
    find<QDateTimeEdit>("SuprugDate")->setDateTime(QDateTime(QDate(2010, 6, 19), QTime(6, 0), Qt::UTC));
    putValue<double>(expected, 3640, 40348.25);
    find<QAbstractButton>("SuprugOk")->setChecked(true);
    // The married checkbox is a single byte.
    expected[3603] = 1;

    // Three children of 100 letters: the joined text loses its tail at 255.
    auto* children = find<QListWidget>("childrens");
    QByteArray joined;
    for (int c = 0; c < 3; ++c) {
        children->addItem(QString(100, QChar(u'a' + c)));
        joined += QByteArray(100, static_cast<char>('a' + c)) + "\r\n";
    }
    expected[3347] = static_cast<char>(255);
    // Each child takes 100 letters plus CR LF, 306 bytes in all. The first 255 keep the a and b
    // lines (204 bytes) and 51 c's.
    putBytes(expected, 3348, joined.left(255));

    // The comment keeps 2048 characters and its terminating zero.
    qobject_cast<QPlainTextEdit*>(find("comment"))->setPlainText(QString(2049, QChar(u'x')));
    // 2049 x's are cut to 2048 at offsets 1297 to 3344. Byte 3345 stays zero, since expected
    // starts zeroed.
    putBytes(expected, 1297, QByteArray(2048, 'x'));

    // The global record number is written as decimal text: the length 2, then "42".
    organiser::CurrentRecordNumber = 42;
    expected[981] = 2;
    putBytes(expected, 982, "42");

    dialogs.nextColour(QColor(0x11, 0x22, 0x33));
    QTest::mouseClick(find("Shape1"), Qt::LeftButton);
    // The colour 0x11, 0x22, 0x33 as R, G, B is stored as 0x332211, with red in the low byte.
    putValue<std::int32_t>(expected, 4063, 0x332211);

    records::TPeopleRecord rec = records::emptyRecord();
    form().FormToRecord(rec);
    const QByteArray actual = bytesOf(rec);
    ASSERT_EQ(actual.size(), 4118);
    // ASSERT stops at the first differing byte and names its offset.
    for (int i = 0; i < 4118; ++i)
        ASSERT_EQ(static_cast<quint8>(actual[i]), static_cast<quint8>(expected[i])) << "at byte " << i;
}

// A country outside the list and fields the editor does not show, like OriginGroup, must survive.
// back starts as a copy of rec, and FormToRecord has to leave those bytes alone.
TEST_F(TForm2Mapping, RecordToFormAndBackKeepsEveryFieldAndWhatTheEditorDoesNotCarry) {
    records::TPeopleRecord rec = records::emptyRecord();
    rec.RecordKind = records::rkPerson;
    records::setShortText(rec.Surname, QStringLiteral("Петров"));
    records::setShortText(rec.name, QStringLiteral("Иван"));
    records::setShortText(rec.nameid, QStringLiteral("Петров Иван "));
    records::setShortText(rec.sex, QStringLiteral("Мужской"));
    records::setShortText(rec.city, QStringLiteral("Москва"));
    records::setShortText(rec.country, QStringLiteral("Не из списка"));
    records::setShortText(rec.RecordIndex, QStringLiteral("17"));
    records::setShortText(rec.childrens, QStringLiteral("Анна\r\nБорис\r\n"));
    records::setShortText(rec.OriginGroup, QStringLiteral("Друзья"));
    records::setCommentText(rec, QStringLiteral("строка 1\r\nстрока 2"));
    rec.Number_house = 65535;
    rec.Birthday = 31111.5;
    rec.SuprugDate = 40348.25;
    rec.RecordColor = 0x00FF00;

    form().RecordToForm(rec);
    // RecordIndex "17" sets the global number without drawing a new one, which is why
    // lastRecordNumber is still 0 at the end.
    EXPECT_EQ(organiser::CurrentRecordNumber, 17);
    EXPECT_EQ(text("Number_house"), QStringLiteral("65535"));
    // nameid equals what scheme 0 builds from Петров and Иван, so the record opens under that
    // scheme.
    EXPECT_EQ(find<QComboBox>("ComboBox2")->currentIndex(), 0);

    records::TPeopleRecord back = rec;
    form().FormToRecord(back);
    EXPECT_EQ(bytesOf(back), bytesOf(rec));
    EXPECT_EQ(lastRecordNumber, 0);
}

TEST_F(TForm2Mapping, ChildrenAreStoredEachFollowedByALineBreak) {
    auto* children = find<QListWidget>("childrens");
    children->addItem(QStringLiteral("Анна"));
    children->addItem(QStringLiteral("Борис"));
    records::TPeopleRecord rec = records::emptyRecord();
    form().FormToRecord(rec);
    EXPECT_EQ(records::shortText(rec.childrens), QStringLiteral("Анна\r\nБорис\r\n"));
}

// For text notes and pictures the title in recordname fills both name and nameid. The name field's
// own text is dropped, and Birthday holds the time of saving.
TEST_F(TForm2Mapping, TitlesOfTextNotesAndPicturesAreNameAndDisplayNameStampedWithTheTimeOfSaving) {
    for (int kind : {records::rkText, records::rkPicture}) {
        find<QComboBox>("ComboBox1")->setCurrentIndex(kind);
        form().SetLayout(kind);
        setText("recordname", QStringLiteral("Заметка"));
        setText("name", QStringLiteral("забыто"));
        records::TPeopleRecord rec = records::emptyRecord();
        form().FormToRecord(rec);
        EXPECT_EQ(rec.RecordKind, kind);
        EXPECT_EQ(records::shortText(rec.name), QStringLiteral("Заметка"));
        EXPECT_EQ(records::shortText(rec.nameid), QStringLiteral("Заметка"));
        EXPECT_EQ(rec.Birthday, records::toTDateTime(QDateTime(QDate(2024, 5, 17), QTime(10, 30))));
    }
}

// On the first save, a phone record's nameid is its title and ShowAs stays 0. Reopened, that
// nameid is not what scheme 0 builds from Такси and the number, so it opens under the user's own
// scheme and the next save writes 6.
TEST_F(TForm2Mapping, APhoneRecordIsListedByItsTitleAndOpensAgainUnderTheOwnScheme) {
    find<QComboBox>("ComboBox1")->setCurrentIndex(records::rkPhone);
    form().SetLayout(records::rkPhone);
    setText("Surname", QStringLiteral("Такси"));
    setText("name", QStringLiteral("123-45-67"));
    records::TPeopleRecord rec = records::emptyRecord();
    form().FormToRecord(rec);
    EXPECT_EQ(records::shortText(rec.nameid), QStringLiteral("Такси"));
    EXPECT_EQ(rec.ShowAs, 0);

    organiser::TForm2 again(
        peoples, [] { return QStringLiteral("1"); }, QString());
    again.RecordToForm(rec);
    again.FormToRecord(rec);
    EXPECT_EQ(rec.ShowAs, 6);
    EXPECT_EQ(records::shortText(rec.nameid), QStringLiteral("Такси"));
}

// Kind 9 and ShowAs 7 have no combo item, so both combos show -1, and saving writes the stored
// bytes back unchanged.
TEST_F(TForm2Mapping, KindAndSchemeBytesTheCombosCannotShowAreKept) {
    records::TPeopleRecord rec = records::emptyRecord();
    rec.RecordKind = 9;
    rec.ShowAs = 7;
    records::setShortText(rec.RecordIndex, QStringLiteral("5"));
    form().RecordToForm(rec);
    EXPECT_EQ(find<QComboBox>("ComboBox1")->currentIndex(), -1);
    EXPECT_EQ(find<QComboBox>("ComboBox2")->currentIndex(), -1);
    records::TPeopleRecord back = rec;
    form().FormToRecord(back);
    EXPECT_EQ(back.RecordKind, 9);
    EXPECT_EQ(back.ShowAs, 7);
}

// A RecordIndex that does not read as a whole number draws one from the number source. Anything
// that does read, including "0", a $-prefixed hex such as "$1F" for 31 and a leading blank, is
// used as it is. Saving writes the number back in decimal.
TEST_F(TForm2Mapping, ARecordWithoutANumberDrawsTheNextOneWhenOpened) {
    struct Case {
        const char* recordIndex;
        int number;
        int drawn;
    };
    const Case cases[] = {{"", 1, 1},  {"abc", 1, 1},  {"12x", 1, 1},
                          {"0", 0, 0}, {"$1F", 31, 0}, {" 7", 7, 0}};
    for (const Case& c : cases) {
        lastRecordNumber = 0;
        records::TPeopleRecord rec = records::emptyRecord();
        records::setShortText(rec.RecordIndex, QString::fromLatin1(c.recordIndex));
        organiser::TForm2 editor(
            peoples, [this] { return QString::number(++lastRecordNumber); }, QString());
        editor.RecordToForm(rec);
        EXPECT_EQ(organiser::CurrentRecordNumber, c.number) << c.recordIndex;
        EXPECT_EQ(lastRecordNumber, c.drawn) << c.recordIndex;
        editor.FormToRecord(rec);
        EXPECT_EQ(records::shortText(rec.RecordIndex), QString::number(c.number)) << c.recordIndex;
    }
}

// An empty sex opens as Женский with the female captions and Maiden_name shown, and is saved as
// that text.
TEST_F(TForm2Mapping, AnEmptySexOpensAsFemaleWithHerCaptionsAndIsStoredSo) {
    shownForm();
    records::TPeopleRecord rec = records::emptyRecord();
    records::setShortText(rec.RecordIndex, QStringLiteral("3"));
    form().RecordToForm(rec);
    EXPECT_EQ(find<QComboBox>("sex")->currentText(), QStringLiteral("Женский"));
    EXPECT_EQ(find<QLabel>("SuprugLabel")->text(), QStringLiteral("Супруг"));
    EXPECT_EQ(find<QAbstractButton>("SuprugOk")->text(), QStringLiteral("Замужем"));
    EXPECT_TRUE(find("Maiden_name")->isVisibleTo(&form()));
    form().FormToRecord(rec);
    EXPECT_EQ(records::shortText(rec.sex), QStringLiteral("Женский"));
}
