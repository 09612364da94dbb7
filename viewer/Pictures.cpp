// Drawing Festivue's pictures with QPainter.
#include "viewer/Pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <functional>
#include <iterator>
#include <utility>
#include <vector>

namespace viewer::pictures {

namespace {

using Drawing = std::function<void(QPainter&, const QRectF&)>;

// Paints onto a transparent square pixmap of side size and wraps it in an icon. The drawing gets
// the rect (0, 0, size, size), so helpers that place shapes at multiples of the width from 0 rely
// on the rect starting at the origin.
QIcon drawn(int size, const Drawing& draw) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter, QRectF(0, 0, size, size));
    return QIcon(pixmap);
}

// Shades with a radial gradient whose centre is moved up and left by a third of the radius,
// lighter at the top-left and darker at the edge. The ellipse is 0.85 times as wide as it is tall,
// and a string hangs below it. With radius 13, the string runs from 13 to 31.2 pixels below the
// centre and leans 2.6 pixels right.
void balloon(QPainter& p, const QPointF& centre, qreal radius, const QColor& colour) {
    QRadialGradient shade(centre - QPointF(radius / 3, radius / 3), radius * 1.4);
    shade.setColorAt(0, colour.lighter(160));
    shade.setColorAt(1, colour.darker(130));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawEllipse(centre, radius * 0.85, radius);
    p.setPen(QPen(colour.darker(150), 1));
    p.drawLine(centre + QPointF(0, radius), centre + QPointF(radius * 0.2, radius * 2.4));
}

// Draws a circle for the head and a closed quadratic curve for the shoulders. At w = 16, the head
// has radius 2.88 and is centred 4.8 pixels below the top.
void person(QPainter& p, const QRectF& r, const QColor& colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    const qreal w = r.width();
    p.drawEllipse(QPointF(r.center().x(), r.top() + w * 0.3), w * 0.18, w * 0.18);
    QPainterPath body;
    body.moveTo(r.left() + w * 0.18, r.bottom() - w * 0.08);
    body.quadTo(r.center().x(), r.top() + w * 0.25, r.right() - w * 0.18, r.bottom() - w * 0.08);
    body.closeSubpath();
    p.drawPath(body);
}

