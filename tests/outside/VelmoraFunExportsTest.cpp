// The library as the loader and a caller without QString see it: its file, its bytes, its buffers.
#include "FixedToday.h"

#include "outside/VelmoraFun.h"
#include "records/Codec1251.h"

#include <QFileInfo>

#include <cstring>
#include <dlfcn.h>

namespace {

using testing_support::FixedToday;

// The library answers in Windows-1251 bytes, so each expected text written here in UTF-8 goes
// through the same codec the records use before it is compared.
QByteArray cp1251(const char* utf8) {
    return records::toCp1251(QString::fromUtf8(utf8));
}

// Derives from FixedToday so that setToday pins the date the phrases count from, and a result
// never depends on the real clock.
class VelmoraFunExports : public FixedToday {};

TEST_F(VelmoraFunExports, LiveInVelmoraFunSoInTheProgramFolder) {
    Dl_info info{};
    // dladdr names the shared object that holds the address of Jubilane; a zero return means no
    // loaded object holds it.
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&Jubilane), &info), 0);
    const QFileInfo file(QString::fromLocal8Bit(info.dli_fname));
    EXPECT_EQ(file.fileName(), QStringLiteral("VelmoraFun.so"));
    // Both sides go through QFileInfo, so a relative and an absolute spelling of the same folder
    // compare equal.
    EXPECT_EQ(file.absolutePath(), QFileInfo(QStringLiteral(VELMORA_PROGRAM_FOLDER)).absoluteFilePath());
}

TEST_F(VelmoraFunExports, TextsComeOutInWindows1251) {
    setToday(QDate(2026, 6, 15));
    const auto rec = person(QDate(1980, 6, 15));
    EXPECT_EQ(QByteArray(Jubilane(&rec)), cp1251("Сегодня, день рождения"));
    // ConvertSuprugOk takes the married flag and the sex as Windows-1251 text; for "Женский" with
    // true it answers "Замужем".
    EXPECT_EQ(QByteArray(ConvertSuprugOk(true, cp1251("Женский").constData())), cp1251("Замужем"));
}

// Both pointers are read only after both calls, so this fails if the two functions wrote into one
// shared buffer.
TEST_F(VelmoraFunExports, EachFunctionKeepsItsOwnResult) {
    setToday(QDate(2026, 6, 15));
    const auto rec = person(QDate(1980, 6, 16));
    const char* phrase = Jubilane(&rec);
    const char* date = DateToCoolStr(true, rec.Birthday);
    EXPECT_EQ(QByteArray(phrase), cp1251("Завтра, день рождения"));
    EXPECT_EQ(QByteArray(date), cp1251("16 июня 1980 г."));
}

TEST_F(VelmoraFunExports, NoRecordAndDamagedDatesGiveEmptyResults) {
    // A null record gives an empty string, or zero from GetYear, and nothing is read through the
    // pointer.
    EXPECT_STREQ(Jubilane(nullptr), "");
    EXPECT_STREQ(DetectSuprugDate(nullptr), "");
    EXPECT_STREQ(HowMuchTodo(nullptr), "");
    EXPECT_EQ(GetYear(nullptr), 0);
    EXPECT_STREQ(GetMarkOfYear(nullptr), "");
    EXPECT_STREQ(GetMarkKelvarro(nullptr), "");
    EXPECT_STREQ(GetDayOfWeek(nullptr), "");
    // A result lasts only until the next call of its function: the first one is copied.
    const QByteArray withoutSex(ConvertSuprugOk(false, nullptr));
    // A null sex and an empty sex must give the same text.
    EXPECT_EQ(withoutSex, QByteArray(ConvertSuprugOk(false, "")));
    // A null record must be accepted with no effect; the call only has to return.
    WriteCommentToPeople("ignored", nullptr);

    // Bytes read from a damaged file may hold any double.
    auto rec = person(QDate(1990, 1, 1));
    // NaN, huge magnitudes of either sign, 2958466 (one day past the last valid day) and -693594
    // each give empty text and an age of 0.
    for (double value : {std::nan(""), 1e300, -1e300, 2958466.0, -693594.0}) {
        rec.Birthday = value;
        EXPECT_STREQ(Jubilane(&rec), "") << value;
        EXPECT_STREQ(DateToCoolStr(false, value), "") << value;
        EXPECT_EQ(GetYear(&rec), 0) << value;
    }
    rec.Birthday = 2958465.0; // 31.12.9999, the last day there is
    // The last valid day still prints in full, so the range check stops exactly after it.
    EXPECT_EQ(QByteArray(DateToCoolStr(true, rec.Birthday)), cp1251("31 декабря 9999 г."));
}

// Every day of the years 1..9999: its date text and weekday agree with the calendar.
TEST_F(VelmoraFunExports, EveryDayHasItsCalendarDateAndWeekday) {
    // Month names are in the genitive, as the date text uses them, and are indexed by month - 1.
    const char* months[] = {"января", "февраля", "марта",    "апреля",  "мая",    "июня",
                            "июля",   "августа", "сентября", "октября", "ноября", "декабря"};
    // Monday comes first because QDate::dayOfWeek returns 1 for Monday through 7 for Sunday.
    const char* weekdays[] = {"Понедельник", "Вторник", "Среда",      "Четверг",
                              "Пятница",     "Суббота", "Воскресенье"};
    // The names are converted once, since the loop below runs over about 3.65 million days.
    QByteArray monthBytes[12];
    QByteArray weekdayBytes[7];
    for (int n = 0; n < 12; ++n)
        monthBytes[n] = cp1251(months[n]);
    for (int n = 0; n < 7; ++n)
        weekdayBytes[n] = cp1251(weekdays[n]);
    const QByteArray yearMark = cp1251(" г.");
    auto rec = person(QDate(1990, 1, 1));
    // The loop stops after five mismatches, so a wrong rule fails quickly instead of reporting
    // millions of failures.
    int mismatches = 0;
    for (QDate date(1, 1, 1); date <= QDate(9999, 12, 31) && mismatches < 5; date = date.addDays(1)) {
        // Day 0 counts as no date and gives empty text, so it cannot be checked against the
        // calendar.
        if (date == records::dateEpoch())
            continue;
        rec.Birthday = records::toTDateTime(date);
        // Day without a leading zero, month name, year without padding, then " г.": 16 June 1980
        // gives "16 июня 1980 г.".
        const QByteArray expected = QByteArray::number(date.day()) + ' ' + monthBytes[date.month() - 1] +
                                    ' ' + QByteArray::number(date.year()) + yearMark;
        const bool same = QByteArrayView(DateToCoolStr(true, rec.Birthday)) == expected &&
                          QByteArrayView(GetDayOfWeek(&rec)) == weekdayBytes[date.dayOfWeek() - 1];
        if (!same)
            ++mismatches;
        EXPECT_TRUE(same) << date.toString(Qt::ISODate).toStdString();
    }
}

// From 2100 unterminated bytes the stored comment is 2048 long, so the copy stops at the field's
// limit and still ends with a zero.
TEST_F(VelmoraFunExports, CommentReadsNoFurtherThanTheFieldHolds) {
    auto rec = person(QDate(1990, 1, 1));
    // 2100 bytes with no terminating zero: only the first 2048 may be read.
    std::vector<char> unterminated(2100, 'x');
    WriteCommentToPeople(unterminated.data(), &rec);
    EXPECT_EQ(std::strlen(rec.comment), 2048u);

    // A null text empties the comment instead of leaving the previous 2048 x's.
    WriteCommentToPeople(nullptr, &rec);
    EXPECT_STREQ(rec.comment, "");
}

} // namespace
