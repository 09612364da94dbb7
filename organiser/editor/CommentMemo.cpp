// The comment memo.
#include "organiser/editor/CommentMemo.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

namespace organiser {

namespace {

// QTextDocument's raw text puts U+2029 between paragraphs and may hold U+2028 inside one; both
// become LF here, so every break counts the same in lengthOf and maps to one CR LF in text().
QString plainOf(QString raw) {
    raw.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
    return raw;
}

} // namespace

// maxLength_ is measured the way length() counts, with each line break worth two characters, so it
// matches the record's CR LF text.
CommentMemo::CommentMemo(const QString& objectName, int maxLength, QWidget* parent)
    : QPlainTextEdit(parent), maxLength_(maxLength) {
    setObjectName(objectName);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
}

QString CommentMemo::text() const {
    // The raw text: the plain-text view would turn no-break spaces into blanks.
    return plainOf(document()->toRawText()).replace(u'\n', QStringLiteral("\r\n"));
}

// CR LF is replaced before lone CR so that one CR LF gives one break: "a\r\nb\rc" becomes
// "a\nb\nc", three lines.
void CommentMemo::setText(const QString& text) {
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    setPlainText(plain);
}

int CommentMemo::length() const {
    return lengthOf(plainOf(document()->toRawText()));
}

// Each LF is counted twice because text() stores it as CR LF: "ab\ncd" has size 5 plus 1 LF,
// giving 6, the length of "ab\r\ncd".
int CommentMemo::lengthOf(const QString& plainText) {
    return static_cast<int>(plainText.size() + plainText.count(u'\n'));
}

// The selection arrives with U+2029 for its breaks; plainOf turns them into LF so they cost two
// here as well. With a limit of 10, a length of 8 and "x" selected, the room is 10 - 8 + 1 = 3.
int CommentMemo::room() const {
    const QString selected = plainOf(textCursor().selectedText());
    return maxLength_ - length() + lengthOf(selected);
}

// Return and Enter cost two characters. Keys whose text is empty or starts with a non-printing
// character (Backspace, arrows, shortcuts) pass unchecked. A paste shortcut also passes, because
// insertFromMimeData trims it. A refused key is accepted so that nothing else handles it.
void CommentMemo::keyPressEvent(QKeyEvent* event) {
    const bool lineBreak = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QString typed = lineBreak ? QStringLiteral("\n") : event->text();
    const bool inserts = lineBreak || (!typed.isEmpty() && typed.at(0).isPrint());
    if (inserts && !event->matches(QKeySequence::Paste) && lengthOf(typed) > room()) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void CommentMemo::insertFromMimeData(const QMimeData* source) {
    if (!source || !source->hasText())
        return;
    QString pasted = source->text();
    pasted.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    // Like the system's edit control: what does not fit is left out.
    int left = room();
    qsizetype take = 0;
    // The loop takes the longest prefix that fits, where an LF costs two. With 3 characters of
    // room and "ab\nc" pasted, 'a' and 'b' leave 1, the LF needs 2, and only "ab" is inserted.
    while (take < pasted.size()) {
        const int cost = pasted.at(take) == u'\n' ? 2 : 1;
        if (cost > left)
            break;
        left -= cost;
        ++take;
    }
    textCursor().insertText(pasted.left(take));
}

} // namespace organiser
