/*
 * Paints the caption itself from the left edge, on the baseline that LabelBaseline picks for the
 * label's height.
 */
#include "window/label.h"

#include <QPainter>

#include "window/window_font.h"

namespace armorchance {

TLabel::TLabel(const QString& caption, QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setText(caption);
}

void TLabel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setPen(palette().color(foregroundRole()));
  painter.drawText(0, LabelBaseline(fontMetrics(), height()), text());
}

}  // namespace armorchance
