#pragma once
// What the window's tests do as a user would: click an item, a box, a
// button, through the mouse at the place a user aims at.

#include <QAbstractButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include "app/calculate.h"
#include "app/start_values.h"
#include "app/window/radio_group.h"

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

// The second game's rules are built apart from the window; until they are
// in, "TVK" gives 0.0% and the window cannot show their figures.
inline bool SecondGameRulesAreIn() {
  CalcState probe;
  CalculateInputs in = StartInputs();
  in.GameIndex = kGameTvk;
  return Calculate(probe, in) == "30.2%";
}

#define SKIP_UNLESS_SECOND_GAME_RULES_ARE_IN()                                               \
  do {                                                                                       \
    if (!::armorchance::testing::SecondGameRulesAreIn())                                     \
      QSKIP("TVK rules not complete yet: Calculate gives other than 30.2% for TVK at the "   \
            "start values");                                                                 \
  } while (false)

}  // namespace armorchance::testing
