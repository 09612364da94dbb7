// Festivue's own pictures, drawn rather than shipped: the banner, the bottom strip, the
// button pictures and the image list of the two lists.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace viewer::pictures {

// Positions in the lists' image list.
inline constexpr int kPersonImage = 0;
inline constexpr int kEventImage = 1;
inline constexpr int kCounterImage = 4;

QPixmap Banner(int width, int height);
QPixmap BottomStrip(int width, int height);

QIcon SearchPicture();
QIcon ClosePicture();
QIcon PastPicture();
QIcon FuturePicture();
QIcon PersonsPicture();
QIcon EventsPicture();
QIcon CountdownPicture();
// Image 0 while the navigation is shown (a click hides it), image 1 while it is hidden.
QIcon NavigationPicture(int image);

// The quick view's image list (ImageList1), by the positions the pages name: 0 and 3 comment,
// 1 event, 4 address, 12 person, 18 service, 24 ways of contact, 38 personal; others empty.
QIcon QuickViewImage(int index);

// The lists' image list: 0 person, 1 event, 4 counter; other positions give an empty icon.
QIcon ListImage(int index);

} // namespace viewer::pictures
