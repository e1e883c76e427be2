// Where a window's frame goes on a screen's area: unmoved where it fits,
// moved just enough where it does not.

#include "window/screen_place.h"

#include <QTest>

class ScreenPlaceTest : public QObject {
  Q_OBJECT

 private slots:
  void PlaceOnScreen_data();
  void PlaceOnScreen();
};

void ScreenPlaceTest::PlaceOnScreen_data() {
  QTest::addColumn<QRect>("frame");
  QTest::addColumn<QRect>("screen");
  QTest::addColumn<QPoint>("place");
  // Most rows use a 509 by 366 frame, and each expected point is the frame moved the least
  // distance that puts it inside the screen area.
  const QRect screen(0, 0, 1280, 800);
  QTest::newRow("fits") << QRect(235, 104, 509, 366) << screen << QPoint(235, 104);
  QTest::newRow("touches the far corner")
      << QRect(771, 434, 509, 366) << screen << QPoint(771, 434);
  // The bottom at 500 + 366 passes 800, so the top moves up to 800 - 366 = 434 and x stays.
  QTest::newRow("over the bottom") << QRect(235, 500, 509, 366) << screen << QPoint(235, 434);
  // On 640 by 400, x becomes 640 - 509 = 131 and y becomes 400 - 366 = 34.
  QTest::newRow("over the right and bottom, scale 2")
      << QRect(235, 104, 509, 366) << QRect(0, 0, 640, 400) << QPoint(131, 34);
  QTest::newRow("off the top left") << QRect(-20, -5, 509, 366) << screen << QPoint(0, 0);
  // A frame taller than the screen has its top aligned to the screen top (y 0 rather than 300 -
  // 366).
  QTest::newRow("higher than the screen keeps its top on it")
      << QRect(100, 50, 509, 366) << QRect(0, 0, 800, 300) << QPoint(100, 0);
  QTest::newRow("wider than the screen keeps its left on it")
      << QRect(100, 50, 509, 366) << QRect(0, 0, 400, 600) << QPoint(0, 50);
  // The area need not start at the origin: x 1500 fits within 1280 + 1024, and y moves to 768 -
  // 366 = 402.
  QTest::newRow("second screen to the right")
      << QRect(1500, 700, 509, 366) << QRect(1280, 0, 1024, 768) << QPoint(1500, 402);
  QTest::newRow("screen area below a panel")
      << QRect(235, 10, 509, 366) << QRect(0, 24, 1280, 776) << QPoint(235, 24);
}

void ScreenPlaceTest::PlaceOnScreen() {
  QFETCH(QRect, frame);
  QFETCH(QRect, screen);
  QFETCH(QPoint, place);
  QCOMPARE(armorchance::PlaceOnScreen(frame, screen), place);
}

QTEST_GUILESS_MAIN(ScreenPlaceTest)

#include "screen_place_test.moc"
