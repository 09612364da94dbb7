// A one-line edit with its caption to the left, shown and hidden together with it.
#pragma once

#include <QLabel>
#include <QLineEdit>

namespace organiser {

class LabeledEdit : public QLineEdit {
    Q_OBJECT
public:
    // The caption is a sibling label named objectName + "Label", placed by setGeometry.
    LabeledEdit(const QString& objectName, const QString& caption, QWidget* parent);

    QLabel* EditLabel() const { return label_; }

    // Places the edit; the caption stands right-aligned in the labelWidth pixels before it.
    void place(int left, int top, int width, int labelWidth);

    void setVisible(bool visible) override;

private:
    QLabel* label_;
};

} // namespace organiser
