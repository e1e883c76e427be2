// The window on a screen too small for it at its place: at
// QT_SCALE_FACTOR=2 on 1280 x 800 it lies wholly on the screen, as the X
// server sees it, with or without a window manager; where it fits it keeps
// its place.

#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <memory>

#include "window/application.h"
#include "window/form1.h"
#include "window/screen_place.h"

using armorchance::CalcState;
using armorchance::TForm1;

class TForm1ScreenTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void WhollyOnTheScreen();

 private:
  // What xwininfo says of the window with its frame, in device pixels.
  static QString FrameGeometry();
};

QString TForm1ScreenTest::FrameGeometry() {
  QProcess xwininfo;
  xwininfo.start(QStringLiteral("xwininfo"),
                 {"-frame", "-name", QStringLiteral("Armor Penetration Chance")});
  if (!QTest::qWaitFor([&xwininfo] { return xwininfo.state() == QProcess::NotRunning; }, 10000)) {
    xwininfo.kill();
    xwininfo.waitForFinished();
    return QStringLiteral("(xwininfo did not finish)");
  }
  return QString::fromLocal8Bit(xwininfo.readAllStandardOutput());
}

void TForm1ScreenTest::initTestCase() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) {
    QSKIP("needs an X server: run under xvfb-run with QT_QPA_PLATFORM=xcb");
  }
}

void TForm1ScreenTest::WhollyOnTheScreen() {
  CalcState state;
  TForm1 form(state);
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  QScreen* screen = form.screen();
  // Where it goes with its frame at the design place, worked out from the
  // frame and the screen as they are at each look: a window manager reports
  // its frame, and may take room from the screen, only some time after the
  // window is first shown.
  QRect frame;
  QPoint expected;
  QRect area;
  const auto placed = [&] {
    area = screen->availableGeometry();
    frame = form.frameGeometry();
    // Under load Qt may keep frame margins it read while the window manager
    // was still framing the window; the window itself is then what is known.
    if (!frame.contains(form.geometry())) frame = form.geometry();
    expected = armorchance::PlaceOnScreen(QRect(QPoint(235, 104), frame.size()), area);
    return frame.topLeft() == expected && area.contains(frame);
  };
  QVERIFY2(QTest::qWaitFor(placed, 20000),
           qPrintable(QStringLiteral("frame %1,%2 %3x%4, expected at %5,%6 on %7x%8")
                          .arg(frame.x())
                          .arg(frame.y())
                          .arg(frame.width())
                          .arg(frame.height())
                          .arg(expected.x())
                          .arg(expected.y())
                          .arg(area.width())
                          .arg(area.height())));

  // And as the X server has it, in device pixels: the window and its frame
  // inside the screen, "Chance" and "Calculate" included.
  const qreal scale = screen->devicePixelRatio();
  const QRect device(QPoint(0, 0), screen->geometry().size() * scale);
  QString info;
  const auto frameOnScreen = [&] {
    info = FrameGeometry();
    const auto number = [&info](const char* field) {
      const QRegularExpression pattern(QString::fromLatin1(field) +
                                       QStringLiteral(":\\s+(-?\\d+)"));
      return pattern.match(info).captured(1).toInt();
    };
    const QRect frame(number("Absolute upper-left X"), number("Absolute upper-left Y"),
                      number("Width"), number("Height"));
    return frame.width() >= 509 * scale && frame.height() >= 366 * scale && device.contains(frame);
  };
  QVERIFY2(QTest::qWaitFor(frameOnScreen, 20000), qPrintable(info));
}

int main(int argc, char** argv) {
  armorchance::TApplication application(argc, argv);
  application.Initialize();
  TForm1ScreenTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "form1_screen_test.moc"
