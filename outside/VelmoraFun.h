// VelmoraFun.so, the date-helper library that Velmora and Festivue link: its twelve exports.
//
// rec points to one 4118-byte record. Texts going in and coming out are zero-terminated
// Windows-1251, except the two folders, which are UTF-8 like every file name on disk. A text that
// comes out belongs to the library and stays valid until the next call of the same function on
// the same thread: copy it at once, never free it. Programs reach these through DateTexts.h,
// which hands out QString. A null rec gives the empty text (GetYear 0) and is left alone.
//
// A date field whose day is 30.12.1899 (day 0: a date field nobody filled in) or that holds no
// calendar date at all counts as "no date": the date texts are empty, GetYear gives 0, and there
// is no occasion. Someone born on 29 February has the birthday on 1 March in common years (the
// day the date rolls into), both for the occasion phrases and for the age.
#pragma once

#include "records/DateTime.h"
#include "records/PeopleRecord.h"

#define VELMORAFUN_EXPORT __attribute__((visibility("default")))

extern "C" {

// When Birthday comes round within seven days before or after today, the phrase of that day:
// holiday phrases for an event, birthday phrases for a person (and any other kind); otherwise
// exactly DateToCoolStr(true, Birthday).
VELMORAFUN_EXPORT const char* Jubilane(const records::TPeopleRecord* rec);

// A married person's wedding anniversary within seven days before or after today: the phrase of
// that day; otherwise the empty text (also for other kinds, the unmarried and no wedding date).
VELMORAFUN_EXPORT const char* DetectSuprugDate(const records::TPeopleRecord* rec);

// Time left until a counter's target moment (Birthday), in calendar years, months and days:
// "1 год 2 месяца 3 дня", "5 дней". "Сегодня" when the moment is later today, "Произошло" once
// it has passed.
VELMORAFUN_EXPORT const char* HowMuchTodo(const records::TPeopleRecord* rec);

// flag true: "5 марта 1985 г."; flag false, for a yearly date: "5 марта".
VELMORAFUN_EXPORT const char* DateToCoolStr(bool flag, records::TDateTime date);

// Whole years from Birthday to today; 0 for no date or a date still to come.
VELMORAFUN_EXPORT int GetYear(const records::TPeopleRecord* rec);

// The eastern year sign of Birthday's calendar year, in the genitive that follows
// "Родился в год": "Крысы", "Быка", "Тигра", "Кролика", "Дракона", "Змеи", "Лошади", "Козы",
// "Обезьяны", "Петуха", "Собаки", "Свиньи".
VELMORAFUN_EXPORT const char* GetMarkOfYear(const records::TPeopleRecord* rec);

// The zodiac sign of Birthday: "Овен", "Телец", "Близнецы", "Рак", "Лев", "Дева", "Весы",
// "Скорпион", "Стрелец", "Козерог", "Водолей", "Рыбы".
VELMORAFUN_EXPORT const char* GetMarkKelvarro(const records::TPeopleRecord* rec);

// The weekday of Birthday: "Понедельник" .. "Воскресенье".
VELMORAFUN_EXPORT const char* GetDayOfWeek(const records::TPeopleRecord* rec);

// Family status in the words of the sex: "Женат"/"Не женат" for "Мужской",
// "Замужем"/"Не замужем" for "Женский", "В браке"/"Не в браке" for any other sex text.
VELMORAFUN_EXPORT const char* ConvertSuprugOk(bool married, const char* sex);

// Stores text as rec's comment: at most 2048 characters, zero-terminated, the rest of the field
// zeroed. A null text empties the comment.
VELMORAFUN_EXPORT void WriteCommentToPeople(const char* text, records::TPeopleRecord* rec);

// The options folder, ending in '/', in UTF-8.
VELMORAFUN_EXPORT const char* GetOptionsPath();

// The folder of the group files (the program folder), ending in '/', in UTF-8.
VELMORAFUN_EXPORT const char* GetLoadPath();

} // extern "C"
