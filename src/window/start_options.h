#pragma once
// The program's own options, --help and --version, answered before any
// window system is asked for, so that they work without a display.

#include <optional>

namespace armorchance {

// The exit status when an argument asked for the help or the version, which
// is then printed on standard output; nothing when the window should open.
std::optional<int> AnswerStartOptions(int argc, char** argv);

}  // namespace armorchance
