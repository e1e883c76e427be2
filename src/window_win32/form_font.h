#pragma once
// The window's font at a resolution, and how much room a text takes in it.

#include <windows.h>

#include <string_view>

namespace armorchance::win32 {

// "MS Sans Serif" at 8 points at `dpi`, whatever face the system maps it to.
HFONT MakeFormFont(int dpi, bool bold);

// The width and line height of `text` on one line in `font`.
SIZE TextSize(HFONT font, std::string_view text);

}  // namespace armorchance::win32
