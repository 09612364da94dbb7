// The one conversion between TColor (records and settings) and QColor (what the widgets paint).
#pragma once

#include "records/TColor.h"

#include <QColor>
#include <QPalette>

namespace platform {

// A plain colour gives its red, green and blue (bits above the low 24 are ignored). A system colour
// gives the colour of the palette role that plays its part on this desktop; an index the desktop
// does not know gives black.
QColor toQColor(records::TColor color);
QColor toQColor(records::TColor color, const QPalette& palette);

// Always a plain colour; alpha is dropped.
records::TColor toTColor(const QColor& color);

} // namespace platform
