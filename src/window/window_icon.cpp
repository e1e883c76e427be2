/*
 * Builds the window's icon from the XPM image compiled into the program.
 */
#include "window/window_icon.h"

#include <QPixmap>

#include "armorchance.xpm"

namespace armorchance {

QIcon WindowIcon() { return QIcon(QPixmap(armorchance_xpm)); }

}  // namespace armorchance
