#include "window/screen_place.h"

#include <algorithm>

namespace armorchance {
namespace {

// One axis: the start of a span of this length, moved into [low, high).
int PlaceOnAxis(int start, int length, int low, int high) {
  const int latest = high - length;
  if (start > latest) start = latest;
  return std::max(start, low);
}

}  // namespace

QPoint PlaceOnScreen(const QRect& frame, const QRect& screen) {
  return {PlaceOnAxis(frame.x(), frame.width(), screen.left(), screen.left() + screen.width()),
          PlaceOnAxis(frame.y(), frame.height(), screen.top(), screen.top() + screen.height())};
}

}  // namespace armorchance
