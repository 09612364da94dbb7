// A small framed rectangle filled with a record colour; pressing it asks for another colour.
#pragma once

#include "records/TColor.h"

#include <QWidget>

namespace organiser {

class ColorSwatch : public QWidget {
    Q_OBJECT
public:
    ColorSwatch(const QString& objectName, QWidget* parent);

    records::TColor color() const { return color_; }
    void setColor(records::TColor color);

signals:
    // Any mouse button.
    void pressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    records::TColor color_ = records::clBlack;
};

} // namespace organiser
