/*
 * Builds the window icon from the XPM image data compiled into the program.
 */
#include "app/window/window_icon.h"

#include <QPixmap>

#include "app/window/armorchance.xpm"

namespace armorchance {

QIcon WindowIcon() { return QIcon(QPixmap(armorchance_xpm)); }

}  // namespace armorchance
