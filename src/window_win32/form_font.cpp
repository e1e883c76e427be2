/*
 * Makes the window's font at a given resolution and measures single-line text in a font on the
 * screen's device context.
 */
#include "window_win32/form_font.h"

#include <string>

#include "form1_layout/form1_layout.h"
#include "window_win32/wide_text.h"

namespace armorchance::win32 {

HFONT MakeFormFont(int dpi, bool bold) {
  // A negative height asks for character height in pixels, scaled by MulDiv with rounding: a dpi
  // twice the design one doubles the pixel height.
  return CreateFontW(-MulDiv(form1::kFontPixels, dpi, form1::kDesignDpi), 0, 0, 0,
                     bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, Wide(form1::kFontFamily).c_str());
}

SIZE TextSize(HFONT font, std::string_view text) {
  const std::wstring wide = Wide(text);
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  // Puts the context's own font back before the context is released.
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  // An empty text still takes a line.
  size.cy = metrics.tmHeight;
  return size;
}

}  // namespace armorchance::win32
