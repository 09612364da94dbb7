// Flat tab buttons in rows.
#include "views/TabRows.h"

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace views {

namespace {

constexpr int kGap = 2;

} // namespace

TabRows::TabRows(QTabWidget* pages, QWidget* parent) : QWidget(parent), pages_(pages) {
    setObjectName(pages->objectName() + QStringLiteral("Tabs"));
    // The buttons stand on the system's button face whatever the window around them is painted
    // with (the quick view's is black).
    QPalette face = QApplication::palette();
    // Setting each role, even to the value it already has, marks it as set on this widget, so the
    // parent's palette does not replace it.
    for (const QPalette::ColorRole role :
         {QPalette::Window, QPalette::WindowText, QPalette::Button, QPalette::ButtonText}) {
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            face.setColor(group, role, face.color(group, role));
    }
    setPalette(face);
    setAutoFillBackground(true);
    // The buttons stand in for the hidden bar; clicking one switches the page, and the
    // currentChanged connection keeps the checked button in step when the page changes elsewhere.
    pages_->tabBar()->hide();
    for (int index = 0; index < pages_->count(); ++index) {
        auto* tab = new QToolButton(this);
        tab->setObjectName(pages_->widget(index)->objectName() + QStringLiteral("Tab"));
        tab->setAutoRaise(true);
        tab->setCheckable(true);
        tab->setFocusPolicy(Qt::NoFocus);
        tab->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        tab->setIconSize(QSize(16, 16));
        connect(tab, &QToolButton::clicked, this, [this, index] {
            pages_->setCurrentIndex(index);
            refresh();
        });
        buttons_ << tab;
    }
    connect(pages_, &QTabWidget::currentChanged, this, &TabRows::refresh);
    // Fixed vertical policy with height-for-width lets a layout give this widget exactly the rows
    // its width needs.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    refresh();
}

void TabRows::refresh() {
    for (int index = 0; index < buttons_.size(); ++index) {
        QToolButton* tab = buttons_[index];
        tab->setText(pages_->tabText(index));
        tab->setIcon(pages_->tabIcon(index));
        tab->setChecked(index == pages_->currentIndex());
        tab->setVisible(pages_->isTabVisible(index));
        // adjustSize before arranging so the new text and icon are counted in each button's size
        // hint.
        tab->adjustSize();
    }
    arrange(width(), true);
    updateGeometry();
}

QToolButton* TabRows::button(int page) const {
    return page >= 0 && page < buttons_.size() ? buttons_[page] : nullptr;
}

// Walks visible buttons left to right, wrapping to a new row when the next would pass width; e.g.
// width 100, buttons 60 and 50 wide: the first sits at x 0, then x is 62, 62+50 exceeds 100, so
// the second starts a row at the first row's height plus kGap.
int TabRows::arrange(int width, bool place) const {
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (int index = 0; index < buttons_.size(); ++index) {
        if (!pages_->isTabVisible(index))
            continue;
        QToolButton* tab = buttons_[index];
        const QSize size = tab->sizeHint();
        // The x > 0 test keeps a button wider than width alone on its row instead of leaving an
        // empty row.
        if (x > 0 && x + size.width() > width) {
            x = 0;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        if (place)
            tab->setGeometry(QRect(QPoint(x, y), size));
        x += size.width() + kGap;
        rowHeight = std::max(rowHeight, size.height());
    }
    // No visible buttons gives 0.
    return y + rowHeight;
}

int TabRows::heightForWidth(int width) const {
    return arrange(width, false);
}

// The width of every visible button on one row, trailing gap included.
QSize TabRows::sizeHint() const {
    int width = 0;
    for (int index = 0; index < buttons_.size(); ++index)
        if (pages_->isTabVisible(index))
            width += buttons_[index]->sizeHint().width() + kGap;
    return {width, arrange(width, false)};
}

// The widest button, so at that width each row holds at least one button.
QSize TabRows::minimumSizeHint() const {
    int width = 0;
    for (const QToolButton* tab : buttons_)
        width = std::max(width, tab->sizeHint().width());
    return {width, arrange(width, false)};
}

void TabRows::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange(width(), true);
}

} // namespace views
