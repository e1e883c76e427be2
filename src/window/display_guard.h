#pragma once
// Qt ends a program that cannot start its window system with an abort and a
// page of advice. While the application object connects to one, this guard
// holds Qt's messages back; if the connection fails it prints one line and
// ends the program with status 1: its own line when no display answers, and
// Qt's reason for any other failure.

#include <QtGlobal>

namespace armorchance {

class TDisplayGuard {
 public:
  // The line printed when no display answers.
  static constexpr const char* kNoDisplay =
      "armorchance: found no display to open the window on; run it on a virtual one, for "
      "example: xvfb-run -a armorchance";

  TDisplayGuard();
  // Called once the application object stands: passes on what it held back.
  void Release();
  ~TDisplayGuard() { Release(); }

  TDisplayGuard(const TDisplayGuard&) = delete;
  TDisplayGuard& operator=(const TDisplayGuard&) = delete;

 private:
  QtMessageHandler previous_ = nullptr;
  bool released_ = false;
};

}  // namespace armorchance
