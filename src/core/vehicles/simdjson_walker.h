#pragma once
// simdjson as a source of JsonEvents (its DOM parser, and its On-Demand
// walk for a text the DOM parser refuses): where simdjson is built
// (natively), the fast reader of batch lines and vehicle files.

#include <memory>
#include <string_view>

#include "vehicles/json_events.h"

namespace armorchance::vehicles {

// Keeps its parser's buffers from one text to the next.
class SimdjsonWalker {
 public:
  SimdjsonWalker();
  ~SimdjsonWalker();
  SimdjsonWalker(const SimdjsonWalker&) = delete;
  SimdjsonWalker& operator=(const SimdjsonWalker&) = delete;

  WalkEnd Walk(std::string_view text, JsonEvents& events);

 private:
  struct Parser;
  std::unique_ptr<Parser> parser_;
};

}  // namespace armorchance::vehicles
