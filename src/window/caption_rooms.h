#pragma once
#include <QWidget>
#include <vector>

#include "window/window_font.h"

namespace armorchance {

// Every caption in the window with the width that its control leaves for
// it: labels, group captions, radio items, check boxes and buttons. The
// window's font is chosen so that each one fits.
std::vector<CaptionRoom> CaptionRooms(const QWidget& window);

}  // namespace armorchance
