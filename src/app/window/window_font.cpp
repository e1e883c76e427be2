#include "app/window/window_font.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>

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
// Every answer is the name of one of its families, perhaps with the foundry
// added, so a family that no installed family's name begins with cannot
// answer with itself; it is passed over without loading a font for it,
// which costs a search through the system's font configuration.
bool IsInstalled(const QFont& font, const QString& family, const QStringList& installed) {
  const bool named = std::any_of(installed.begin(), installed.end(), [&](const QString& name) {
    return name.startsWith(family, Qt::CaseInsensitive);
  });
  return named && QFontInfo(font).family().startsWith(family, Qt::CaseInsensitive);
}

bool AllFit(const QFont& font, const std::vector<CaptionRoom>& rooms) {
  QFont bold = font;
  bold.setBold(true);
  // The plain captions first: the bold font is loaded only when they all
  // fit.
  for (const bool isBold : {false, true}) {
    const QFontMetricsF metrics(isBold ? bold : font);
    for (const CaptionRoom& room : rooms) {
      if (room.Bold == isBold && metrics.horizontalAdvance(room.Text) > room.Width) return false;
    }
  }
  return true;
}

// The stretch, in percent, at which the widest caption for its room would
// just fit if every width shrank in proportion to the stretch.
double ProportionalStretch(const QFont& font, const std::vector<CaptionRoom>& rooms) {
  QFont bold = font;
  bold.setBold(true);
  const QFontMetricsF plainMetrics(font);
  const QFontMetricsF boldMetrics(bold);
  double scale = std::numeric_limits<double>::infinity();
  for (const CaptionRoom& room : rooms) {
    const QFontMetricsF& metrics = room.Bold ? boldMetrics : plainMetrics;
    const double width = metrics.horizontalAdvance(room.Text);
    if (width > 0) scale = std::min(scale, room.Width / width);
  }
  return font.stretch() * scale;
}

}  // namespace

QFont DesignFont() {
  const QStringList installed = QFontDatabase::families();
  for (const char* family : kFontFamilies) {
    QFont font = AtWindowSize(QFont(QString::fromLatin1(family)));
    font.setStyleHint(QFont::SansSerif);
    if (IsInstalled(font, font.family(), installed)) return font;
  }
  QFont font(QStringLiteral("Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  return AtWindowSize(font);
}

QFont FitFont(QFont font, const std::vector<CaptionRoom>& rooms) {
  // Every stretch tried loads a font of its own, so the search starts where
  // widths in proportion to the stretch would put it and steps from there
  // to the widest stretch that fits: widths grow with the stretch, so that
  // one fits and the next wider one does not.
  const auto fitsAt = [&font, &rooms](int stretch) {
    font.setStretch(stretch);
    return AllFit(font, rooms);
  };
  if (fitsAt(100)) return font;
  const double guess = std::floor(ProportionalStretch(font, rooms));
  int stretch = static_cast<int>(std::clamp(guess, 51.0, 99.0));
  if (fitsAt(stretch)) {
    while (stretch < 99 && fitsAt(stretch + 1)) ++stretch;
  } else {
    do {
      --stretch;
    } while (stretch > 50 && !fitsAt(stretch));
  }
  font.setStretch(stretch);
  return font;
}

int LabelBaseline(const QFontMetrics& metrics, int height) {
  const QRect ink = metrics.tightBoundingRect(QStringLiteral("gjpqy/"));
  const int depth = ink.bottom() + 1;  // pixel rows below the baseline
  return height - depth;
}

}  // namespace armorchance
