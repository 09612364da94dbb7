// Finding links in plain text, marking them without touching the document, and clicking them.
#include "views/CommentTextView.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSyntaxHighlighter>
#include <QTextBlock>

namespace views {

namespace {

// The links a reader expects to click: the schemes the desktop opens, and "www." addresses.
const QRegularExpression& linkPattern() {
    static const QRegularExpression pattern(
        QStringLiteral(R"((?:\b(?:https?|ftp)://|\bmailto:|\bwww\.)[^\s<>"]+)"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// Punctuation that ends a sentence rather than the link.
constexpr QStringView kTrailing = u".,;:!?)]}'";

struct LinkSpan {
    qsizetype start;
    qsizetype length;
};

QList<LinkSpan> linkSpans(const QString& text) {
    QList<LinkSpan> spans;
    QRegularExpressionMatchIterator it = linkPattern().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        qsizetype length = match.capturedLength();
        while (length > 0 && kTrailing.contains(text.at(match.capturedStart() + length - 1)))
            --length;
        if (length > 0)
            spans.append({match.capturedStart(), length});
    }
    return spans;
}

QString handedOn(const QString& link) {
    if (link.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return QStringLiteral("http://") + link;
    return link;
}

// Formats from a highlighter live in the layout, not in the text: marking links adds nothing
// to the undo history and nothing to what is copied.
class LinkHighlighter : public QSyntaxHighlighter {
public:
    explicit LinkHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {
        format_.setForeground(QColor(0, 0, 255));
        format_.setFontUnderline(true);
    }

protected:
    void highlightBlock(const QString& text) override {
        for (const LinkSpan& span : linkSpans(text))
            setFormat(int(span.start), int(span.length), format_);
    }

private:
    QTextCharFormat format_;
};

} // namespace

CommentTextView::CommentTextView(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false);
    new LinkHighlighter(document());
    viewport()->setMouseTracking(true);
}

QString CommentTextView::linkAt(const QPoint& viewportPos) const {
    const QPointF documentPos(viewportPos.x() + horizontalScrollBar()->value(),
                              viewportPos.y() + verticalScrollBar()->value());
    const int position = document()->documentLayout()->hitTest(documentPos, Qt::ExactHit);
    if (position < 0)
        return QString();
    const QTextBlock block = document()->findBlock(position);
    const qsizetype inBlock = position - block.position();
    const QString text = block.text();
    for (const LinkSpan& span : linkSpans(text)) {
        if (inBlock >= span.start && inBlock < span.start + span.length)
            return handedOn(text.mid(span.start, span.length));
    }
    return QString();
}

QStringList CommentTextView::links() const {
    QStringList found;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        for (const LinkSpan& span : linkSpans(text))
            found << handedOn(text.mid(span.start, span.length));
    }
    return found;
}

void CommentTextView::mousePressEvent(QMouseEvent* event) {
    pressedLink_ = event->button() == Qt::LeftButton ? linkAt(event->position().toPoint()) : QString();
    QTextEdit::mousePressEvent(event);
}

void CommentTextView::mouseMoveEvent(QMouseEvent* event) {
    if (linkAt(event->position().toPoint()).isEmpty())
        viewport()->unsetCursor();
    else
        viewport()->setCursor(Qt::PointingHandCursor);
    QTextEdit::mouseMoveEvent(event);
}

void CommentTextView::mouseReleaseEvent(QMouseEvent* event) {
    QTextEdit::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || pressedLink_.isEmpty())
        return;
    const QString link = std::exchange(pressedLink_, QString());
    // A press that became a selection is not a click.
    if (!textCursor().hasSelection() && linkAt(event->position().toPoint()) == link)
        emit linkClicked(link);
}

} // namespace views
