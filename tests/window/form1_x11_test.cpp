// The window as the X server sees it: its title, its client area, and a
// real mouse click, sent through the server by xdotool, on "Calculate".

#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <memory>

#include "window/application.h"
#include "window/form1.h"

using armorchance::CalcState;
using armorchance::TForm1;

class TForm1X11Test : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void TitleAndClientArea();
  void ClickOnCalculate();

 private:
  // Runs xdotool while the window goes on answering the server.
  QString Xdotool(const QStringList& arguments);

  CalcState state_;
  std::unique_ptr<TForm1> form_;
  QString windowId_;
};

QString TForm1X11Test::Xdotool(const QStringList& arguments) {
  QProcess xdotool;
  xdotool.start(QStringLiteral("xdotool"), arguments);
  if (!xdotool.waitForStarted()) return QStringLiteral("(xdotool did not start)");
  if (!QTest::qWaitFor([&xdotool] { return xdotool.state() == QProcess::NotRunning; }, 10000)) {
    xdotool.kill();
    xdotool.waitForFinished();
    return QStringLiteral("(xdotool did not finish)");
  }
  return QString::fromLocal8Bit(xdotool.readAllStandardOutput()).trimmed();
}

void TForm1X11Test::initTestCase() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) {
    QSKIP("needs an X server: run under xvfb-run with QT_QPA_PLATFORM=xcb");
  }
  form_ = std::make_unique<TForm1>(state_);
  form_->show();
  QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  windowId_ = Xdotool({"search", "--onlyvisible", "--name", "^Armor Penetration Chance$"});
  QVERIFY2(!windowId_.isEmpty() && !windowId_.contains('\n'), qPrintable(windowId_));
}

void TForm1X11Test::TitleAndClientArea() {
  QCOMPARE(Xdotool({"getwindowname", windowId_}), QStringLiteral("Armor Penetration Chance"));
  const QString geometry = Xdotool({"getwindowgeometry", windowId_});
  const QRegularExpressionMatch size =
      QRegularExpression(QStringLiteral("Geometry: (\\d+)x(\\d+)")).match(geometry);
  QVERIFY2(size.hasMatch(), qPrintable(geometry));
  QCOMPARE(size.captured(1).toInt(), 509);
  QCOMPARE(size.captured(2).toInt(), 366);
  // With no window manager there is no frame: the client area is where the
  // frame would go.
  QVERIFY2(geometry.contains(QStringLiteral("Position: 235,104")), qPrintable(geometry));
}

void TForm1X11Test::ClickOnCalculate() {
  QCOMPARE(form_->Edit9->text(), QStringLiteral("0"));
  const QPoint target = form_->Button1->geometry().center();
  Xdotool({"mousemove", "--window", windowId_, QString::number(target.x()),
           QString::number(target.y()), "click", "1"});
  QTRY_COMPARE(form_->Edit9->text(), QStringLiteral("27.1%"));
}

int main(int argc, char** argv) {
  armorchance::TApplication application(argc, argv);
  application.Initialize();
  TForm1X11Test test;
  return QTest::qExec(&test, argc, argv);
}

#include "form1_x11_test.moc"
