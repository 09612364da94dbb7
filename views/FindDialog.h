// The find dialog of a text view: a window beside the text that finds the next match.
#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;

namespace views {

// Not modal: the text stays usable while the dialog is open.
class FindDialog : public QDialog {
    Q_OBJECT
public:
    FindDialog(QTextEdit* text, QWidget* parent);

    // Shows the dialog (or brings it forward) with the search text given.
    void showWith(const QString& searchText);

    // Selects the next match from the selection in the chosen direction. Returns false, and says
    // so in an information box, when there is none.
    bool findNext();

private:
    QTextEdit* text_;
    QLineEdit* what_;
    QCheckBox* wholeWord_;
    QCheckBox* matchCase_;
    QRadioButton* up_;
    QRadioButton* down_;
    QPushButton* findButton_;
};

} // namespace views
