#include "window/application.h"

#include "window/window_icon.h"
#include "window/window_style.h"

namespace armorchance {

TApplication::TApplication(int& argc, char** argv) : application_(argc, argv) {
  displayGuard_.Release();
}

void TApplication::Initialize() {
  QApplication::setApplicationName(QStringLiteral("armorchance"));
  // The desktop entry is named after the AppStream id, which a Wayland
  // compositor matches the window's app id against.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.armorchance.armorchance"));
  QApplication::setStyle(new TWindowStyle);
  QApplication::setWindowIcon(WindowIcon());
}

int TApplication::Run() {
  if (mainForm_ == nullptr) return 0;
  mainForm_->show();
  return QApplication::exec();
}

}  // namespace armorchance
