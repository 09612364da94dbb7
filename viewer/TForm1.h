// TForm1: the quick view, a borderless window that shows one record read-only in the person or
// the event layout. It closes when it stops being the active window or on Esc, and is freed then.
#pragma once

#include "records/PeopleRecord.h"

#include <QWidget>

class QLabel;

namespace views {
class RecordPages;
}

namespace viewer {

class TForm1 : public QWidget {
    Q_OBJECT
public:
    // Loads the group, takes the first record whose number text equals number and shows it.
    // Nothing is shown, and nullptr returned, when the group holds no such record or the
    // number is empty (a hit without a number cannot be found again by it). A group file that
    // exists but cannot be read is reported in the error box over parent.
    static TForm1* Open(const QString& group, const QString& number, QWidget* parent = nullptr);

    explicit TForm1(QWidget* parent = nullptr);

    // Chooses the layout by the record's kind: person or event; other kinds keep the pages as
    // designed.
    void PrepareQuickView(const records::TPeopleRecord& rec);
    // Writes every field, the sex-dependent captions of a person, and the comment page.
    void FillQuickView(const records::TPeopleRecord& rec);

    views::RecordPages* pages() const { return PageControl1; }

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void LayoutPerson();
    void LayoutEvent();
    void ApplySexLabels(const QString& sex);
    void FormDeactivate();
    void FormKeyDown(int key);
    void watchKeys();

    QLabel* Label8 = nullptr;
    QWidget* Panel1 = nullptr;
    views::RecordPages* PageControl1 = nullptr;
};

} // namespace viewer
