#pragma once
// The program's own JSON walker as a source of JsonEvents: one pass over the
// text, each event at its token's offset, a string without escapes given as
// it stands in the text. It builds wherever the core does, and reads the
// page's large libraries several times faster than nlohmann-json's lexer in
// WebAssembly.

#include <string_view>

#include "vehicles/json_events.h"

namespace armorchance::vehicles {

// A text nested deeper than kMaxJsonDepth is refused where it goes deeper,
// so the walk holds no more than that; nothing past the text is read.
WalkEnd WalkPlainly(std::string_view text, JsonEvents& events);

}  // namespace armorchance::vehicles
