// Draws the image list once: a coloured tile with a glyph per position.
#include "organiser/ImageList.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace organiser {

namespace {

// One position that has a picture of its own: the list index it answers, the tile's ARGB colour
// and the glyph drawn on it.
struct Tile {
    int index;
    QRgb colour;
    const char16_t* glyph;
};

constexpr Tile kTiles[] = {
    {images::Comment, 0xFF6D8BB5, u"✎"},     {images::Event, 0xFFE0A030, u"★"},
    {images::CommentTab, 0xFF6D8BB5, u"✎"},  {images::Address, 0xFF5A9E5A, u"⌂"},
    {images::Person, 0xFF3C78C8, u"☺"},      {images::Text, 0xFF808080, u"¶"},
    {images::Service, 0xFF8A6A4A, u"▦"},     {images::TextRecord, 0xFF808080, u"¶"},
    {images::ContactWays, 0xFF2E9E9E, u"@"}, {images::Personal, 0xFFC85A8C, u"♥"},
    {images::Phone, 0xFF4AA04A, u"☎"},       {images::Picture, 0xFF9A5AC8, u"▣"},
    {images::Counter, 0xFFC84A3C, u"⌛"},
};

// Paints a 16 by 16 icon: a rounded square from 0.5 to 15.5 in the transparent pixmap, with the
// glyph white, bold, 12 pixels high and centred over it.
QIcon drawTile(QRgb colour, const QString& glyph) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(colour));
    painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, glyph);
    return QIcon(pixmap);
}

} // namespace

// Each index is drawn once per run and then served from the cache.
QIcon ImageList1(int index) {
    static QHash<int, QIcon> cache;
    if (const auto it = cache.constFind(index); it != cache.constEnd())
        return *it;
    QIcon icon;
    // The whole table is scanned, so a position listed twice would get its last entry.
    for (const Tile& tile : kTiles)
        if (tile.index == index)
            icon = drawTile(tile.colour, QString::fromUtf16(tile.glyph));
    // A drawn tile is never null, so null here means no entry matched; that grey blank tile is
    // cached like any other.
    if (icon.isNull())
        icon = drawTile(0xFFA0A0A0, QString());
    cache.insert(index, icon);
    return icon;
}

} // namespace organiser
