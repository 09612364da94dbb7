// The group tree's image list: group, open group, section and recycle bin.
#pragma once

#include <QIcon>

namespace organiser {

namespace treeimages {
constexpr int Group = 0;
constexpr int GroupSelected = 1;
constexpr int Section = 2;
constexpr int Bin = 3;
} // namespace treeimages

// The picture at a position of the tree's image list (also used by windows that show the tree).
QIcon TreeImageList(int index);

} // namespace organiser
