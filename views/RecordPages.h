// The six pages of a record (PageControl1) as both programs show them: labelled fields named
// after the record fields they show, the headings, the children list and the comment pane, with
// the small operations from which each program builds its own layouts.
#pragma once

#include "records/PeopleRecord.h"
#include "views/CommentPane.h"

#include <QHash>
#include <QIcon>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;

namespace views {

class TabRows;

class RecordPages : public QWidget {
    Q_OBJECT
public:
    // Page indexes of PageControl1.
    enum Page {
        NamePage = 0,
        AddressPage = 1,
        ServicePage = 2,
        ContactPage = 3,
        PersonalPage = 4,
        CommentPage = 5
    };
    static constexpr int PageCount = 6;

    // The program's image list: the picture at a position.
    using ImageList = std::function<QIcon(int)>;

    // Pages, captions, pictures and fields as designed; the fields marked always read-only are
    // read-only, the others take typing (nothing typed is ever stored).
    RecordPages(CommentPane::Style commentStyle, ImageList images, QWidget* parent = nullptr);
    ~RecordPages() override;

    QTabWidget* pageControl() const;
    // The page control's tabs, drawn as flat buttons on several rows.
    TabRows* tabRows() const;
    QWidget* page(int index) const; // TabSheet1 ... TabSheet5 in page order
    CommentPane* commentPane() const;
    QListWidget* childrens() const;

    // The labelled edit showing a record field, by the field's system name ("Surname", "index",
    // "Post"); null for any other name. Its caption label is named after it with "Label".
    QLineEdit* field(const QString& name) const;
    QLabel* fieldCaption(const QString& name) const;
    // Every labelled edit's name, page by page in tab order.
    QStringList fieldNames() const;
    // The names of one page's labelled edits, in tab order.
    QStringList fieldNamesOf(int page) const;

    // Writes every field from the record (dates and signs through the date library, integer
    // fields empty for 0), the children list and the spouse fields' visibility, then shows the
    // record's comment.
    void FillFields(const records::TPeopleRecord& rec);
    // Empties every field but Suprug and SuprugDate (which are hidden), the children list and
    // the comment pane; hides Maiden_name and the spouse fields.
    void ClearFields();
    // SuprugDate and Suprug are visible exactly when married.
    void ShowSpouseFields(bool married);
    // The sex-dependent captions and field: a woman's row ("Родилась в год", Maiden_name shown,
    // "Супруг") or a man's ("Родился в год", Maiden_name hidden, "Супруга").
    void applySexLabels(bool female);

    // What layouts are made of. A control is a labelled edit (with its caption), a heading
    // (Label1 ...), Bevel2 or childrens, named as the window names it.
    QWidget* control(const QString& name) const;
    void setControlVisible(const QString& name, bool visible);
    // Whether the control is shown on its page (whether the page itself is in front or not).
    bool isControlVisible(const QString& name) const;
    // The caption of a labelled edit or the text of a heading.
    void setCaption(const QString& name, const QString& caption);
    QString caption(const QString& name) const;
    // Hiding the active page's tab makes the first page with a visible tab active; the view
    // never shows a page whose tab is hidden.
    void setTabVisible(int page, bool visible);
    bool isTabVisible(int page) const;
    void setPageLook(int page, const QString& caption, int picture);
    QString pageCaption(int page) const;
    int pagePicture(int page) const;
    // Places Birthday (and its caption) this many pixels from the top of its page.
    void placeBirthday(int top);
    // Places a labelled edit, with its caption, at top on its page.
    void placeField(const QString& name, int top);
    int birthdayTop() const;

    int currentPage() const;
    void setCurrentPage(int page);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPage(int index);
    void fitWidths(int pageIndex);
    void keepVisibleTabActive();
    void activateFirstVisibleTab();

    struct Ui;
    Ui* ui_;
};

} // namespace views
