// The organiser's shared image list (ImageList1): the pictures of record kinds, detail pages
// and tabs, addressed by their positions in the list as the windows name them.
#pragma once

#include <QIcon>

namespace organiser {

// Positions the windows use.
namespace images {
constexpr int Comment = 0;
constexpr int Event = 1;
constexpr int CommentTab = 3;
constexpr int Address = 4;
constexpr int Person = 12;
constexpr int Text = 13;
constexpr int Service = 18;
constexpr int TextRecord = 23;
constexpr int ContactWays = 24;
constexpr int Personal = 38;
constexpr int Phone = 40;
constexpr int Picture = 58;
constexpr int Counter = 66;
} // namespace images

// The picture at a position; positions without a picture of their own give a plain one.
QIcon ImageList1(int index);

} // namespace organiser
