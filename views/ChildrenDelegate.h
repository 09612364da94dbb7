// How the children list draws its lines: a picture and the child's name, 16 pixels a line.
#pragma once

#include <QIcon>
#include <QStyledItemDelegate>

namespace views {

class ChildrenDelegate : public QStyledItemDelegate {
public:
    ChildrenDelegate(QIcon picture, QObject* parent);

    static constexpr int LineHeight = 16;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QIcon picture_;
};

} // namespace views
