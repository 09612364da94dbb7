// The labelled edit of the editor's pages.
#include "organiser/editor/LabeledEdit.h"

namespace organiser {

namespace {

// The caption stands kGap pixels left of the edit, and both are kHeight pixels tall.
constexpr int kGap = 6;
constexpr int kHeight = 22;

} // namespace

LabeledEdit::LabeledEdit(const QString& objectName, const QString& caption, QWidget* parent)
    : QLineEdit(parent), label_(new QLabel(caption, parent)) {
    setObjectName(objectName);
    label_->setObjectName(objectName + QStringLiteral("Label"));
    label_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label_->setBuddy(this);
}

// For example, left 150 with a label width of 136 puts the caption at x = 150 - 6 - 136 = 8.
void LabeledEdit::place(int left, int top, int width, int labelWidth) {
    setGeometry(left, top, width, kHeight);
    label_->setGeometry(left - kGap - labelWidth, top, labelWidth, kHeight);
}

// show() and hide() go through setVisible, so the caption follows them too.
void LabeledEdit::setVisible(bool visible) {
    QLineEdit::setVisible(visible);
    label_->setVisible(visible);
}

} // namespace organiser
