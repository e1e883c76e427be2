// TRadioGroup on its own: columns, the selected position, and the keyboard.

#include "window/radio_group.h"

#include <QTest>
#include <cstdlib>

#include "rules/choices.h"
#include "window/application.h"
#include "window/choice_items.h"

using armorchance::ChoiceItems;
using armorchance::TRadioGroup;

class TRadioGroupTest : public QObject {
  Q_OBJECT

 private slots:
  void ItemsFillEqualColumns_data();
  void ItemsFillEqualColumns();
  void ItemIndexIsTheSelectedPosition();
  void OneTabStopOnTheSelectedItem();
  void ArrowKeysMoveTheSelection();
};

void TRadioGroupTest::ItemsFillEqualColumns_data() {
  QTest::addColumn<int>("count");
  QTest::addColumn<int>("columns");
  QTest::addColumn<QSize>("size");
  // 3 items in 4 columns make one row with columns (217 - 10) / 4 = 51.75 wide, so item 2 starts
  // near 8 + 2 * 51.75 = 111.5 and the fourth column is left empty.
  QTest::newRow("3 items in 4 columns") << 3 << 4 << QSize(217, 33);
  QTest::newRow("7 items in 7 columns") << 7 << 7 << QSize(393, 33);
  QTest::newRow("2 items in 1 column") << 2 << 1 << QSize(97, 81);
  // 5 items in 2 columns make three rows with columns 95 wide, so items 0 to 2 fill the first
  // column and items 3 and 4 start near x 103.
  QTest::newRow("5 items in 2 columns") << 5 << 2 << QSize(200, 90);
}

void TRadioGroupTest::ItemsFillEqualColumns() {
  QFETCH(int, count);
  QFETCH(int, columns);
  QFETCH(QSize, size);
  QStringList items;
  for (int i = 0; i < count; ++i) items << QStringLiteral("item %1").arg(i);
  TRadioGroup group(QString(), items, columns);
  group.resize(size);
  group.ArrangeButtons();

  // Rows round up, so the last column may hold fewer items than the others.
  const int rows = (count + columns - 1) / columns;
  const double columnWidth = (size.width() - 10) / static_cast<double>(columns);
  for (int i = 0; i < count; ++i) {
    const QRect item = group.Button(i)->geometry();
    // Columns are filled top to bottom, each of them an equal share.
    const int column = i / rows;
    const int row = i % rows;
    // The one-pixel tolerance allows for the fractional column width.
    QVERIFY2(std::abs(item.x() - (8 + column * columnWidth)) <= 1, qPrintable(items[i]));
    QVERIFY2(std::abs(item.width() - columnWidth) <= 1, qPrintable(items[i]));
    // Items in a column stack with no gap: each top is one past the bottom of the item above,
    // since QRect::bottom is inclusive.
    if (row > 0) QCOMPARE(item.top(), group.Button(i - 1)->geometry().bottom() + 1);
    QVERIFY(QRect(QPoint(0, 0), size).contains(item));
  }
  // An empty column keeps its share.
  if (count == 3 && columns == 4) {
    // Item 2 ends before the last 51.75-pixel share, so three items were not stretched across the
    // whole width.
    QVERIFY(group.Button(2)->geometry().right() < size.width() - columnWidth);
  }
}

void TRadioGroupTest::ItemIndexIsTheSelectedPosition() {
  TRadioGroup group(QStringLiteral("Game"), ChoiceItems(armorchance::kGameNames), 1);
  QCOMPARE(group.ItemIndex(), -1);
  group.SetItemIndex(1);
  QCOMPARE(group.ItemIndex(), 1);
  QVERIFY(group.Button(1)->isChecked());
  group.SetItemIndex(0);
  QCOMPARE(group.ItemIndex(), 0);
  QVERIFY(!group.Button(1)->isChecked());
  // Both -1 and 2, one past the last of the two items, clear the selection instead of keeping item
  // 0.
  for (int none : {-1, 2}) {
    group.SetItemIndex(0);
    group.SetItemIndex(none);
    QCOMPARE(group.ItemIndex(), -1);
    // The items stay exclusive afterwards.
    group.Button(0)->setChecked(true);
    group.Button(1)->setChecked(true);
    QCOMPARE(group.ItemIndex(), 1);
    QVERIFY(!group.Button(0)->isChecked());
  }
  QCOMPARE(group.Caption(), QStringLiteral("Game"));
  // Asking for an item past the end gives null.
  QCOMPARE(group.Button(2), nullptr);
}

// Only one item takes Tab focus at a time, so Tab enters the group once and lands on the
// selection.
void TRadioGroupTest::OneTabStopOnTheSelectedItem() {
  TRadioGroup group(QString(), ChoiceItems(armorchance::kHitRowKindNames), 4);
  const auto tabStops = [&group] {
    QList<int> stops;
    for (int i = 0; i < group.ButtonCount(); ++i) {
      if (group.Button(i)->focusPolicy() & Qt::TabFocus) stops << i;
    }
    return stops;
  };
  QCOMPARE(tabStops(), QList<int>{0});  // nothing selected: the first item
  group.SetItemIndex(2);
  QCOMPARE(tabStops(), QList<int>{2});
  // A mouse click moves the tab stop just as SetItemIndex does.
  group.Button(1)->click();
  QCOMPARE(tabStops(), QList<int>{1});
  // Every item still takes focus from a click, whether or not it is the tab stop.
  for (int i = 0; i < group.ButtonCount(); ++i) {
    QVERIFY(group.Button(i)->focusPolicy() & Qt::ClickFocus);
  }
}

void TRadioGroupTest::ArrowKeysMoveTheSelection() {
  QWidget window;
  auto* group = new TRadioGroup(QString(), ChoiceItems(armorchance::kHitRowKindNames), 4, &window);
  group->setGeometry(0, 0, 217, 33);
  group->ArrangeButtons();
  group->SetItemIndex(0);
  window.show();
  // The window must be active before focus is set, so that setFocus and the focus check below take
  // effect.
  QVERIFY(QTest::qWaitForWindowActive(&window));
  group->Button(0)->setFocus();
  // The Right arrow both selects the next item and moves focus to it.
  QTest::keyClick(group->Button(0), Qt::Key_Right);
  QCOMPARE(group->ItemIndex(), 1);
  QCOMPARE(QApplication::focusWidget(), group->Button(1));
  QTest::keyClick(group->Button(1), Qt::Key_Right);
  // Right and then Left bring the selection back to item 1.
  QTest::keyClick(group->Button(2), Qt::Key_Left);
  QCOMPARE(group->ItemIndex(), 1);
}

int main(int argc, char** argv) {
  armorchance::TApplication application(argc, argv);
  application.Initialize();
  TRadioGroupTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "radio_group_test.moc"
