// The library's exports: each reads the record, asks the date rules and hands out Windows-1251.
#include "outside/VelmoraFun.h"

#include "outside/DateWords.h"
#include "outside/DayPhrases.h"
#include "outside/Occasions.h"
#include "records/Codec1251.h"
#include "records/Folders.h"

#include <QByteArray>

#include <array>
#include <cstring>
#include <utility>

namespace {

using records::TPeopleRecord;

// Every export keeps its last result in a buffer of its own until its next call on the same
// thread, so callers may take two results before they copy either.
enum Export {
    kJubilane,
    kSuprugDate,
    kHowMuch,
    kCoolStr,
    kMarkOfYear,
    kZodiac,
    kDayOfWeek,
    kStatus,
    kOptions,
    kLoad
};

template <Export> const char* handOutBytes(QByteArray bytes) {
    thread_local QByteArray held;
    held = std::move(bytes);
    return held.constData();
}

template <Export which> const char* handOut(const QString& text) {
    return handOutBytes<which>(records::toCp1251(text));
}

QString coolDate(bool withYear, records::TDateTime value) {
    const auto date = outside::enteredDate(value);
    return date ? outside::displayDate(*date, withYear) : QString();
}

QString occasionPhrase(outside::Occasion occasion, records::TDateTime value) {
    const auto date = outside::enteredDate(value);
    if (!date)
        return {};
    const auto day = outside::occasionDay(*date, records::clock().today());
    return day ? outside::dayPhrase(occasion, *day) : QString();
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
    if (!rec)
        return handOut<kJubilane>(QString());
    const auto occasion =
        rec->RecordKind == records::rkEvent ? outside::Occasion::Holiday : outside::Occasion::Birthday;
    QString text = occasionPhrase(occasion, rec->Birthday);
    if (text.isEmpty())
        text = coolDate(true, rec->Birthday);
    return handOut<kJubilane>(text);
}

const char* DetectSuprugDate(const TPeopleRecord* rec) {
    if (!rec || rec->RecordKind != records::rkPerson || !rec->SuprugOk)
        return handOut<kSuprugDate>(QString());
    return handOut<kSuprugDate>(occasionPhrase(outside::Occasion::Wedding, rec->SuprugDate));
}

const char* HowMuchTodo(const TPeopleRecord* rec) {
    if (!rec || !outside::enteredDate(rec->Birthday))
        return handOut<kHowMuch>(QString());
    return handOut<kHowMuch>(outside::timeLeft(records::dateTimeOf(rec->Birthday), records::clock().now()));
}

const char* DateToCoolStr(bool flag, records::TDateTime date) {
    return handOut<kCoolStr>(coolDate(flag, date));
}

int GetYear(const TPeopleRecord* rec) {
    const auto date = rec ? outside::enteredDate(rec->Birthday) : std::nullopt;
    return date ? outside::wholeYears(*date, records::clock().today()) : 0;
}

const char* GetMarkOfYear(const TPeopleRecord* rec) {
    const auto date = rec ? outside::enteredDate(rec->Birthday) : std::nullopt;
    return handOut<kMarkOfYear>(date ? outside::yearSign(date->year()) : QString());
}

const char* GetMarkKelvarro(const TPeopleRecord* rec) {
    const auto date = rec ? outside::enteredDate(rec->Birthday) : std::nullopt;
    return handOut<kZodiac>(date ? outside::zodiacSign(*date) : QString());
}

const char* GetDayOfWeek(const TPeopleRecord* rec) {
    const auto date = rec ? outside::enteredDate(rec->Birthday) : std::nullopt;
    return handOut<kDayOfWeek>(date ? outside::weekdayName(*date) : QString());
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
