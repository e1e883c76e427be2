#pragma once
#include <QProxyStyle>

namespace armorchance {

// Fusion with the indicator metrics of the classic Windows controls that the
// window's geometry was drawn for: a 13-pixel check box and radio button
// indicator, 4 pixels from its text. Fusion's own 14 + 6 would not leave room
// for the first kind item in a kind group's 52-pixel column.
class TWindowStyle : public QProxyStyle {
 public:
  TWindowStyle();
  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
};

}  // namespace armorchance
