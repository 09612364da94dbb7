// Finding a listed record again in its group.
#include "organiser/search/RecordLookup.h"

#include "organiser/main/TQK_Main_Form.h"
#include "platform/Dialogs.h"

namespace organiser::search {

namespace {

// Both the row's RecordIndex and its nameid, compared as short text, must equal the record's
// before the record counts as the row's.
bool sameRecord(const records::TPeopleRecord& rec, const QString& number, const QString& name) {
    return records::shortText(rec.RecordIndex) == number && records::shortText(rec.nameid) == name;
}

} // namespace

int FindSearchRecord(const records::TPeoples& group, int position, const QString& number,
                     const QString& name) {
    // The listed position is tried first, so an unchanged group costs one read. When Get fails
    // there or the record differs, the whole group is scanned from the start, and the first match
    // in list order wins.
    records::TPeopleRecord rec;
    if (group.Get(position, rec) && sameRecord(rec, number, name))
        return position;
    for (int i = 0; i < group.Count(); ++i)
        if (group.Get(i, rec) && sameRecord(rec, number, name))
            return i;
    return -1;
}

int FindFoundRecord(const records::TPeoples& group, const QString& number, const QString& name) {
    records::TPeopleRecord rec;
    int lastByNumber = -1;
    int lastByBoth = -1;
    int byNumber = 0;
    // Each record with the row's number is counted and remembered as the last such record. Among
    // those, the last one whose display name also matches is kept separately.
    for (int i = 0; i < group.Count(); ++i) {
        if (!group.Get(i, rec) || records::shortText(rec.RecordIndex) != number)
            continue;
        ++byNumber;
        lastByNumber = i;
        if (records::shortText(rec.nameid) == name)
            lastByBoth = i;
    }
    // Example: records numbered "12" sit at 2, 5 and 7, named A, B and A. A row named A gives 7. A
    // single record with the number is taken whatever its name. When several share the number but
    // none has the name, the last of them is taken.
    return byNumber > 1 && lastByBoth >= 0 ? lastByBoth : lastByNumber;
}

bool SaveOpenGroupFirst(TQK_Main_Form& main, const QString& procName) {
    return main.SaveOpenGroupIfModified(procName);
}

// The failing step's own name, when the result carries one, is shown in place of the caller's
// procName.
bool ReportFileResult(TQK_Main_Form& main, const records::FileResult& result, const QString& procName) {
    if (!result)
        main.ShowError(result.message, result.procName.isEmpty() ? procName : result.procName);
    return bool(result);
}

void ShowRecordGone(QWidget* parent) {
    platform::Dialogs::current().messageDlg(parent, QStringLiteral("Запись не найдена!"),
                                            platform::MessageIcon::Information, {platform::DialogButton::Ok});
}

} // namespace organiser::search
