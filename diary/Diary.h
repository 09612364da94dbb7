// One run of the diary: the password, the window, and the one save when it closes.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

class QTextDocument;
class QWidget;

namespace lumettra {

// What the window works on while it is open. Texts are Windows-1251 bytes.
struct DiaryState {
    QString DiaryPath;
    QByteArray DiaryText;
    QByteArray DiaryPassword;
    // Set by an entry, "Стереть всё" or a new password: only then does closing touch the file.
    bool Changed = false;
};

QByteArray ReplaceAll(QByteArray text, const QByteArray& oldText, const QByteArray& newText);
QByteArray EscapeHtml(const QByteArray& text);

// "<br><br><b>" + the moment + "</b><br><br>" + the typed text escaped, its line breaks as
// CR LF.
QByteArray MakeEntry(const QDateTime& moment, const QString& typed);

// The page that shows the diary text.
QString DiaryPage(const QByteArray& diaryText);

// Makes page, which shows DiaryPage(diaryText), show DiaryPage(diaryText + entry) without
// importing the whole page again. False, with page untouched, when page does not end as that
// render ends; the caller renders in full then. Turns page's undo off: a shown page needs none.
bool AppendEntryToPage(QTextDocument& page, const QByteArray& diaryText, const QByteArray& entry);

// Writes the diary (or deletes its file when it is empty) when it changed. False, with the
// reason in *error, when the file could not be written or deleted.
bool SaveDiary(const DiaryState& state, QString* error);

// The plug-in's command: login or first password, the window, the save. Always 1.
int RunDiary(QWidget* parent = nullptr);

} // namespace lumettra
