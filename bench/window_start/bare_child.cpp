// The yardsticks for the window's start: an empty top-level window of the
// same client size, frame and place, with the same probe; built a second
// time with one caption in it, in the application's font, for what any
// window that draws text pays at its start.

#include <QApplication>
#include <QLabel>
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
#ifdef ARMORCHANCE_WITH_CAPTION
  auto* caption = new QLabel(QStringLiteral("Penetration"), &window);
  caption->move(32, 8);
#endif
  new armorchance::bench::FirstPaintProbe(&window);  // owned by the window
  window.show();
  return QApplication::exec();
}
