#include "window/window_font.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QResource>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace armorchance {
namespace {

// The font that the window's geometry was drawn for.
constexpr const char* kDesignFamily = "MS Sans Serif";

// The carried font's faces, stored uncompressed so that the font database
// reads them where they lie.
constexpr const char* kBundledFaces[] = {":/fonts/LiberationSans-Regular.ttf",
                                         ":/fonts/LiberationSans-Bold.ttf"};

QFont AtWindowSize(QFont font) {
  font.setPixelSize(kWindowFontPixels);
  font.setWeight(QFont::Normal);
  font.setItalic(false);
  font.setStretch(QFont::Unstretched);
  return font;
}

// The font database answers any family with its nearest match: a family
// is installed when it answers with itself. A family that no installed
// family's name begins with cannot answer with itself, so it is passed over
// without loading a font for it, which costs a search through the system's
// font configuration.
bool IsInstalled(const QFont& font, const QString& family, const QStringList& installed) {
  const bool named = std::any_of(installed.begin(), installed.end(), [&](const QString& name) {
    return name.startsWith(family, Qt::CaseInsensitive);
  });
  return named && QFontInfo(font).family().startsWith(family, Qt::CaseInsensitive);
}

// How far a caption overruns its room at full stretch, as its width over
// the room: it fits up to 1. No room at all is overrun by any width.
double Overrun(double width, double room) {
  if (room > 0) return width / room;
  return width > 0 ? std::numeric_limits<double>::infinity() : 0;
}

// Whether every caption fits its room at this font, tried in this order.
// The first caption that does not fit ends the trial, before the fonts of
// the rest are loaded.
bool AllFit(const QFont& font, const std::vector<CaptionRoom>& rooms,
            const std::vector<std::size_t>& order) {
  QFont bold = font;
  bold.setBold(true);
  const QFontMetricsF plainMetrics(font);
  const QFontMetricsF boldMetrics(bold);
  for (const std::size_t i : order) {
    const CaptionRoom& room = rooms[i];
    const QFontMetricsF& metrics = room.bold ? boldMetrics : plainMetrics;
    if (metrics.horizontalAdvance(room.text) > room.width) return false;
  }
  return true;
}

}  // namespace

void LoadBundledFont() {
  static const bool loaded = [] {
    for (const char* path : kBundledFaces) {
      const QResource face(QString::fromLatin1(path));
      const QByteArray data =
          face.compressionAlgorithm() == QResource::NoCompression
              ? QByteArray::fromRawData(reinterpret_cast<const char*>(face.data()),
                                        static_cast<qsizetype>(face.size()))
              : face.uncompressedData();
      QFontDatabase::addApplicationFontFromData(data);
    }
    return true;
  }();
  (void)loaded;
}

QFont DesignFont() {
  QFont design = AtWindowSize(QFont(QString::fromLatin1(kDesignFamily)));
  design.setStyleHint(QFont::SansSerif);
  if (IsInstalled(design, design.family(), QFontDatabase::families())) return design;
  LoadBundledFont();
  QFont bundled = AtWindowSize(QFont(QString::fromLatin1(kBundledFontFamily)));
  bundled.setStretch(kBundledFontStretch);
  return bundled;
}

QFont FitFont(QFont font, const std::vector<CaptionRoom>& rooms) {
  // Every stretch tried loads a font of its own, and its bold face another,
  // so the captions are measured once at full stretch, the bold ones only
  // when the plain ones all fit there. Below that the search starts where
  // widths in proportion to the stretch would put it and steps to the
  // widest stretch that fits: widths grow with the stretch, so that one
  // fits and the next wider one does not. Each trial takes the captions
  // that overran most first.
  font.setStretch(100);
  std::vector<double> overrun(rooms.size(), 0.0);
  bool fits = true;
  for (const bool bold : {false, true}) {
    if (!fits) break;
    QFont face = font;
    if (bold) face.setBold(true);
    const QFontMetricsF metrics(face);
    for (std::size_t i = 0; i < rooms.size(); ++i) {
      if (rooms[i].bold != bold) continue;
      const double width = metrics.horizontalAdvance(rooms[i].text);
      overrun[i] = Overrun(width, rooms[i].width);
      if (width > rooms[i].width) fits = false;
    }
  }
  if (fits) return font;

  std::vector<std::size_t> order(rooms.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&overrun](std::size_t a, std::size_t b) { return overrun[a] > overrun[b]; });
  const auto fitsAt = [&](int stretch) {
    font.setStretch(stretch);
    return AllFit(font, rooms, order);
  };
  const double guess = std::floor(100 / overrun[order.front()]);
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

QFont WindowFont(const QFont& design, const std::vector<CaptionRoom>& rooms) {
  std::vector<std::size_t> order(rooms.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  if (AllFit(design, rooms, order)) return design;
  return FitFont(design, rooms);
}

int LabelBaseline(const QFontMetrics& metrics, int height) {
  const QRect ink = metrics.tightBoundingRect(QStringLiteral("gjpqy/"));
  const int depth = ink.bottom() + 1;  // pixel rows below the baseline
  return height - depth;
}

}  // namespace armorchance
