// The library's exports: each reads the record, asks the date rules and hands out Windows-1251.
#include "outside/VelmoraFun.h"

#include "outside/CalendarDate.h"
#include "outside/DateWords.h"
#include "outside/DayPhrases.h"
#include "outside/Occasions.h"
#include "outside/ResultText.h"
#include "records/Codec1251.h"
#include "records/Folders.h"

#include <QByteArray>

#include <array>
#include <cstring>
#include <optional>
#include <utility>

namespace {

using outside::CalendarDate;
using outside::ResultText;
using records::TPeopleRecord;

// Every export keeps its last result in a buffer of its own until its next call on the same
// thread, so callers may take two results before they copy either. Words from the tables are
// handed out where they lie, since they never change.
enum Export { kJubilane, kHowMuch, kCoolStr, kStatus, kOptions, kLoad };

template <Export> ResultText& resultText() {
    thread_local ResultText text;
    text.clear();
    return text;
}

template <Export> const char* handOutBytes(QByteArray bytes) {
    thread_local QByteArray held;
    held = std::move(bytes);
    return held.constData();
}

template <Export which> const char* handOut(const QString& text) {
    return handOutBytes<which>(records::toCp1251(text));
}

constexpr const char* kEmpty = "";

std::optional<CalendarDate> enteredDate(const TPeopleRecord* rec) {
    const auto day = rec ? outside::enteredDay(rec->Birthday) : std::nullopt;
    if (!day)
        return std::nullopt;
    return outside::calendarDateOf(*day);
}

struct FamilyStatus {
    const char* sex;
    const char* married;
    const char* single;
};

// The last row answers any other sex text.
constexpr std::array<FamilyStatus, 3> kFamilyStatus = {{
    {"Мужской", "Женат", "Не женат"},
    {"Женский", "Замужем", "Не замужем"},
    {nullptr, "В браке", "Не в браке"},
}};

} // namespace

extern "C" {

const char* Jubilane(const TPeopleRecord* rec) {
    const auto date = enteredDate(rec);
    if (!date)
        return kEmpty;
    if (const auto day = outside::birthdayOccasionDay(*rec, outside::todayDayCount())) {
        const auto occasion =
            rec->RecordKind == records::rkEvent ? outside::Occasion::Holiday : outside::Occasion::Birthday;
        return outside::dayPhrase(occasion, *day).constData();
    }
    ResultText& text = resultText<kJubilane>();
    outside::writeDisplayDate(text, *date, true);
    return text.text();
}

const char* DetectSuprugDate(const TPeopleRecord* rec) {
    const auto day = rec ? outside::weddingOccasionDay(*rec, outside::todayDayCount()) : std::nullopt;
    return day ? outside::dayPhrase(outside::Occasion::Wedding, *day).constData() : kEmpty;
}

const char* HowMuchTodo(const TPeopleRecord* rec) {
    const auto target = rec ? outside::enteredDay(rec->Birthday) : std::nullopt;
    if (!target)
        return kEmpty;
    const qint64 today = outside::todayDayCount();
    if (*target < today)
        return outside::pastWord().constData();
    if (*target == today) {
        const QDateTime moment = records::dateTimeOf(rec->Birthday);
        const QDateTime now = records::clock().now();
        // A moment in the hour that a change to summer time skips holds no valid local time;
        // its time of day still says whether it is still to come.
        const bool past = moment.isValid() ? moment < now : moment.time() < now.time();
        return (past ? outside::pastWord() : outside::laterTodayWord()).constData();
    }
    ResultText& text = resultText<kHowMuch>();
    outside::writeTimeLeft(text, outside::calendarDateOf(today), outside::calendarDateOf(*target));
    return text.text();
}

const char* DateToCoolStr(bool flag, records::TDateTime date) {
    const auto day = outside::enteredDay(date);
    if (!day)
        return kEmpty;
    ResultText& text = resultText<kCoolStr>();
    outside::writeDisplayDate(text, outside::calendarDateOf(*day), flag);
    return text.text();
}

int GetYear(const TPeopleRecord* rec) {
    const auto date = enteredDate(rec);
    return date ? outside::wholeYears(*date, outside::todayDayCount()) : 0;
}

const char* GetMarkOfYear(const TPeopleRecord* rec) {
    const auto date = enteredDate(rec);
    return date ? outside::yearSign(date->year).constData() : kEmpty;
}

const char* GetMarkKelvarro(const TPeopleRecord* rec) {
    const auto date = enteredDate(rec);
    return date ? outside::zodiacSign(*date).constData() : kEmpty;
}

const char* GetDayOfWeek(const TPeopleRecord* rec) {
    const auto day = rec ? outside::enteredDay(rec->Birthday) : std::nullopt;
    return day ? outside::weekdayName(outside::weekdayOf(*day)).constData() : kEmpty;
}

const char* ConvertSuprugOk(bool married, const char* sex) {
    const QString sexText = sex ? records::fromCp1251(sex, qsizetype(std::strlen(sex))) : QString();
    const FamilyStatus* row = &kFamilyStatus.back();
    for (const FamilyStatus& candidate : kFamilyStatus) {
        if (candidate.sex && sexText == QString::fromUtf8(candidate.sex)) {
            row = &candidate;
            break;
        }
    }
    return handOut<kStatus>(QString::fromUtf8(married ? row->married : row->single));
}

void WriteCommentToPeople(const char* text, TPeopleRecord* rec) {
    if (!rec)
        return;
    // Reads no further than the field holds, whatever the caller passed.
    const qsizetype length = text ? qsizetype(strnlen(text, records::kCommentCapacity)) : 0;
    records::setCommentText(*rec, records::fromCp1251(text ? text : "", length));
}

const char* GetOptionsPath() {
    return handOutBytes<kOptions>(records::OptionsFolder().toUtf8());
}

const char* GetLoadPath() {
    return handOutBytes<kLoad>(records::ProgramFolder().toUtf8());
}

} // extern "C"
