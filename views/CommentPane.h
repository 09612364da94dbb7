// The comment and attachment pane: a record's comment as text, or the file it names shown by the
// file's extension in a text view, a page view or a picture view lying on top of each other.
#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QMenu;
class QTextEdit;
class QToolBar;
class QToolButton;

namespace platform {
class PageView;
}

namespace views {

class FindDialog;

class CommentPane : public QWidget {
    Q_OBJECT
public:
    enum class Style {
        // The organiser: a read-only text view whose links open with a click, the tool bar
        // ToolBar2 and the context menu Comment_popup.
        Organiser,
        // The holiday viewer's quick view: a plain text box that takes typing, nothing more.
        QuickView,
    };

    explicit CommentPane(Style style, QWidget* parent = nullptr);
    ~CommentPane() override;

    // Shows a record's comment (its text up to the first zero byte). The text view is emptied
    // first, so a "Play:" or "not found" line stands alone.
    void ShowComment(const QString& text);
    // The three ways of showing an attached file, each taking its path.
    void ShowAsText(const QString& path);
    void ShowInBrowser(const QString& path);
    void ShowAsPicture(const QString& path);
    // Empties the text view and the picture and sends the page view to "about:"; which view is
    // in front does not change.
    void Clear();

    QTextEdit* comment() const;          // comment
    QWidget* browserPanel() const;       // Panel4
    platform::PageView* browser() const; // WebBrowser1
    QLabel* picture() const;             // Image1
    QToolBar* toolBar() const;           // ToolBar2; null in the quick view
    QMenu* popup() const;                // Comment_popup; null in the quick view
    FindDialog* findDialog() const;      // null until the find button was used

    void setToolBarVisible(bool visible);
    bool wordWrap() const;
    void setWordWrap(bool wrap);
    void setReadOnly(bool readOnly);

    // Handlers of the organiser's text view, tool bar and context menu.
    void commentURLClick(const QString& link);
    void commentSelectionChange();
    void ToolButton9Click(); // copy the selection
    void ToolButton8Click(); // find
    void Comment_popupPopup();
    void N81Click(); // undo
    void N83Click(); // cut
    void N84Click(); // copy
    void N85Click(); // paste
    void N86Click(); // delete the selection
    void N88Click(); // select all

signals:
    // The print, save and mail buttons. A button stays disabled until its signal is connected.
    void ToolButton12Click(); // print
    void ToolButton10Click(); // save to a text file
    void ToolButton13Click(); // send by mail

protected:
    void connectNotify(const QMetaMethod& signal) override;

private:
    enum class View { Text, Browser, Picture };
    void bringToFront(View view);
    void addLine(const QString& line);

    struct Ui;
    Ui* ui_;
};

} // namespace views
