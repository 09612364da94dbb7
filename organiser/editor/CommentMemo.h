// The editor's comment memo: its text has CR LF line breaks, and typing stops at a length limit.
#pragma once

#include <QPlainTextEdit>

namespace organiser {

class CommentMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    CommentMemo(const QString& objectName, int maxLength, QWidget* parent);

    // The text with CR LF between lines, as the record keeps it.
    QString text() const;
    // Any line breaks (CR LF, LF, CR); the length limit does not apply.
    void setText(const QString& text);
    // The length of text(): a line break counts two.
    int length() const;

    static int lengthOf(const QString& plainText);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // How many characters typing may still add, with what is selected replaced.
    int room() const;

    int maxLength_;
};

} // namespace organiser
