/*
 * Converts the layout table's 96-dpi pixels to a window's resolution and finds the window's outer
 * frame for a given client area. DpiOf gives the resolution that Scaled and ScaledSize multiply
 * by. FrameFor uses that resolution to grow the client size by the window's borders and caption,
 * then keeps the result on the nearest monitor's work area.
 */
#include "window_win32/dpi.h"

#include <algorithm>

namespace armorchance::win32 {
namespace {

// Looked up at run time: Windows before 10 has neither call.
template <class Function>
Function User32(const char* name) {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (user32 == nullptr) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}

// MulDiv rounds to the nearest pixel: 8 design pixels at 144 dpi give 12.
int Scale(int pixels, int dpi) { return MulDiv(pixels, dpi, form1::kDesignDpi); }

}  // namespace

int DpiOf(HWND window) {
  using DpiForWindow = UINT(WINAPI*)(HWND);
  if (const auto forWindow = User32<DpiForWindow>("GetDpiForWindow")) {
    // A zero answer falls through to the screen's resolution below.
    if (const UINT dpi = forWindow(window); dpi != 0) return static_cast<int>(dpi);
  }
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  // The design resolution stands in when the device reports none.
  return dpi > 0 ? dpi : form1::kDesignDpi;
}

RECT Scaled(const form1::Place& place, int dpi) {
  const int left = Scale(place.left, dpi);
  const int top = Scale(place.top, dpi);
  // Width and height are scaled on their own rather than as edges, so a control's size does not
  // depend on where it sits.
  return RECT{left, top, left + Scale(place.width, dpi), top + Scale(place.height, dpi)};
}

SIZE ScaledSize(int width, int height, int dpi) {
  return SIZE{Scale(width, dpi), Scale(height, dpi)};
}

RECT FrameFor(HWND window, SIZE client, int dpi, POINT place) {
  RECT frame{0, 0, client.cx, client.cy};
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
  const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
  using AdjustForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
  if (const auto adjust = User32<AdjustForDpi>("AdjustWindowRectExForDpi")) {
    adjust(&frame, style, FALSE, exStyle, static_cast<UINT>(dpi));
  } else {
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  }
  const LONG width = frame.right - frame.left;
  const LONG height = frame.bottom - frame.top;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromPoint(place, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;
  // Right and bottom edges first, so that a frame larger than the screen
  // keeps its caption on it.
  LONG left = std::min<LONG>(place.x, work.right - width);
  LONG top = std::min<LONG>(place.y, work.bottom - height);
  // For example, with a work area from 0 to 1920, a frame 2000 wide placed at x 100 first goes to
  // -80, and then to 0, so its left edge stays on the screen.
  left = std::max<LONG>(left, work.left);
  top = std::max<LONG>(top, work.top);
  return RECT{left, top, left + width, top + height};
}

}  // namespace armorchance::win32