void calendar(QPainter& p, const QRectF& r, const QColor& top) {
    const qreal w = r.width();
    const QRectF sheet = r.adjusted(w * 0.12, w * 0.16, -w * 0.12, -w * 0.1);
    p.setPen(QPen(Qt::darkGray, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(sheet, 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(top);
    p.drawRect(QRectF(sheet.left(), sheet.top(), sheet.width(), sheet.height() * 0.28));
    p.setBrush(Qt::darkGray);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            p.drawRect(QRectF(sheet.left() + sheet.width() * (0.15 + col * 0.27),
                              sheet.top() + sheet.height() * (0.42 + row * 0.27), sheet.width() * 0.16,
                              sheet.height() * 0.16));
}

// A six-point path pinches to a waist 0.08w wide at the centre. The thicker bars at the top and
// bottom are drawn after the glass so they sit on top of it.
void hourglass(QPainter& p, const QRectF& r) {
    const qreal w = r.width();
    QPainterPath glass;
    glass.moveTo(r.left() + w * 0.25, r.top() + w * 0.12);
    glass.lineTo(r.right() - w * 0.25, r.top() + w * 0.12);
    glass.lineTo(r.center().x() + w * 0.04, r.center().y());
    glass.lineTo(r.right() - w * 0.25, r.bottom() - w * 0.12);
    glass.lineTo(r.left() + w * 0.25, r.bottom() - w * 0.12);
    glass.lineTo(r.center().x() - w * 0.04, r.center().y());
    glass.closeSubpath();
    p.setPen(QPen(QColor(120, 80, 20), 1.2));
    p.setBrush(QColor(250, 220, 140));
    p.drawPath(glass);
    p.setPen(QPen(QColor(120, 80, 20), 2));
    p.drawLine(QPointF(r.left() + w * 0.18, r.top() + w * 0.1),
               QPointF(r.right() - w * 0.18, r.top() + w * 0.1));
    p.drawLine(QPointF(r.left() + w * 0.18, r.bottom() - w * 0.1),
               QPointF(r.right() - w * 0.18, r.bottom() - w * 0.1));
}

// left puts the tip 0.15w from the left edge and the base 0.2w from the right edge; false mirrors
// both.
void arrow(QPainter& p, const QRectF& r, bool left, const QColor& colour) {
    const qreal w = r.width();
    QPainterPath path;
    const qreal tip = left ? r.left() + w * 0.15 : r.right() - w * 0.15;
    const qreal base = left ? r.right() - w * 0.2 : r.left() + w * 0.2;
    path.moveTo(tip, r.center().y());
    path.lineTo(base, r.top() + w * 0.2);
    path.lineTo(base, r.bottom() - w * 0.2);
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
}

void note(QPainter& p, const QRectF& r) {
    const QRectF sheet = r.adjusted(r.width() * 0.18, r.height() * 0.1, -r.width() * 0.18, -r.height() * 0.1);
    p.setPen(QPen(Qt::darkGray, 1));
    p.setBrush(QColor(255, 250, 200));
    p.drawRect(sheet);
    for (int line = 1; line <= 3; ++line) {
        // Places the three ruled lines at 1/4.5, 2/4.5 and 3/4.5 of the sheet height, about 22%,
        // 44% and 67% down.
        const qreal y = sheet.top() + sheet.height() * line / 4.5;
        p.drawLine(QPointF(sheet.left() + 2, y), QPointF(sheet.right() - 2, y));
    }
}

// Every coordinate is a fraction of the width measured from 0, so the rect is assumed to be a
// square at the origin.
void house(QPainter& p, const QRectF& r) {
    const qreal w = r.width();
    QPainterPath roof;
    roof.moveTo(w * 0.5, w * 0.1);
    roof.lineTo(w * 0.95, w * 0.5);
    roof.lineTo(w * 0.05, w * 0.5);
    roof.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 60, 40));
    p.drawPath(roof);
    p.setBrush(QColor(230, 200, 150));
    p.drawRect(QRectF(w * 0.2, w * 0.5, w * 0.6, w * 0.42));
    p.setBrush(QColor(110, 70, 40));
    p.drawRect(QRectF(w * 0.42, w * 0.64, w * 0.18, w * 0.28));
}

// The handle is an outline drawn before the brush is set, then the filled case is drawn below it.
void briefcase(QPainter& p, const QRectF& r) {
    const qreal w = r.width();
    p.setPen(QPen(QColor(90, 55, 25), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(w * 0.36, w * 0.16, w * 0.28, w * 0.16));
    p.setBrush(QColor(150, 95, 45));
    p.drawRoundedRect(QRectF(w * 0.1, w * 0.32, w * 0.8, w * 0.56), 2, 2);
}

// A wide round-capped stroke with no fill: the curve is the handset's body and the straight end is
// its base.
void handset(QPainter& p, const QRectF& r) {
    const qreal w = r.width();
    p.setPen(QPen(QColor(40, 40, 40), w * 0.16, Qt::SolidLine, Qt::RoundCap));
    QPainterPath path;
    path.moveTo(w * 0.25, w * 0.2);
    path.quadTo(w * 0.05, w * 0.55, w * 0.45, w * 0.8);
    path.lineTo(w * 0.75, w * 0.8);
    p.drawPath(path);
}

// Two cubic curves meet at the top notch, 0.3w down, and at the point, 0.88w down, to form the
// heart.
void heart(QPainter& p, const QRectF& r) {
    const qreal w = r.width();
    QPainterPath path;
    path.moveTo(w * 0.5, w * 0.88);
    path.cubicTo(w * 0.05, w * 0.55, w * 0.1, w * 0.1, w * 0.5, w * 0.3);
    path.cubicTo(w * 0.9, w * 0.1, w * 0.95, w * 0.55, w * 0.5, w * 0.88);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 40, 70));
    p.drawPath(path);
}

} // namespace

// The gradient fill covers the whole pixmap, which is never cleared first. Balloon n sits at x =
// width - 40 - 28n, moved 6 pixels further left for odd n, and at y = 34 + 14·(n mod 3). For n = 1
// that gives x = width - 74 and y = 48. The colours repeat every five balloons.
QPixmap Banner(int width, int height) {
    QPixmap pixmap(width, height);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(24, 56, 128));
    sky.setColorAt(1, QColor(120, 170, 230));
    p.fillRect(pixmap.rect(), sky);
    const QColor colours[] = {QColor(230, 60, 60), QColor(250, 200, 40), QColor(80, 200, 90),
                              QColor(240, 120, 200), QColor(90, 160, 250)};
    for (int n = 0; n < 9; ++n) {
        const qreal x = width - 40 - n * 28 - (n % 2) * 6;
        const qreal y = 34 + (n % 3) * 14;
        balloon(p, QPointF(x, y), 13, colours[n % 5]);
    }
    QFont title(QStringLiteral("DejaVu Serif"));
    title.setPixelSize(height / 3);
    title.setBold(true);
    p.setFont(title);
    // A translucent black copy of the title is drawn 2 pixels right and down before the white one,
    // so it shows as a shadow; swapping the two draws would cover the title.
    p.setPen(QColor(0, 0, 0, 90));
    p.drawText(QRectF(22, 14, width, height * 0.55), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Festivue"));
    p.setPen(Qt::white);
    p.drawText(QRectF(20, 12, width, height * 0.55), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Festivue"));
    QFont subtitle(QStringLiteral("DejaVu Sans"));
    subtitle.setPixelSize(height / 9);
    p.setFont(subtitle);
    p.setPen(QColor(235, 240, 255));
    p.drawText(QRectF(24, height * 0.62, width, height * 0.3), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("Дни рождения, годовщины и праздники недели вокруг сегодняшнего дня"));
    return pixmap;
}

// The gradient runs the opposite way to the banner's vertical one. Lines every 12 pixels rise by
// height over a run of height, which gives 45-degree stripes.
QPixmap BottomStrip(int width, int height) {
    QPixmap pixmap(width, height);
    QPainter p(&pixmap);
    QLinearGradient band(0, 0, width, 0);
    band.setColorAt(0, QColor(120, 170, 230));
    band.setColorAt(1, QColor(24, 56, 128));
    p.fillRect(pixmap.rect(), band);
    p.setPen(QColor(255, 255, 255, 70));
    for (int x = 0; x < width; x += 12)
        p.drawLine(x, height, x + height, 0);
    return pixmap;
}

QIcon SearchPicture() {
    return drawn(32, [](QPainter& p, const QRectF& r) {
        p.setPen(QPen(QColor(40, 80, 160), 3));
        p.setBrush(QColor(200, 225, 255));
        p.drawEllipse(QPointF(r.width() * 0.42, r.height() * 0.42), r.width() * 0.25, r.width() * 0.25);
        p.setPen(QPen(QColor(90, 60, 30), 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(r.width() * 0.62, r.height() * 0.62),
                   QPointF(r.width() * 0.88, r.height() * 0.88));
    });
}

QIcon ClosePicture() {
    return drawn(32, [](QPainter& p, const QRectF& r) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(210, 50, 50));
        p.drawEllipse(r.adjusted(3, 3, -3, -3));
        p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(r.width() * 0.33, r.height() * 0.33),
                   QPointF(r.width() * 0.67, r.height() * 0.67));
        p.drawLine(QPointF(r.width() * 0.67, r.height() * 0.33),
                   QPointF(r.width() * 0.33, r.height() * 0.67));
    });
}

