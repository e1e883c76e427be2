#pragma once
// The one JSON reader of the command line's inputs: batch lines and --target
// files hold the same objects, read by the same code. Built on simdjson's
// On-Demand API; only the command line's sources include this header.

#include <simdjson.h>

#include <optional>
#include <string>
#include <string_view>

#include "cli/batch_line.h"

namespace armorchance::cli {

// Why an object could not be read. An empty message stands for text that is
// not valid JSON, which the caller words with the place where reading
// stopped.
struct InputError {
  std::string message;
};

// Reads the keys of one object onto `target`. With `name` given, the object
// may also hold "name", a string, stored there. A key given twice, in the
// object or in its "armor" or "kind", is an error.
std::optional<InputError> ReadInputsObject(simdjson::ondemand::object object, Target& target,
                                           std::optional<std::string>* name);

// A value as a message shows it: scalars as written, containers by kind.
std::string DescribeValue(simdjson::ondemand::value value);

// Whether the whole text has been read: nothing but blanks follows.
bool AtEnd(simdjson::ondemand::document& doc);

// The byte offset where reading stopped in `text`; none when unknown.
std::optional<std::size_t> StopOffset(simdjson::ondemand::document& doc, std::string_view text);

}  // namespace armorchance::cli
