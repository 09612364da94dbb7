// Where sticker windows stood at the end of the last run: "StickersPos.opt" in the options
// folder, one section per sticker caption, its keys the window's top left corner.
#pragma once

#include <QList>
#include <QPoint>
#include <QString>

#include <optional>
#include <utility>

namespace organiser {

QString StickerPositionsPath();

// The stored corner of a caption's section; nothing when it has none.
std::optional<QPoint> ReadStickerPosition(const QString& caption);

// Stores the corners in one write, in order, so of two equal captions the later one stands.
// False, with the reason, when the file could not be written (it is then left as it was).
bool WriteStickerPositions(const QList<std::pair<QString, QPoint>>& positions, QString* error);

} // namespace organiser
