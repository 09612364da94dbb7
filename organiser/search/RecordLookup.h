// Finding a listed record again in its group, however the group changed since it was listed.
#pragma once

#include "records/Peoples.h"

#include <QString>

class QWidget;

namespace organiser {
class TQK_Main_Form;
}

namespace organiser::search {

// A search row's record: the one with the row's number and display name, looked for first at
// the position it had when listed. -1 when none is left.
int FindSearchRecord(const records::TPeoples& group, int position, const QString& number,
                     const QString& name);

// A found-records row's record: the one with the row's number; where several share it, the
// display name chooses, and a remaining tie takes the last in list order. -1 when none is left.
int FindFoundRecord(const records::TPeoples& group, const QString& number, const QString& name);

// Before another window writes the open group's file: the open group is saved when it changed,
// so that what it holds in memory is in the file and the reload that follows loses nothing.
// False after the error was shown.
bool SaveOpenGroupFirst(TQK_Main_Form& main, const QString& procName);

// True when the file was written; otherwise the error is shown under the name of the step that
// failed, or procName where it names none.
bool ReportFileResult(TQK_Main_Form& main, const records::FileResult& result, const QString& procName);

// "Запись не найдена!"
void ShowRecordGone(QWidget* parent);

} // namespace organiser::search
