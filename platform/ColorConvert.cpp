// TColor <-> QColor, with the system colours looked up in the application's palette.
#include "platform/ColorConvert.h"

#include <QGuiApplication>

#include <array>

namespace platform {

namespace {

struct PaletteSlot {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

constexpr PaletteSlot active(QPalette::ColorRole role) {
    return {QPalette::Active, role};
}

// Indexed by the system colour's index. Windows' "window" is the background of edit fields and
// lists, which is Qt's Base, and "button face" the background of dialogs.
constexpr std::array<PaletteSlot, 31> kSystemColors = {{
    active(QPalette::Button),                        // 0 scroll bar
    active(QPalette::Dark),                          // 1 desktop
    active(QPalette::Highlight),                     // 2 active caption
    {QPalette::Inactive, QPalette::Highlight},       // 3 inactive caption
    active(QPalette::Window),                        // 4 menu
    active(QPalette::Base),                          // 5 window
    active(QPalette::Shadow),                        // 6 window frame
    active(QPalette::WindowText),                    // 7 menu text
    active(QPalette::Text),                          // 8 window text
    active(QPalette::HighlightedText),               // 9 caption text
    active(QPalette::Window),                        // 10 active border
    active(QPalette::Window),                        // 11 inactive border
    active(QPalette::Mid),                           // 12 application workspace
    active(QPalette::Highlight),                     // 13 highlight
    active(QPalette::HighlightedText),               // 14 highlighted text
    active(QPalette::Button),                        // 15 button face
    active(QPalette::Dark),                          // 16 button shadow
    {QPalette::Disabled, QPalette::Text},            // 17 grey text
    active(QPalette::ButtonText),                    // 18 button text
    {QPalette::Inactive, QPalette::HighlightedText}, // 19 inactive caption text
    active(QPalette::Light),                         // 20 button highlight
    active(QPalette::Shadow),                        // 21 3-D dark shadow
    active(QPalette::Midlight),                      // 22 3-D light
    active(QPalette::ToolTipText),                   // 23 tooltip text
    active(QPalette::ToolTipBase),                   // 24 tooltip background
    {QPalette::Active, QPalette::NoRole},            // 25 unused
    active(QPalette::Link),                          // 26 hot-tracked item
    active(QPalette::Highlight),                     // 27 active caption gradient
    {QPalette::Inactive, QPalette::Highlight},       // 28 inactive caption gradient
    active(QPalette::Highlight),                     // 29 highlighted menu item
    active(QPalette::Window),                        // 30 menu bar
}};

} // namespace

QColor toQColor(records::TColor color) {
    return toQColor(color, QGuiApplication::palette());
}

QColor toQColor(records::TColor color, const QPalette& palette) {
    if (!records::isSystemColor(color))
        return QColor(records::redOf(color), records::greenOf(color), records::blueOf(color));
    const int index = records::systemColorIndex(color);
    if (index >= static_cast<int>(kSystemColors.size()) || kSystemColors[index].role == QPalette::NoRole)
        return QColor(Qt::black);
    const PaletteSlot slot = kSystemColors[index];
    const QColor shown = palette.color(slot.group, slot.role);
    return QColor(shown.red(), shown.green(), shown.blue());
}

records::TColor toTColor(const QColor& color) {
    const QColor rgb = color.toRgb();
    return records::rgbColor(rgb.red(), rgb.green(), rgb.blue());
}

} // namespace platform
