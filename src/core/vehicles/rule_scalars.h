#pragma once
// How the rules of vehicle files show a value in a message and read a text
// value, for any of their kinds of value (a string, a number, a container).

#include <optional>
#include <string>

#include "text/json_string.h"
#include "vehicles/json_number.h"

namespace armorchance::vehicles {

// A value as a message shows it: scalars as written, containers by kind.
template <typename Scalar>
std::string Describe(const Scalar& value) {
  using Type = typename Scalar::Type;
  switch (value.type) {
    case Type::kString:
      return MessageQuoted(value.text);
    case Type::kNumber:
      return std::string(value.text);
    case Type::kBool:
      return value.boolean ? "true" : "false";
    case Type::kNull:
      return "null";
    case Type::kObject:
      return "an object";
    case Type::kArray:
      return "an array";
  }
  return {};
}

// A text value, or a JSON integer read as its digits (12 as "12").
template <typename Scalar, typename What>
std::optional<std::string> ReadText(const Scalar& value, What what, std::string& text) {
  using Type = typename Scalar::Type;
  if (value.type == Type::kString) {
    text.assign(value.text);
    return std::nullopt;
  }
  if (value.type == Type::kNumber) {
    if (FormOf(value.text) == NumberForm::kInteger) {
      text.assign(value.text);
      return std::nullopt;
    }
    return what() + " must be a string or a whole number, not " + std::string(value.text) +
           ": a fraction or an exponent has no one text";
  }
  return what() + " must be a string or a whole number, not " + Describe(value);
}

}  // namespace armorchance::vehicles
