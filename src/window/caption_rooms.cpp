/*
 * Lists every captioned control among the window's descendants with its caption, the width left
 * for that caption, whether its font is bold, and the control itself. Labels offer their whole
 * width, captioned radio groups their width less the caption inset on both sides, and buttons the
 * contents rectangle their style reports.
 */
#include "window/caption_rooms.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "window/label.h"
#include "window/radio_group.h"

namespace armorchance {
namespace {

bool IsBold(const QWidget& control) { return control.font().bold(); }

// The part of a button that its style leaves for the text.
double ButtonTextRoom(const QAbstractButton& button, QStyle::SubElement contents) {
  // The option mirrors the button's state, font and text, so the style measures it as it would
  // draw it.
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  // A default push button is flagged so the style accounts for the frame it draws around one.
  if (auto* push = qobject_cast<const QPushButton*>(&button); push && push->isDefault()) {
    option.features |= QStyleOptionButton::DefaultButton;
  }
  return button.style()->subElementRect(contents, &option, &button).width();
}

}  // namespace

std::vector<CaptionRoom> CaptionRooms(const QWidget& window) {
  std::vector<CaptionRoom> rooms;
  for (const QWidget* control : window.findChildren<QWidget*>()) {
    if (auto* label = qobject_cast<const TLabel*>(control)) {
      rooms.push_back(
          {label->Caption(), static_cast<double>(label->width()), IsBold(*label), label});
    } else if (auto* group = qobject_cast<const TRadioGroup*>(control)) {
      // A group with no caption has no text to fit, so it gets no entry.
      if (group->Caption().isEmpty()) continue;
      // For example, a group 200 wide with an inset of 8 leaves 184.
      const double room = group->width() - 2 * kGroupCaptionLeft;
      rooms.push_back({group->Caption(), room, IsBold(*group), group});
    } else if (auto* radio = qobject_cast<const QRadioButton*>(control)) {
      rooms.push_back({radio->text(), ButtonTextRoom(*radio, QStyle::SE_RadioButtonContents),
                       IsBold(*radio), radio});
    } else if (auto* check = qobject_cast<const QCheckBox*>(control)) {
      rooms.push_back({check->text(), ButtonTextRoom(*check, QStyle::SE_CheckBoxContents),
                       IsBold(*check), check});
    } else if (auto* push = qobject_cast<const QPushButton*>(control)) {
      rooms.push_back({push->text(), ButtonTextRoom(*push, QStyle::SE_PushButtonContents),
                       IsBold(*push), push});
    }
  }
  return rooms;
}

}  // namespace armorchance
