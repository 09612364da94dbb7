// The tabs of a page control drawn as flat buttons on as many rows as the width needs, so every
// page stays reachable at once however narrow the window is.
#pragma once

#include <QList>
#include <QWidget>

class QTabWidget;
class QToolButton;

namespace views {

class TabRows : public QWidget {
    Q_OBJECT
public:
    // Takes the place of pages' own tab bar, which it hides.
    explicit TabRows(QTabWidget* pages, QWidget* parent = nullptr);

    // Reads the captions, pictures, shown tabs and the current page again.
    void refresh();

    // The button of a page: its sheet's name followed by "Tab".
    QToolButton* button(int page) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Lays the shown buttons out in rows of at most width pixels; returns the height they take.
    int arrange(int width, bool place) const;

    QTabWidget* pages_;
    QList<QToolButton*> buttons_;
};

} // namespace views
