// The window on a screen too small for it at its place: at
// QT_SCALE_FACTOR=2 on 1280 x 800 it lies wholly on the screen, as the X
// server sees it, with or without a window manager; where it fits it keeps
// its place.

#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <memory>

#include "app/window/application.h"
#include "app/window/form1.h"
#include "app/window/screen_place.h"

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
  const QRect area = screen->availableGeometry();
  // Where it would have gone with its frame at the design place.
  const QRect designFrame(QPoint(235, 104), form.frameGeometry().size());
  const QPoint expected = armorchance::PlaceOnScreen(designFrame, area);
  QTRY_COMPARE(form.frameGeometry().topLeft(), expected);
  QVERIFY2(area.contains(form.frameGeometry()),
           qPrintable(QStringLiteral("frame %1,%2 %3x%4 on %5x%6")
                          .arg(form.frameGeometry().x())
                          .arg(form.frameGeometry().y())
                          .arg(form.frameGeometry().width())
                          .arg(form.frameGeometry().height())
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
  QVERIFY2(QTest::qWaitFor(frameOnScreen, 5000), qPrintable(info));
}

int main(int argc, char** argv) {
  armorchance::TApplication application(argc, argv);
  application.Initialize();
  TForm1ScreenTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "form1_screen_test.moc"
