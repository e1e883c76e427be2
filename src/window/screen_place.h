#pragma once
#include <QPoint>
#include <QRect>

namespace armorchance {

// Where a window's frame goes so that it lies wholly on the screen's area:
// where it is when it lies there already, else moved just enough along each
// side that leaves the area. A frame wider or higher than the area keeps
// its top or left edge on it, so that the title bar stays in reach.
QPoint PlaceOnScreen(const QRect& frame, const QRect& screen);

}  // namespace armorchance
