// The libraries Velmora loads from its program folder just before a command needs them, and the
// exports it looks up in them by name. Texts going in are zero-terminated Windows-1251.
#pragma once

#include "records/PeopleRecord.h"
#include "records/Peoples.h"

#define VELMORA_OUTSIDE_EXPORT __attribute__((visibility("default")))

extern "C" {

// TovrenExpWord.so: a document for a word processor, saved where the user says and opened
// through the desktop. The group exports take the persons or the events of the list, in list
// order; the record exports a copy of one record.
VELMORA_OUTSIDE_EXPORT void ExportPeoplesToWord(const records::TPeoples* peoples);
VELMORA_OUTSIDE_EXPORT void ExportEventsToWord(const records::TPeoples* peoples);
VELMORA_OUTSIDE_EXPORT void ExportPeopleToWord(records::TPeopleRecord* rec);
VELMORA_OUTSIDE_EXPORT void ExportEventToWord(records::TPeopleRecord* rec);

// Kelvarro.so: writes the page about a zodiac sign to the temp folder + "kel.html" (nothing
// without a temp folder). An unknown sign gets a page that says so.
VELMORA_OUTSIDE_EXPORT void ShowZnak(const char* sign);

// Brevant.so: tells the user which version is installed; updates come with the package, so
// nothing is looked up, fetched or run.
VELMORA_OUTSIDE_EXPORT void Execute();
}

// The types of the exports, for the callers.
using ExportGroupToWordFunction = void (*)(const records::TPeoples*);
using ExportRecordToWordFunction = void (*)(records::TPeopleRecord*);
using ShowZnakFunction = void (*)(const char*);
using BrevantExecuteFunction = void (*)();

// The page file of ShowZnak, inside the temp folder.
inline constexpr char KelvarroPageName[] = "kel.html";
