// Draws the window as it opens into a PNG, at the screen's scale (set
// QT_SCALE_FACTOR=2 for a high-density picture), for the README and for
// looking at the layout without a display.

#include <QFontInfo>
#include <QPixmap>
#include <cstdio>

#include "app/window/application.h"
#include "app/window/form1.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: window_snapshot OUT.png\n");
    return 2;
  }
  armorchance::CalcState state;
  armorchance::TApplication application(argc, argv);
  application.Initialize();
  auto* form = application.CreateForm<armorchance::TForm1>(state);
  form->show();
  QApplication::processEvents();
  if (!form->grab().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "window_snapshot: cannot write %s\n", argv[1]);
    return 1;
  }
  const QFont font = form->font();
  std::printf("%s: %s at %d px, %d%% wide\n", argv[1], qPrintable(QFontInfo(font).family()),
              font.pixelSize(), font.stretch());
  return 0;
}
