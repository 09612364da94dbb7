// Drawing a line of the children list: white, or black while selected, the picture at the left.
#include "views/ChildrenDelegate.h"

#include <QPainter>

namespace views {

// Takes the one picture that paint draws at the left of every line.
ChildrenDelegate::ChildrenDelegate(QIcon picture, QObject* parent)
    : QStyledItemDelegate(parent), picture_(std::move(picture)) {}

// Draws the whole line itself rather than through the style. It fills the background, puts the
// picture in a LineHeight square 2 pixels in, then writes the text 25 pixels in and 2 down in the
// colour opposite the background; save and restore hand the painter back unchanged.
void ChildrenDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QRect rect = option.rect;
    painter->save();
    painter->fillRect(rect, selected ? Qt::black : Qt::white);
    picture_.paint(painter, QRect(rect.left() + 2, rect.top(), LineHeight, LineHeight));
    painter->setPen(selected ? Qt::white : Qt::black);
    painter->setFont(option.font);
    painter->drawText(QRect(rect.left() + 25, rect.top() + 2, rect.width() - 25, rect.height() - 2),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
}

// The base width plus the 25 pixels the text is moved right, with the height fixed at LineHeight
// whatever the font: a base hint 80 wide gives 105 by 16.
QSize ChildrenDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    return QSize(QStyledItemDelegate::sizeHint(option, index).width() + 25, LineHeight);
}

} // namespace views
