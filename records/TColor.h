// TColor: the colour value stored in records and settings, 0x00BBGGRR or a negative system colour.
#pragma once

#include <cstdint>

namespace records {

// A plain colour is 0x00BBGGRR (red in the low byte). A negative value names a system colour:
// 0x80000000 + the index of the system colour, whose actual value comes from the desktop's palette.
using TColor = std::int32_t;

constexpr TColor systemColor(int index) {
    return static_cast<TColor>(0x80000000u | static_cast<unsigned>(index));
}

constexpr bool isSystemColor(TColor color) {
    return color < 0;
}

// The index of a system colour (its low byte, as the desktop looks it up).
constexpr int systemColorIndex(TColor color) {
    return static_cast<int>(color & 0xFF);
}

constexpr TColor rgbColor(int red, int green, int blue) {
    return static_cast<TColor>((blue & 0xFF) << 16 | (green & 0xFF) << 8 | (red & 0xFF));
}

// Channels of a plain colour; bits above the low 24 carry no colour.
constexpr int redOf(TColor color) {
    return color & 0xFF;
}
constexpr int greenOf(TColor color) {
    return (color >> 8) & 0xFF;
}
constexpr int blueOf(TColor color) {
    return (color >> 16) & 0xFF;
}

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;

// The system colours the programs name (control defaults and stored settings).
constexpr TColor clWindow = systemColor(5);
constexpr TColor clWindowText = systemColor(8); // -2147483640
constexpr TColor clHighlight = systemColor(13);
constexpr TColor clHighlightText = systemColor(14);
constexpr TColor clBtnFace = systemColor(15);
constexpr TColor clBtnShadow = systemColor(16);
constexpr TColor clGrayText = systemColor(17);
constexpr TColor clBtnText = systemColor(18);
constexpr TColor clBtnHighlight = systemColor(20);
constexpr TColor clInfoText = systemColor(23);
constexpr TColor clInfoBk = systemColor(24);

static_assert(clWindowText == -2147483640);
static_assert(rgbColor(0xC0, 0xDC, 0xC0) == 12639424);

} // namespace records
