// The yardstick for the window's start: an empty top-level window of the
// same client size, frame and place, with the same probe.

#include <QApplication>
#include <QWidget>

#include "first_paint_probe.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                              Qt::MSWindowsFixedSizeDialogHint);
  window.setWindowTitle(QStringLiteral("Armor Penetration Chance"));
  window.setFixedSize(509, 366);
  window.move(235, 104);
  new armorchance::bench::FirstPaintProbe(&window);  // owned by the window
  window.show();
  return QApplication::exec();
}
