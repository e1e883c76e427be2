/*
 * Builds a framed radio-button group: one button per item in an exclusive QButtonGroup whose ids
 * are the positions, placed column by column by ArrangeButtons, which runs again on each resize
 * and font change. Painting draws the sunken frame from half a line down and puts the caption on a
 * patch of window colour. MoveTabStop runs again on each toggle, so that only the selected button
 * takes the tab focus.
 */
#include "window/radio_group.h"

#include <qdrawutil.h>

#include <QEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "window/window_font.h"

namespace armorchance {
namespace {

// The items start 8 pixels in from the left edge and end 2 before the right
// one, as on the classic control.
constexpr int kItemsLeft = 8;
constexpr int kItemsRight = 2;
constexpr int kCaptionPad = 2;

}  // namespace

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, int columns,
                         QWidget* parent)
    : QGroupBox(parent),
      caption_(caption),
      items_(items),
      columns_(std::max(1, columns)),
      buttonGroup_(new QButtonGroup(this)) {
  // Opaque, so that of two overlapping neighbours the upper one's frame is
  // the line between them.
  setAutoFillBackground(true);
  if (!caption_.isEmpty()) setAccessibleName(caption_);
  buttonGroup_->setExclusive(true);
  for (const QString& item : items_) {
    auto* button = new QRadioButton(item, this);
    // The id is the button's place in buttons_, so checkedId gives ItemIndex directly, with -1
    // when nothing is checked.
    buttonGroup_->addButton(button, static_cast<int>(buttons_.size()));
    buttons_.push_back(button);
  }
  // Each toggle moves the tab stop to the button now selected; the call below sets the stop before
  // any toggle has happened.
  connect(buttonGroup_, &QButtonGroup::idToggled, this, &TRadioGroup::MoveTabStop);
  MoveTabStop();
  ArrangeButtons();
}

void TRadioGroup::SetItemIndex(int index) {
  if (index >= 0 && index < ButtonCount()) {
    buttons_[static_cast<std::size_t>(index)]->setChecked(true);
    return;
  }
  // The checked button of an exclusive group refuses to be unchecked.
  QAbstractButton* checked = buttonGroup_->checkedButton();
  if (checked == nullptr) return;
  // Exclusivity is lifted only for the uncheck and then restored, which leaves no button checked.
  buttonGroup_->setExclusive(false);
  checked->setChecked(false);
  buttonGroup_->setExclusive(true);
}

QRadioButton* TRadioGroup::Button(int index) const {
  if (index < 0 || index >= ButtonCount()) return nullptr;
  return buttons_[static_cast<std::size_t>(index)];
}

int TRadioGroup::FrameTop() const { return fontMetrics().height() / 2; }

void TRadioGroup::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QRect frame(0, FrameTop(), width(), height() - FrameTop());
  qDrawShadeRect(&painter, frame, palette(), /*sunken=*/true, /*lineWidth=*/1);
  if (caption_.isEmpty()) return;
  const QFontMetrics metrics = fontMetrics();
  const int textWidth = metrics.horizontalAdvance(caption_);
  const int lineHeight = metrics.height();
  painter.fillRect(kGroupCaptionLeft - kCaptionPad, 0, textWidth + 2 * kCaptionPad, lineHeight,
                   palette().window());
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(kGroupCaptionLeft, LabelBaseline(metrics, lineHeight), caption_);
}

void TRadioGroup::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  ArrangeButtons();
}

void TRadioGroup::changeEvent(QEvent* event) {
  QGroupBox::changeEvent(event);
  if (event->type() == QEvent::FontChange) ArrangeButtons();
}

void TRadioGroup::ArrangeButtons() {
  if (buttons_.empty()) return;
  const int count = ButtonCount();
  // Rows round up and a column fills before the next begins: 5 items in 2 columns give 3 rows,
  // with items 0 to 2 in column 0 and items 3 and 4 in column 1.
  const int rows = (count + columns_ - 1) / columns_;
  // Without a caption the items sit inside the frame; with one, below it.
  int top = caption_.isEmpty() ? FrameTop() + 1 : fontMetrics().height() + 1;
  const int bottom = height() - 2;
  const int itemHeight = std::max(1, (bottom - top) / rows);
  // The height that equal rows leave over is split above and below: 40 pixels over 3 rows gives
  // rows of 13 and moves top down by 0.
  top += (bottom - top - itemHeight * rows) / 2;
  // Columns share the inner width as a fraction, and each edge is rounded on its own, so a
  // column's right edge is the next column's left and no gap builds up.
  const double columnWidth = static_cast<double>(width() - kItemsLeft - kItemsRight) / columns_;
  const auto columnLeft = [&](int column) {
    return kItemsLeft + static_cast<int>(std::lround(column * columnWidth));
  };
  for (int i = 0; i < count; ++i) {
    const int column = i / rows;
    const int row = i % rows;
    const int left = columnLeft(column);
    buttons_[static_cast<std::size_t>(i)]->setGeometry(left, top + row * itemHeight,
                                                       columnLeft(column + 1) - left, itemHeight);
  }
}

void TRadioGroup::MoveTabStop() {
  // With nothing selected, the first item holds the tab stop.
  const int selected = std::max(0, ItemIndex());
  for (int i = 0; i < ButtonCount(); ++i) {
    buttons_[static_cast<std::size_t>(i)]->setFocusPolicy(i == selected ? Qt::StrongFocus
                                                                        : Qt::ClickFocus);
  }
}

}  // namespace armorchance
