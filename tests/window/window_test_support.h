#pragma once
// What the window's tests do as a user would: click an item, a box, a
// button, through the mouse at the place a user aims at.

#include <QAbstractButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include "window/radio_group.h"

namespace armorchance::testing {

// A click on the indicator, which every radio button and check box takes
// wherever its text ends.
inline void ClickIndicator(QAbstractButton* button, QStyle::SubElement indicator) {
  QStyleOptionButton option;
  option.initFrom(button);
  const QRect rect = button->style()->subElementRect(indicator, &option, button);
  QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, rect.center());
}

inline void ClickItem(TRadioGroup* group, int index) {
  ClickIndicator(group->Button(index), QStyle::SE_RadioButtonIndicator);
}

}  // namespace armorchance::testing
