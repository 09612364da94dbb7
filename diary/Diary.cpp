#include "diary/Diary.h"

#include "diary/InputQueryPassword.h"
#include "diary/TCryptText.h"
#include "diary/TForm1.h"
#include "platform/Dialogs.h"
#include "records/Codec1251.h"
#include "records/Dates.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace lumettra {

namespace {

const QByteArray EntryStart("<br><br><b>");

// Where the page's last entry starts: the two line breaks before its bold date, which is bold
// text no typed text can make. -1 when the page does not end with an entry of that date.
int LastEntryPosition(const QTextDocument& page, const QString& date) {
    for (QTextBlock block = page.lastBlock(); block.isValid(); block = block.previous()) {
        for (QTextBlock::iterator it = block.end(); it != block.begin();) {
            --it;
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().fontWeight() <= QFont::Normal)
                continue;
            const int at = fragment.position() - 2;
            if (fragment.text() != date || at < 0 || page.characterAt(at) != QChar::LineSeparator ||
                page.characterAt(at + 1) != QChar::LineSeparator)
                return -1;
            return at;
        }
    }
    return -1;
}

} // namespace

QByteArray ReplaceAll(QByteArray text, const QByteArray& oldText, const QByteArray& newText) {
    return text.replace(oldText, newText);
}

QByteArray EscapeHtml(const QByteArray& text) {
    return ReplaceAll(ReplaceAll(text, QByteArray("<"), QByteArray("&lt;")), QByteArray(">"),
                      QByteArray("&gt;"));
}

QByteArray MakeEntry(const QDateTime& moment, const QString& typed) {
    QString text = typed;
    text.replace(QString::fromLatin1("\r\n"), QString::fromLatin1("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QString::fromLatin1("\r\n"));
    return QByteArray("<br><br><b>") + records::toCp1251(records::DateTimeText(moment)) +
           QByteArray("</b><br><br>") + EscapeHtml(records::toCp1251(text));
}

QString DiaryPage(const QByteArray& diaryText) {
    return QString::fromUtf8("<html><style>b{font-size:12;; Line-height: 26px;};</style><head><title>Мой "
                             "дневник</title></head><body bgcolor=\"#2652a4\">\r\n"
                             "<pre style=\"color:white;font-size:11px;\">") +
           records::fromCp1251(diaryText) + QString::fromUtf8("</pre>\r\n</body></html>\r\n");
}

bool AppendEntryToPage(QTextDocument& page, const QByteArray& diaryText, const QByteArray& entry) {
    // How the page ends depends on what comes last (a final line break is dropped, a blank
    // follows), so the last entry is imported again together with the new one and replaces its
    // old rendering; everything before it stays as the full render made it.
    const qsizetype lastEntry = diaryText.lastIndexOf(EntryStart);
    if (!diaryText.isEmpty() && lastEntry < 0)
        return false;
    const QByteArray tailText = lastEntry < 0 ? entry : diaryText.mid(lastEntry) + entry;
    int at = 0;
    if (lastEntry >= 0) {
        const qsizetype dateEnd = diaryText.indexOf("</b>", lastEntry);
        if (dateEnd < 0)
            return false;
        const qsizetype dateStart = lastEntry + EntryStart.size();
        at = LastEntryPosition(page, records::fromCp1251(diaryText.mid(dateStart, dateEnd - dateStart)));
        if (at < 0)
            return false;
    }
    QTextDocument tail;
    tail.setDefaultFont(page.defaultFont());
    tail.setDefaultStyleSheet(page.defaultStyleSheet());
    tail.setHtml(DiaryPage(tailText));
    QTextCursor whole(&tail);
    whole.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    const QTextDocumentFragment fragment = whole.selection();

    page.setUndoRedoEnabled(false);
    QTextCursor cursor(&page);
    cursor.setPosition(at);
    const bool firstBlock = cursor.block() == page.firstBlock();
    const qreal topMargin = cursor.blockFormat().topMargin();
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.insertFragment(fragment);
    // The block the tail starts in takes the tail's first block format, but keeps its own top
    // margin unless it opens the page.
    QTextBlockFormat format = tail.firstBlock().blockFormat();
    if (!firstBlock)
        format.setTopMargin(topMargin);
    QTextCursor(page.findBlock(at)).setBlockFormat(format);
    cursor.endEditBlock();
    return true;
}

bool SaveDiary(const DiaryState& state, QString* error) {
    if (!state.Changed)
        return true;
    if (state.DiaryText.isEmpty())
        return DeleteDiaryFile(state.DiaryPath, error);
    TEnCryptText writer;
    writer.PlainText = state.DiaryText;
    return writer.SaveToFile(state.DiaryPath, state.DiaryPassword, error);
}

int RunDiary(QWidget* parent) {
    DiaryState state;
    state.DiaryPath = DiaryPath();
    // The file exists only while the diary holds text, so an empty one (what a first save cut
    // short by the old program leaves) is no diary yet rather than one no password opens.
    const QFileInfo file(state.DiaryPath);
    if (DiaryFileExists(file) && !(file.isFile() && file.size() == 0)) {
        TCryptText reader;
        reader.LoadFromFile(state.DiaryPath, parent);
        if (!reader.Login(parent))
            return 1;
        state.DiaryText = reader.PlainText;
        state.DiaryPassword = reader.Password;
    } else {
        QString password;
        if (!AskNewPassword(QString::fromUtf8("Первое открытие"),
                            QString::fromUtf8("Введите будующий пароль"), password, parent))
            return 1;
        state.DiaryPassword = records::toCp1251(password);
    }
    {
        TForm1 window(state);
        platform::Dialogs::current().execModal(window);
        // The window's loop also ends, without a close, when the session ends.
        window.SaveAtSessionEnd();
    }
    // Nothing of this library may be left waiting in the host's event queue once it is freed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 1;
}

} // namespace lumettra
