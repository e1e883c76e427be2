#pragma once
#include <QIcon>

namespace armorchance {

// The window's icon, 32 x 32 in 16 colours: a shell striking sloped armor.
QIcon WindowIcon();

}  // namespace armorchance