QIcon PastPicture() {
    return drawn(16, [](QPainter& p, const QRectF& r) { arrow(p, r, true, QColor(60, 110, 200)); });
}

QIcon FuturePicture() {
    return drawn(16, [](QPainter& p, const QRectF& r) { arrow(p, r, false, QColor(60, 160, 80)); });
}

// Reuses the list image so this button and the list rows show the same picture; the same holds for
// the next two.
QIcon PersonsPicture() {
    return ListImage(kPersonImage);
}

QIcon EventsPicture() {
    return ListImage(kEventImage);
}

QIcon CountdownPicture() {
    return ListImage(kCounterImage);
}

// Image 0 points the triangle up; any other value points it down.
QIcon NavigationPicture(int image) {
    return drawn(24, [image](QPainter& p, const QRectF& r) {
        QPainterPath path;
        const qreal w = r.width();
        // Up: fold the day bar away; down: bring it back.
        const bool up = image == 0;
        const qreal tipY = up ? w * 0.3 : w * 0.7;
        const qreal baseY = up ? w * 0.7 : w * 0.3;
        path.moveTo(w * 0.5, tipY);
        path.lineTo(w * 0.2, baseY);
        path.lineTo(w * 0.8, baseY);
        path.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 80, 160));
        p.drawPath(path);
    });
}

// The array is built on the first call and reused. The two empty icons keep the hourglass at
// position 4, the value of kCounterImage. Out-of-range values such as -1 or 5 give an empty icon.
QIcon ListImage(int index) {
    // Drawn once: every row of the lists asks.
    static const QIcon images[] = {
        drawn(16, [](QPainter& p, const QRectF& r) { person(p, r, QColor(40, 110, 200)); }),
        drawn(16, [](QPainter& p, const QRectF& r) { calendar(p, r, QColor(210, 50, 50)); }),
        QIcon(),
        QIcon(),
        drawn(16, [](QPainter& p, const QRectF& r) { hourglass(p, r); }),
    };
    return index >= 0 && index < int(std::size(images)) ? images[index] : QIcon();
}

// Positions are sparse, so each is stored with its icon and found by linear search. Positions 0
// and 3 each draw their own note, and an unlisted position such as 2 gives an empty icon.
QIcon QuickViewImage(int index) {
    struct Entry {
        int index;
        Drawing draw;
    };
    // The lambda runs once, when the static is first initialised, so each picture is drawn only
    // once no matter how often the pages ask for it.
    static const std::vector<std::pair<int, QIcon>> images = [] {
        const Entry entries[] = {
            {0, [](QPainter& p, const QRectF& r) { note(p, r); }},
            {1, [](QPainter& p, const QRectF& r) { calendar(p, r, QColor(210, 50, 50)); }},
            {3, [](QPainter& p, const QRectF& r) { note(p, r); }},
            {4, [](QPainter& p, const QRectF& r) { house(p, r); }},
            {12, [](QPainter& p, const QRectF& r) { person(p, r, QColor(40, 110, 200)); }},
            {18, [](QPainter& p, const QRectF& r) { briefcase(p, r); }},
            {24, [](QPainter& p, const QRectF& r) { handset(p, r); }},
            {38, [](QPainter& p, const QRectF& r) { heart(p, r); }},
        };
        std::vector<std::pair<int, QIcon>> drawnImages;
        for (const Entry& entry : entries)
            drawnImages.emplace_back(entry.index, drawn(16, entry.draw));
        return drawnImages;
    }();
    for (const auto& [position, icon] : images) {
        if (position == index)
            return icon;
    }
    return QIcon();
}

} // namespace viewer::pictures
