// The comment's text view in the organiser: plain text whose links are found in the text, shown
// as links and opened by a click.
#pragma once

#include <QString>
#include <QTextEdit>

namespace views {

class CommentTextView : public QTextEdit {
    Q_OBJECT
public:
    explicit CommentTextView(QWidget* parent = nullptr);

    // The link under a point of the viewport, in the form that is handed on (a bare "www."
    // address gets "http://"); empty when the point is not over a link.
    QString linkAt(const QPoint& viewportPos) const;

    // The links the text holds, in order, in the form that is handed on.
    QStringList links() const;

signals:
    // A link was clicked (pressed and released on it without selecting text).
    void linkClicked(const QString& link);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString pressedLink_;
};

} // namespace views
