#include "window/display_guard.h"

#include <QList>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace armorchance {
namespace {

struct HeldMessage {
  QtMsgType type;
  QString category;
  QString text;
};

// A message handler takes no context of its own, so what it holds back lives
// here; only the application object's start-up writes to it, on the main
// thread, before Qt has started a thread of its own.
QList<HeldMessage>& Held() {
  static QList<HeldMessage> held;
  return held;
}

void HoldBack(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "%s\n", TDisplayGuard::kNoDisplay);
    std::fflush(stderr);
    std::_Exit(1);
  }
  Held().push_back({type, QString::fromUtf8(context.category), text});
}

}  // namespace

TDisplayGuard::TDisplayGuard() : previous_(qInstallMessageHandler(HoldBack)) {}

void TDisplayGuard::Release() {
  if (released_) return;
  released_ = true;
  qInstallMessageHandler(previous_);
  const QList<HeldMessage> held = std::exchange(Held(), {});
  for (const HeldMessage& message : held) {
    const QByteArray category = message.category.toUtf8();
    const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
    qt_message_output(message.type, context, message.text);
  }
}

}  // namespace armorchance
