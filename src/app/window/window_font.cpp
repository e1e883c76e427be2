#include "app/window/window_font.h"

#include <QFontInfo>
#include <QFontMetricsF>

namespace armorchance {
namespace {

// In order of likeness: the design font, its TrueType successor, then the
// Helvetica family with its free clones.
constexpr const char* kFontFamilies[] = {
    "MS Sans Serif", "Microsoft Sans Serif", "Arial",    "Liberation Sans",
    "Nimbus Sans",   "Helvetica",            "FreeSans", "TeX Gyre Heros",
};

QFont AtWindowSize(QFont font) {
  font.setPixelSize(kWindowFontPixels);
  font.setWeight(QFont::Normal);
  font.setItalic(false);
  return font;
}

// The font database answers any family with its nearest match: a family
// is installed when it answers with itself ("Nimbus Sans [urw]" included).
bool IsInstalled(const QFont& font, const QString& family) {
  return QFontInfo(font).family().startsWith(family, Qt::CaseInsensitive);
}

bool AllFit(const QFont& font, const std::vector<CaptionRoom>& rooms) {
  QFont bold = font;
  bold.setBold(true);
  const QFontMetricsF plainMetrics(font);
  const QFontMetricsF boldMetrics(bold);
  for (const CaptionRoom& room : rooms) {
    const QFontMetricsF& metrics = room.Bold ? boldMetrics : plainMetrics;
    if (metrics.horizontalAdvance(room.Text) > room.Width) return false;
  }
  return true;
}

}  // namespace

QFont DesignFont() {
  for (const char* family : kFontFamilies) {
    QFont font = AtWindowSize(QFont(QString::fromLatin1(family)));
    font.setStyleHint(QFont::SansSerif);
    if (IsInstalled(font, font.family())) return font;
  }
  QFont font(QStringLiteral("Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  return AtWindowSize(font);
}

QFont FitFont(QFont font, const std::vector<CaptionRoom>& rooms) {
  for (int stretch = 100; stretch > 50; --stretch) {
    font.setStretch(stretch);
    if (AllFit(font, rooms)) return font;
  }
  font.setStretch(50);
  return font;
}

int LabelBaseline(const QFontMetrics& metrics, int height) {
  const QRect ink = metrics.tightBoundingRect(QStringLiteral("gjpqy/"));
  const int depth = ink.bottom() + 1;  // pixel rows below the baseline
  return height - depth;
}

}  // namespace armorchance
