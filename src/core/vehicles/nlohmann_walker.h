#pragma once
// nlohmann-json's SAX parser as a source of JsonEvents: header-only, so it
// builds wherever the core does, WebAssembly included.

#include <string_view>

#include "vehicles/json_events.h"

namespace armorchance::vehicles {

WalkEnd WalkWithNlohmann(std::string_view text, JsonEvents& events);

}  // namespace armorchance::vehicles
