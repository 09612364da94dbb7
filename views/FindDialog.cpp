// The find dialog: search options, and the search in the text view's document.
#include "views/FindDialog.h"

#include "platform/Dialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QTextEdit>

namespace views {

// Builds the search options and the find and cancel buttons, and keeps text_ so that findNext can
// read its document and cursor. The text view is not owned here and has to exist as long as the
// dialog can still search.
FindDialog::FindDialog(QTextEdit* text, QWidget* parent) : QDialog(parent), text_(text) {
    setObjectName(QStringLiteral("FindDialog"));
    setWindowTitle(QStringLiteral("Найти"));
    setModal(false);

    auto* whatLabel = new QLabel(QStringLiteral("&Что:"), this);
    what_ = new QLineEdit(this);
    what_->setObjectName(QStringLiteral("FindText"));
    whatLabel->setBuddy(what_);
    wholeWord_ = new QCheckBox(QStringLiteral("Только слово &целиком"), this);
    wholeWord_->setObjectName(QStringLiteral("WholeWord"));
    matchCase_ = new QCheckBox(QStringLiteral("С учетом &регистра"), this);
    matchCase_->setObjectName(QStringLiteral("MatchCase"));

    auto* direction = new QGroupBox(QStringLiteral("Направление"), this);
    up_ = new QRadioButton(QStringLiteral("&Вверх"), direction);
    up_->setObjectName(QStringLiteral("Up"));
    down_ = new QRadioButton(QStringLiteral("В&низ"), direction);
    down_->setObjectName(QStringLiteral("Down"));
    // Down starts checked, so a search runs forward until Up is chosen.
    down_->setChecked(true);
    auto* directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(up_);
    directionLayout->addWidget(down_);

    findButton_ = new QPushButton(QStringLiteral("&Найти далее"), this);
    findButton_->setObjectName(QStringLiteral("FindNext"));
    findButton_->setDefault(true);
    // The button starts disabled. The textChanged connection below enables it only while the
    // search box holds text.
    findButton_->setEnabled(false);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("Cancel"));

    // Row 0 holds the label, the search box across two columns and the find button. The direction
    // group spans rows 1 and 2 in column 2, with cancel under the find button.
    auto* grid = new QGridLayout(this);
    grid->addWidget(whatLabel, 0, 0);
    grid->addWidget(what_, 0, 1, 1, 2);
    grid->addWidget(findButton_, 0, 3);
    grid->addWidget(wholeWord_, 1, 0, 1, 2);
    grid->addWidget(direction, 1, 2, 2, 1);
    grid->addWidget(cancel, 1, 3);
    grid->addWidget(matchCase_, 2, 0, 1, 2);

    connect(what_, &QLineEdit::textChanged, this,
            [this](const QString& value) { findButton_->setEnabled(!value.isEmpty()); });
    connect(findButton_, &QPushButton::clicked, this, &FindDialog::findNext);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Setting the text fires textChanged, so the find button is enabled exactly when searchText is
// non-empty. raise and activateWindow bring forward a dialog that is already open.
void FindDialog::showWith(const QString& searchText) {
    what_->setText(searchText);
    show();
    raise();
    activateWindow();
    what_->setFocus();
}

bool FindDialog::findNext() {
    const QString what = what_->text();
    // With an empty search text the call gives false and shows no message box.
    if (what.isEmpty())
        return false;
    QTextDocument::FindFlags flags;
    if (wholeWord_->isChecked())
        flags |= QTextDocument::FindWholeWords;
    if (matchCase_->isChecked())
        flags |= QTextDocument::FindCaseSensitively;
    if (up_->isChecked())
        flags |= QTextDocument::FindBackward;
    // The search starts at the text view's own cursor and does not wrap round. Once past the last
    // match in the chosen direction, the user gets the not-found box.
    const QTextCursor found = text_->document()->find(what, text_->textCursor(), flags);
    if (found.isNull()) {
        platform::Dialogs::current().messageDlg(this, QStringLiteral("Текст \"%1\" не найден").arg(what),
                                                platform::MessageIcon::Information,
                                                {platform::DialogButton::Ok});
        return false;
    }
    // Selecting the match moves the text view's cursor onto it, so the next press continues from
    // there.
    text_->setTextCursor(found);
    text_->ensureCursorVisible();
    return true;
}

} // namespace views
