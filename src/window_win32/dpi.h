#pragma once
// Places and sizes at a window's resolution: the table's pixels are at 96
// dpi, and at 120 or 144 every one scales.

#include <windows.h>

#include "form1_layout/form1_layout.h"

namespace armorchance::win32 {

// The resolution of the monitor the window is on, where the system tells it
// (Windows 10 and later), else the screen's.
int DpiOf(HWND window);

RECT Scaled(const form1::Place& place, int dpi);
SIZE ScaledSize(int width, int height, int dpi);

// The frame around a client area of this size at `place`, moved just
// enough to lie wholly on the work area of the monitor there.
RECT FrameFor(HWND window, SIZE client, int dpi, POINT place);

}  // namespace armorchance::win32
