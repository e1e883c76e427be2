#include "window/display_guard.h"

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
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

// What a platform plugin says when no server answers on the display it was
// given, or when it was given none: X11's and Wayland's.
bool SaysNoDisplay(const QString& text) {
  return text.startsWith(QLatin1String("could not connect to display")) ||
         text.startsWith(QLatin1String("Failed to create wl_display"));
}

// The line for a failed start: ours when no display answered, otherwise
// what the platform plugins said and Qt's own last word, as sentences on
// one line.
QByteArray StartFailure(const QString& fatal) {
  QStringList reasons;
  for (const HeldMessage& message : Held()) {
    if (SaysNoDisplay(message.text)) return TDisplayGuard::kNoDisplay;
    if (message.type != QtDebugMsg && message.type != QtInfoMsg &&
        message.category.startsWith(QLatin1String("qt.qpa"))) {
      reasons.push_back(message.text);
    }
  }
  reasons.push_back(fatal);
  static const QRegularExpression kSpaces(QStringLiteral("\\s+"));
  QString line;
  for (QString reason : reasons) {
    reason = reason.replace(kSpaces, QStringLiteral(" ")).trimmed();
    if (reason.isEmpty()) continue;
    if (!line.isEmpty()) line += QLatin1Char(' ');
    line += reason;
    if (!QStringLiteral(".!?:").contains(reason.back())) line += QLatin1Char('.');
  }
  return "armorchance: " + line.toUtf8();
}

void HoldBack(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "%s\n", StartFailure(text).constData());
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
