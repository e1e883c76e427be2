#pragma once
// The window's font: "MS Sans Serif" at 11 pixels (8 points at 96 dpi) where
// it is installed, else the Liberation Sans that the program carries, at the
// same pixel size, narrowed just enough that every caption fits the box it
// was drawn for.

#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <vector>

class QWidget;

namespace armorchance {

inline constexpr int kWindowFontPixels = 11;

// The family carried in the program's resources (regular and bold), and the
// stretch at which every caption of the window fits it at 11 pixels.
inline constexpr const char* kBundledFontFamily = "Liberation Sans";
inline constexpr int kBundledFontStretch = 94;

// One caption and the width that its control leaves for it.
struct CaptionRoom {
  QString text;
  double width = 0;
  bool bold = false;
  const QWidget* control = nullptr;
};

// Adds the carried font's faces to the application's fonts; once is enough,
// later calls do nothing.
void LoadBundledFont();

// "MS Sans Serif" at 11 pixels and full width where it is installed; else
// the carried font at 11 pixels and the stretch that fits the window.
QFont DesignFont();

// The font at the widest stretch, 100 down to 50 percent, at which every
// caption fits its room; at 50 percent when none does.
QFont FitFont(QFont font, const std::vector<CaptionRoom>& rooms);

// The design font as it is when every caption fits at its stretch; else
// FitFont's answer for it.
QFont WindowFont(const QFont& design, const std::vector<CaptionRoom>& rooms);

// The lowest baseline at which the descenders of a line of text still end
// inside a box of this height, as the design font's baseline sits 2 pixels
// above the bottom of its 13-pixel line. The line spacing of a fallback
// font may exceed those 13 pixels; its glyphs do not.
int LabelBaseline(const QFontMetrics& metrics, int height);

}  // namespace armorchance
