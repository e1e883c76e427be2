#include "first_paint_probe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <cstdio>
#include <ctime>

namespace armorchance::bench {

FirstPaintProbe::FirstPaintProbe(QWidget* window) : QObject(window), window_(window) {
  window_->installEventFilter(this);
}

bool FirstPaintProbe::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::Paint && !painted_) {
    painted_ = true;
    // The window's own paint event comes before its children's and before
    // the backing store is flushed; a queued call runs once all of that
    // has returned to the event loop.
    QMetaObject::invokeMethod(this, &FirstPaintProbe::Report, Qt::QueuedConnection);
  }
  return QObject::eventFilter(watched, event);
}

void FirstPaintProbe::Report() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const long long nanoseconds = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
  std::printf("%lld\n", nanoseconds);
  std::fflush(stdout);
  QCoreApplication::quit();
}

}  // namespace armorchance::bench
