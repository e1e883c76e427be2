#pragma once
// What a JSON parser reports as it reads a text, in the text's order: the
// one interface between the parsers (simdjson natively, nlohmann-json
// everywhere) and the rules of vehicle files and batch lines.

#include <cstddef>
#include <string_view>

namespace armorchance::vehicles {

// Each call gives the byte offset where its token begins. A handler returns
// false to stop the parser there.
class JsonEvents {
 public:
  virtual ~JsonEvents() = default;
  virtual bool BeginObject(std::size_t at) = 0;
  virtual bool Key(std::string_view key, std::size_t at) = 0;  // unescaped
  virtual bool EndObject(std::size_t at) = 0;                  // at the "}"
  virtual bool BeginArray(std::size_t at) = 0;
  virtual bool EndArray(std::size_t at) = 0;                        // at the "]"
  virtual bool String(std::string_view value, std::size_t at) = 0;  // unescaped
  // A number as written, its grammar already checked: "12", "-0", "1e300".
  virtual bool Number(std::string_view token, std::size_t at) = 0;
  virtual bool Bool(bool value, std::size_t at) = 0;
  virtual bool Null(std::size_t at) = 0;
};

// How a parser's walk over a text ended: the whole text read, stopped by
// the handler, or refused as not JSON (a parser says no more than that: the
// fault itself is found by FindJsonFault, the same for every parser).
enum class WalkEnd { kDone, kStopped, kInvalid };

}  // namespace armorchance::vehicles
