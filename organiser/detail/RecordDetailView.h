// The record detail pages of the main window: pages 0 to 5 of PageControl1 with their fields,
// the six kind layouts and their cache, the key filters of the fields and page 5's comment pane.
// The main window owns this widget and keeps what lies outside the pages (the caption label,
// the tool buttons, the status bar) in its own hands.
#pragma once

#include "records/PeopleRecord.h"

#include <QWidget>

class QLineEdit;
class QTabWidget;

namespace views {
class CommentPane;
class RecordPages;
} // namespace views

namespace organiser {

class RecordDetailView : public QWidget {
    Q_OBJECT
public:
    explicit RecordDetailView(QWidget* parent = nullptr);
    ~RecordDetailView() override;

    // Fills the pages from a copy of the record (layout first, then the fields, then the comment).
    void ShowRecord(const records::TPeopleRecord& rec);
    // Empties every field, the comment pane and the picture; hides the spouse fields.
    void ClearRecordView();
    // Shows the layout of a kind unless it is the one shown (LastLayoutKind); other kinds change nothing.
    void SetRecordLayout(quint8 kind);
    quint8 LastLayoutKind() const;
    // Switches the read-only set of fields (the always read-only ones stay so).
    void SetFieldsReadOnly(bool readOnly);

    // What the main window's E-Mail and WWW buttons follow, and their copy commands.
    QString emailText() const;
    QString wwwText() const;
    void N67Click(); // copies E_mail to the clipboard
    void N80Click(); // copies www to the clipboard

    // The page control (PageControl1): the active page is stored at exit and restored at start.
    // The view starts in the person layout with every tab visible; a layout that hides the
    // active page's tab makes the first page with a visible tab active.
    QTabWidget* pageControl() const;
    // Keypad 4 and 6 switch pages; the main window forwards every key it previews.
    void FormKeyDown(int key, Qt::KeyboardModifiers modifiers);

    // The comment pane's word wrap ([Comment] WordWrap).
    bool commentWordWrap() const;
    void setCommentWordWrap(bool wrap);

    // The pages and the comment pane, for the appearance settings and the comment's print, save
    // and mail commands (the pane's ToolButton12Click, ToolButton10Click, ToolButton13Click).
    views::RecordPages* pages() const;
    views::CommentPane* commentPane() const;

    // A person's sex-dependent captions; a sex text other than "Женский" and "Мужской" changes
    // nothing.
    void ApplySexLabels(const QString& sex);

    // The key filters of the fields: a refused character is set to the null character after an
    // information box has said why.
    void House_TelephonKeyPress(QChar& key);
    void city_codeKeyPress(QChar& key);
    void E_mailKeyPress(QChar& key);
    // Selects the whole text of the field double-clicked.
    void SurnameDblClick(QLineEdit* field);

signals:
    // A mouse button was released over the pages or their fields (cancels a record drag).
    void TabSheet1MouseUp();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Ui;
    Ui* ui_;
};

} // namespace organiser
