// A note pinned down: drawn at the sizes desktops ask for, so it is sharp in a tray and a title.
#include "organiser/tray/AppIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace organiser {

namespace {

QPixmap DrawIcon(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);

    // The sheet, its lower right corner turned up.
    QPainterPath sheet;
    sheet.moveTo(4, 5);
    sheet.lineTo(28, 5);
    sheet.lineTo(28, 22);
    sheet.lineTo(21, 29);
    sheet.lineTo(4, 29);
    sheet.closeSubpath();
    painter.setPen(QPen(QColor(0x5A, 0x7A, 0x5A), 1.2));
    painter.setBrush(QColor(0xC0, 0xDC, 0xC0));
    painter.drawPath(sheet);
    QPainterPath corner;
    corner.moveTo(28, 22);
    corner.lineTo(21, 22);
    corner.lineTo(21, 29);
    corner.closeSubpath();
    painter.setBrush(QColor(0x9C, 0xBE, 0x9C));
    painter.drawPath(corner);

    // Lines of writing.
    painter.setPen(QPen(QColor(0x3C, 0x50, 0x78), 1.6, Qt::SolidLine, Qt::RoundCap));
    for (const int y : {13, 18, 23})
        painter.drawLine(QPointF(8, y), QPointF(y == 23 ? 17 : 24, y));

    // The pin.
    painter.setPen(QPen(QColor(0x80, 0x10, 0x10), 1));
    painter.setBrush(QColor(0xD8, 0x30, 0x30));
    painter.drawEllipse(QPointF(16, 6), 3.5, 3.5);
    return pixmap;
}

} // namespace

QIcon AppIcon() {
    static const QIcon icon = [] {
        QIcon made;
        for (const int size : {16, 22, 24, 32, 48, 64, 128})
            made.addPixmap(DrawIcon(size));
        return made;
    }();
    return icon;
}

} // namespace organiser
