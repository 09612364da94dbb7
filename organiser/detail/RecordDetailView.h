// The record detail pages of the main window: pages 0 to 5 of PageControl1 with their fields,
// the six kind layouts and their cache, the key filters of the fields and page 5's comment pane.
// The main window owns this widget and keeps what lies outside the pages (the caption label,
// the tool buttons, the status bar) in its own hands.
#pragma once

#include "records/PeopleRecord.h"

#include <QWidget>

class QTabWidget;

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
    QTabWidget* pageControl() const;
    // Keypad 4 and 6 switch pages; the main window forwards every key it previews.
    void FormKeyDown(int key, Qt::KeyboardModifiers modifiers);

    // The comment pane's word wrap ([Comment] WordWrap).
    bool commentWordWrap() const;
    void setCommentWordWrap(bool wrap);

signals:
    // A mouse button was released over the pages or their fields (cancels a record drag).
    void TabSheet1MouseUp();

private:
    struct Ui;
    Ui* ui_;
};

} // namespace organiser
