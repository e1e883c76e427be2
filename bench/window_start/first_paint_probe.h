#pragma once
// Both start-up children end the same way: once their top-level window has
// been painted for the first time, they tell the clock and leave.

#include <QObject>

class QWidget;

namespace armorchance::bench {

// Watches one top-level window. When its first paint, children and flush
// included, is done, writes the CLOCK_MONOTONIC time in nanoseconds as one
// line to standard output and quits the event loop.
class FirstPaintProbe : public QObject {
 public:
  explicit FirstPaintProbe(QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Report();

  QWidget* window_;
  bool painted_ = false;
};

}  // namespace armorchance::bench
