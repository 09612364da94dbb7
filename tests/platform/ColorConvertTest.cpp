// TColor to QColor and back, system colours through the palette.
#include "platform/ColorConvert.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace records;
using platform::toQColor;
using platform::toTColor;

namespace {

// TColor holds red in the low byte and blue in the third: 0xFF4848 is blue FF, green 48, red 48.
TEST(ColorConvert, PlainColoursAreBlueGreenRed) {
    const struct {
        TColor color;
        QColor expected;
    } cases[] = {
        {16777215, QColor(255, 255, 255)},
        {12639424, QColor(0xC0, 0xDC, 0xC0)},
        {0xFF4848, QColor(0x48, 0x48, 0xFF)}, // light blue
        {0x0000FF, QColor(0xFF, 0, 0)},
        {0x1FFFFFFF, QColor(255, 255, 255)}, // bits above the colour carry none
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toQColor(c.color), c.expected) << c.color;
        // Converting back yields only the low 24 bits, so 0x1FFFFFFF returns as 0xFFFFFF.
        EXPECT_EQ(toTColor(c.expected), c.color & 0xFFFFFF) << c.color;
    }
    // Alpha is dropped: QColor(1, 2, 3, 40) gives 0x030201.
    EXPECT_EQ(toTColor(QColor(1, 2, 3, 40)), 0x030201);
    // A colour built in HSV converts through its RGB value; hue 0 at full saturation and value is
    // pure red, 0x0000FF.
    EXPECT_EQ(toTColor(QColor::fromHsv(0, 255, 255)), 0x0000FF);
}

// Each role gets a different grey, so a system colour read from the wrong role shows up as a wrong
// number.
TEST(ColorConvert, SystemColoursFollowThePalette) {
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::Text, QColor(1, 1, 1));
    palette.setColor(QPalette::Active, QPalette::Base, QColor(2, 2, 2));
    palette.setColor(QPalette::Active, QPalette::Button, QColor(3, 3, 3));
    palette.setColor(QPalette::Active, QPalette::ButtonText, QColor(4, 4, 4));
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(5, 5, 5));
    palette.setColor(QPalette::Active, QPalette::HighlightedText, QColor(6, 6, 6));
    // clGrayText is read from the Disabled group's Text role, while all the others come from the
    // Active group.
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(7, 7, 7));
    palette.setColor(QPalette::Active, QPalette::ToolTipBase, QColor(8, 8, 8));
    palette.setColor(QPalette::Active, QPalette::ToolTipText, QColor(9, 9, 9));
    const struct {
        TColor color;
        int grey;
    } cases[] = {
        {clWindowText, 1},    {clWindow, 2},   {clBtnFace, 3}, {clBtnText, 4},  {clHighlight, 5},
        {clHighlightText, 6}, {clGrayText, 7}, {clInfoBk, 8},  {clInfoText, 9},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toQColor(c.color, palette), QColor(c.grey, c.grey, c.grey)) << c.color;

    // Without a palette given, the application's.
    EXPECT_EQ(toQColor(clWindowText), QApplication::palette().color(QPalette::Active, QPalette::Text));
    // An index the desktop does not know is black.
    EXPECT_EQ(toQColor(systemColor(25), palette), QColor(Qt::black));
    // An index far beyond the known ones gives the same black.
    EXPECT_EQ(toQColor(systemColor(200), palette), QColor(Qt::black));
}

} // namespace
