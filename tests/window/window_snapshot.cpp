// Draws the window into a PNG, at the screen's scale (set QT_SCALE_FACTOR=2
// for a high-density picture), for the README and for looking at the
// layout without a display. With --calculate, after one press of
// "Calculate".

#include <QFontInfo>
#include <QPixmap>
#include <cstdio>
#include <cstring>

#include "window/application.h"
#include "window/form1.h"

int main(int argc, char** argv) {
  const bool calculate = argc == 3 && std::strcmp(argv[1], "--calculate") == 0;
  if (argc != 2 && !calculate) {
    std::fprintf(stderr, "usage: window_snapshot [--calculate] OUT.png\n");
    return 2;
  }
  const char* out = argv[argc - 1];
  armorchance::CalcState state;
  armorchance::TApplication application(argc, argv);
  application.Initialize();
  auto* form = application.CreateForm<armorchance::TForm1>(state);
  form->show();
  QApplication::processEvents();
  if (calculate) form->Button1->click();
  if (!form->grab().save(QString::fromLocal8Bit(out), "PNG")) {
    std::fprintf(stderr, "window_snapshot: cannot write %s\n", out);
    return 1;
  }
  const QFont font = form->font();
  std::printf("%s: %s at %d px, %d%% wide\n", out, qPrintable(QFontInfo(font).family()),
              font.pixelSize(), font.stretch());
  return 0;
}
