// The colour swatch.
#include "organiser/editor/ColorSwatch.h"

#include "platform/ColorConvert.h"

#include <QMouseEvent>
#include <QPainter>

namespace organiser {

// A clickable rectangle showing a records colour.
ColorSwatch::ColorSwatch(const QString& objectName, QWidget* parent) : QWidget(parent) {
    setObjectName(objectName);
    setCursor(Qt::PointingHandCursor);
}

// update() schedules a repaint with the new colour.
void ColorSwatch::setColor(records::TColor color) {
    color_ = color;
    update();
}

void ColorSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(platform::toQColor(color_, palette()));
    // Shrunk by one pixel so the right and bottom edges of the black outline fall inside the
    // widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Any mouse button emits pressed. The event is accepted so the press does not also go to the
// parent.
void ColorSwatch::mousePressEvent(QMouseEvent* event) {
    event->accept();
    emit pressed();
}

} // namespace organiser
