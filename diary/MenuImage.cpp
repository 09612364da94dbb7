// The menu picture: a 16×16 BMP file with a 256-colour palette, drawn below and laid out as a
// file at compile time.
#include "platform/PluginInterface.h"

#include <array>
#include <cstdint>

namespace {

// One character per pixel, top row first.
// clang-format off
constexpr const char* Rows[16] = {
    "................",
    "..BBBBBBBBBBB...",
    "..BWWWWWWWWWBB..",
    "..BWBBBBBBBWBB..",
    "..BWWWWWWWWWBB..",
    "..BWBBBBBBWWBB..",
    "..BWWWWWWWWWBB..",
    "..BBBBBBBBBBBB..",
    "..BBBBBBBBBGGG..",
    "..BBBBBBBBBGkG..",
    "..BBBBBBBBBGGG..",
    "..BBBBBBBBBBBB..",
    "..BBBBBBBBBBBB..",
    "..BBBBBBBBBBBB..",
    "...BBBBBBBBBBB..",
    "................",
};
// clang-format on

constexpr int Side = 16;
constexpr int PaletteBytes = 256 * 4;
constexpr int PixelOffset = 14 + 40 + PaletteBytes;
constexpr int FileSize = PixelOffset + Side * Side;

constexpr std::uint8_t indexOf(char c) {
    switch (c) {
    case 'B':
        return 1; // the diary's blue
    case 'W':
        return 2; // white
    case 'G':
        return 3; // gold
    case 'k':
        return 4; // black
    default:
        return 0; // the menu's grey
    }
}

constexpr void put32(std::array<unsigned char, FileSize>& bytes, int at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[std::size_t(at + i)] = static_cast<unsigned char>(value >> (8 * i));
}

constexpr std::array<unsigned char, FileSize> makeImage() {
    std::array<unsigned char, FileSize> bytes{};
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(bytes, 2, FileSize);
    put32(bytes, 10, PixelOffset);
    put32(bytes, 14, 40);
    put32(bytes, 18, Side);
    put32(bytes, 22, Side);
    bytes[26] = 1; // planes
    bytes[28] = 8; // bits per pixel
    put32(bytes, 34, Side * Side);
    put32(bytes, 38, 2835);
    put32(bytes, 42, 2835);
    put32(bytes, 46, 256);
    // Palette entries as blue, green, red, 0; the unused ones stay black.
    constexpr std::uint8_t palette[5][3] = {
        {0xC0, 0xC0, 0xC0}, {0x26, 0x52, 0xA4}, {0xFF, 0xFF, 0xFF}, {0xE6, 0xBE, 0x28}, {0x00, 0x00, 0x00}};
    for (int i = 0; i < 5; ++i) {
        bytes[std::size_t(54 + 4 * i)] = palette[i][2];
        bytes[std::size_t(54 + 4 * i + 1)] = palette[i][1];
        bytes[std::size_t(54 + 4 * i + 2)] = palette[i][0];
    }
    // Rows go bottom-up; 16 bytes a row need no padding.
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x)
            bytes[std::size_t(PixelOffset + (Side - 1 - y) * Side + x)] = indexOf(Rows[y][x]);
    return bytes;
}

} // namespace

extern "C" {
__attribute__((visibility("default"))) extern const std::array<unsigned char, FileSize> ICON_MENU_IMAGE;
__attribute__((visibility("default"))) extern const uint32_t ICON_MENU_IMAGE_SIZE;
}

constexpr std::array<unsigned char, FileSize> ICON_MENU_IMAGE = makeImage();
constexpr uint32_t ICON_MENU_IMAGE_SIZE = FileSize;
