// Draws the tree's four pictures once.
#include "organiser/main/TreeImages.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace organiser {

namespace {

// Every picture starts as a 16 by 16 transparent pixmap, so only the painted strokes show over the
// tree's background.
QPixmap canvas() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A folder; open shows its flap lifted.
QIcon folder(QColor colour, bool open) {
    QPixmap pixmap = canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(colour.darker(160));
    p.setBrush(colour.darker(115));
    // The tab and the body overlap between y 5.5 and 6.5, so they read as one shape. Coordinates
    // ending in .5 put the one-pixel pen on whole pixels instead of blurring it across two.
    p.drawRoundedRect(QRectF(1.5, 3.5, 6, 3), 1, 1);
    p.drawRect(QRectF(1.5, 5.5, 13, 8.5));
    if (open) {
        QPainterPath flap;
        flap.moveTo(3.5, 8.5);
        // The flap is a slanted quadrilateral, 3.5 to 15.5 along its top and 1.5 to 13.5 along its
        // bottom. It is filled lighter over the lower half of the body.
        flap.lineTo(15.5, 8.5);
        flap.lineTo(13.5, 14);
        flap.lineTo(1.5, 14);
        flap.closeSubpath();
        p.setBrush(colour.lighter(130));
        p.drawPath(flap);
    }
    return QIcon(pixmap);
}

QIcon book() {
    QPixmap pixmap = canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0x28, 0x4E, 0x8C));
    p.setBrush(QColor(0x3C, 0x78, 0xC8));
    p.drawRoundedRect(QRectF(2.5, 1.5, 11, 13), 1.5, 1.5);
    p.setPen(Qt::white);
    p.drawLine(QPointF(5, 2), QPointF(5, 14));
    p.drawLine(QPointF(7, 5), QPointF(11.5, 5));
    return QIcon(pixmap);
}

QIcon bin() {
    QPixmap pixmap = canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0x50, 0x50, 0x50));
    p.setBrush(QColor(0xB4, 0xB4, 0xB4));
    p.drawRect(QRectF(2.5, 3.5, 11, 1.5));
    p.drawRect(QRectF(6.5, 1.5, 3, 2));
    QPainterPath can;
    can.moveTo(3.5, 5.5);
    can.lineTo(12.5, 5.5);
    can.lineTo(11.5, 14.5);
    can.lineTo(4.5, 14.5);
    can.closeSubpath();
    p.drawPath(can);
    // Three vertical strokes at x 6, 8 and 10 mark the can's ribs.
    for (qreal x : {6.0, 8.0, 10.0})
        p.drawLine(QPointF(x, 7), QPointF(x, 13));
    return QIcon(pixmap);
}

} // namespace

QIcon TreeImageList(int index) {
    // Each index is drawn on its first request only, and later calls return the cached icon. An
    // index outside the four cases caches and returns an empty QIcon.
    static QHash<int, QIcon> cache;
    if (const auto it = cache.constFind(index); it != cache.constEnd())
        return *it;
    QIcon icon;
    switch (index) {
    case treeimages::Group:
        // Group and GroupSelected share one colour and differ only in the lifted flap.
        icon = folder(QColor(0xE8, 0xC0, 0x50), false);
        break;
    case treeimages::GroupSelected:
        icon = folder(QColor(0xE8, 0xC0, 0x50), true);
        break;
    case treeimages::Section:
        icon = book();
        break;
    case treeimages::Bin:
        icon = bin();
        break;
    default:
        break;
    }
    cache.insert(index, icon);
    return icon;
}

} // namespace organiser
