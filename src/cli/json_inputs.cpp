/*
 * Reads one JSON object of the command line's inputs, from a batch line or a vehicle file, onto a
 * Target with simdjson's On-Demand API. ReadInputsObject looks each key up in kKeys and hands its
 * value to that key's reader; the choice readers take a name or a raw int index, the text readers
 * take a string or a JSON integer, and "armor" and "kind" go through ReadRows for their per-row
 * objects. Every reader stops at the first problem and returns an InputError, and kInvalidJson is
 * returned wherever simdjson itself reports an error. A bitmask per object catches repeated keys
 * and repeated rows. AtEnd and StopOffset then let the caller check what follows the object and
 * where reading stopped.
 */
#include "cli/json_inputs.h"

#include <array>
#include <climits>
#include <cstdint>
#include <iterator>
#include <span>

#include "cli/names.h"
#include "cli/text_escapes.h"
#include "rules/choices.h"

namespace armorchance::cli {
namespace {

namespace od = simdjson::ondemand;

// The range is printed from the limits of int on the build, so the message always matches the
// check in ReadChoice.
std::string IndexRange() {
  return "an item index from " + std::to_string(INT_MIN) + " to " + std::to_string(INT_MAX);
}

// A raw token can carry the JSON blanks that follow it, so these four characters are stripped
// before FormOf checks the token or a message quotes it.
std::string_view TrimRight(std::string_view token) {
  while (!token.empty() && (token.back() == ' ' || token.back() == '\t' || token.back() == '\n' ||
                            token.back() == '\r')) {
    token.remove_suffix(1);
  }
  return token;
}

// How a number token is written: a JSON integer, another JSON number (with
// a fraction or an exponent), or no JSON number at all.
enum class NumberForm { kInteger, kFractionOrExponent, kInvalid };

// Checks only the JSON number grammar, not the size: "12" and "-0" are kInteger, "1.5" and "2e3"
// are kFractionOrExponent, and "012", "1.", "-", "1e" or "+1" are kInvalid.
NumberForm FormOf(std::string_view t) {
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t start = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    return i - start;
  };
  if (i < t.size() && t[i] == '-') ++i;
  const std::size_t intStart = i;
  const std::size_t intDigits = digits();
  // Leading zeros are not JSON: "0" passes, but "07" has two digits beginning with 0 and is
  // refused.
  if (intDigits == 0 || (intDigits > 1 && t[intStart] == '0')) return NumberForm::kInvalid;
  if (i == t.size()) return NumberForm::kInteger;
  if (t[i] == '.') {
    ++i;
    if (digits() == 0) return NumberForm::kInvalid;
  }
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (digits() == 0) return NumberForm::kInvalid;
  }
  // Any character left after the digits, the fraction and the exponent makes the token invalid.
  return i == t.size() ? NumberForm::kFractionOrExponent : NumberForm::kInvalid;
}

// The message is empty, which tells the caller that the text is not valid JSON.
const InputError kInvalidJson{};

// A row by its name as written, else in any letter case.
std::optional<int> RowOf(std::string_view name) {
  // The table is built on the first call and then kept, so later lookups compare views and do not
  // call RowName again.
  static const std::array<std::string_view, kInputRows> kRowNames = [] {
    std::array<std::string_view, kInputRows> names{};
    for (int r = 0; r < kInputRows; ++r) names[static_cast<std::size_t>(r)] = RowName(r);
    return names;
  }();
  for (std::size_t r = 0; r < kRowNames.size(); ++r) {
    if (kRowNames[r] == name) return static_cast<int>(r);
  }
  // Only a name that matches no row exactly falls through to FindRow.
  return FindRow(name);
}

// A kind by its name as the core spells it, else in any letter case.
std::optional<int> KindOf(int row, std::string_view name) {
  // The cupola row has its own kind names, and every other row shares the hit-row names, so the
  // index found is only meaningful for this row.
  const std::span<const std::string_view> kinds =
      row == kCupolaInput ? std::span<const std::string_view>(kCupolaKindNames)
                          : std::span<const std::string_view>(kHitRowKindNames);
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    if (kinds[k] == name) return static_cast<int>(k);
  }
  return FindKind(row, name);
}

// A text value, or a JSON integer read as its digits (12 as "12"). `what`
// names the value, for a message.
template <typename What>
std::optional<InputError> ReadText(od::value value, What what, std::string& text) {
  od::json_type type;
  // A get() that returns an error code converts to true, so each such test means that simdjson
  // failed.
  if (value.type().get(type)) return kInvalidJson;
  if (type == od::json_type::string) {
    std::string_view s;
    if (value.get_string().get(s)) return kInvalidJson;
    text.assign(s);
    return std::nullopt;
  }
  if (type == od::json_type::number) {
    // The digits are kept as written and never parsed, so 12 gives "12", just as "12" would, and
    // an integer too large for any machine type is still taken as text.
    const std::string_view token = TrimRight(value.raw_json_token());
    switch (FormOf(token)) {
      case NumberForm::kInteger:
        text.assign(token);
        return std::nullopt;
      case NumberForm::kFractionOrExponent:
        // For example, 1.5 or 1e3 is refused, because it could be written in more than one way.
        return InputError{what() + " must be a string or a whole number, not " +
                          std::string(token) + ": a fraction or an exponent has no one text"};
      case NumberForm::kInvalid:
        return kInvalidJson;
    }
  }
  // Booleans, null, objects, arrays and malformed numbers that are not kInvalid end here, and
  // DescribeValue shows the value.
  return InputError{what() + " must be a string or a whole number, not " + DescribeValue(value)};
}

// A name of the group, or any int as the group's raw item index.
struct Choice {
  std::string_view what;   // the value, as a message names it: "game", the kind of row "9"
  std::string_view noun;   // what a name names: "game", "kind"
  std::string_view where;  // after an unknown name: "", " for row "9""
  std::string list;        // the names there are
};

// The Choice is only made for a message: its list takes longer than a read.
template <typename MakeChoice, typename FindName>
std::optional<InputError> ReadChoice(od::value value, MakeChoice makeChoice, FindName findName,
                                     int& index) {
  od::json_type type;
  if (value.type().get(type)) return kInvalidJson;
  if (type == od::json_type::string) {
    std::string_view name;
    if (value.get_string().get(name)) return kInvalidJson;
    if (const std::optional<int> found = findName(name)) {
      index = *found;
      return std::nullopt;
    }
    // makeChoice runs only on this path and at the end of the function, so a value that reads well
    // never builds the list.
    const Choice choice = makeChoice();
    return InputError{"unknown " + std::string(choice.noun) + " " + JsonQuoted(name) +
                      std::string(choice.where) + "; the " + std::string(choice.noun) + "s are " +
                      choice.list};
  }
  if (type == od::json_type::number) {
    const std::string_view token = TrimRight(value.raw_json_token());
    const NumberForm form = FormOf(token);
    if (form == NumberForm::kInvalid) return kInvalidJson;
    std::int64_t n = 0;
    // 3000000000 is an integer but fails the INT_MAX test, and a value beyond int64 fails
    // get_int64. 1.0 is not kInteger. Each of these falls through to the message below.
    if (form == NumberForm::kInteger && !value.get_int64().get(n) && n >= INT_MIN && n <= INT_MAX) {
      index = static_cast<int>(n);
      return std::nullopt;
    }
  }
  const Choice choice = makeChoice();
  return InputError{std::string(choice.what) + " must be a " + std::string(choice.noun) +
                    " name or " + IndexRange() + ", not " + DescribeValue(value)};
}

// Each row key of an "armor" or "kind" object, with its value; each row once.
template <typename ReadRow>
std::optional<InputError> ReadRows(od::value value, std::string_view key, ReadRow readRow) {
  od::json_type type;
  if (value.type().get(type)) return kInvalidJson;
  if (type != od::json_type::object) {
    return InputError{JsonQuoted(key) + " must be an object from row to " +
                      (key == "armor" ? "armor text" : "kind") + ", not " + DescribeValue(value)};
  }
  od::object rows;
  if (value.get_object().get(rows)) return kInvalidJson;
  // Bit r stands for row r, as RowOf returns it.
  unsigned seen = 0;
  for (auto field : rows) {
    std::string_view rowName;
    if (field.unescaped_key().get(rowName)) return kInvalidJson;
    const std::optional<int> row = RowOf(rowName);
    if (!row) {
      return InputError{"unknown row " + JsonQuoted(rowName) + " in " + JsonQuoted(key) +
                        "; the rows are " + RowList()};
    }
    // Rows are compared by index, so two spellings that RowOf maps to the same row count as one
    // row given twice.
    if (seen & (1u << *row)) {
      return InputError{"row " + JsonQuoted(RowName(*row)) + " is given twice in " +
                        JsonQuoted(key)};
    }
    seen |= 1u << *row;
    od::value rowValue;
    if (field.value().get(rowValue)) return kInvalidJson;
    // The first bad row ends the object, and the rows already read stay written on the target.
    if (std::optional<InputError> error = readRow(*row, rowValue)) return error;
  }
  return std::nullopt;
}

// The name pointer is unused, as it is by every reader but ReadName. It is there only so that all
// readers fit Key::read.
std::optional<InputError> ReadGame(od::value value, Target& target, std::optional<std::string>*) {
  return ReadChoice(
      value,
      [] {
        return Choice{"\"game\"", "game", "", GameList()};
      },
      FindGame, target.gameIndex);
}

std::optional<InputError> ReadShell(od::value value, Target& target, std::optional<std::string>*) {
  return ReadChoice(
      value,
      [] {
        return Choice{"\"shell\"", "shell", "", ShellList()};
      },
      FindShell, target.shellTypeIndex);
}

// Only a JSON boolean is accepted; 1, "true" and null all get the message.
std::optional<InputError> ReadDeflection(od::value value, Target& target,
                                         std::optional<std::string>*) {
  od::json_type type;
  if (value.type().get(type)) return kInvalidJson;
  if (type == od::json_type::boolean) {
    if (value.get_bool().get(target.deflection)) return kInvalidJson;
    return std::nullopt;
  }
  return InputError{"\"deflection\" must be true or false, not " + DescribeValue(value)};
}

std::optional<InputError> ReadPenetration(od::value value, Target& target,
                                          std::optional<std::string>*) {
  return ReadText(
      value, [] { return std::string("\"penetration\""); }, target.penetrationText);
}

std::optional<InputError> ReadArmor(od::value value, Target& target, std::optional<std::string>*) {
  // Each row's text goes into the slot of armorText indexed by its row.
  return ReadRows(value, "armor", [&](int row, od::value text) {
    return ReadText(
        text, [row] { return "the armor of row " + JsonQuoted(RowName(row)); },
        target.armorText[static_cast<std::size_t>(row)]);
  });
}

std::optional<InputError> ReadKind(od::value value, Target& target, std::optional<std::string>*) {
  return ReadRows(value, "kind", [&](int row, od::value kind) {
    // These strings live outside the lambda because the Choice it returns holds views into them,
    // and they must still exist while ReadChoice builds its message.
    std::string where;
    std::string what;
    return ReadChoice(
        kind,
        [&] {
          where = " for row " + JsonQuoted(RowName(row));
          what = "the kind" + where;
          return Choice{what, "kind", where, KindList(row)};
        },
        [row](std::string_view n) { return KindOf(row, n); },
        target.kindIndex[static_cast<std::size_t>(row)]);
  });
}

// This reader is only reached when name is not null: takes() in ReadInputsObject hides every
// vehicleOnly key when name is null.
std::optional<InputError> ReadName(od::value value, Target&, std::optional<std::string>* name) {
  std::string_view s;
  od::json_type type;
  if (value.type().get(type)) return kInvalidJson;
  if (type != od::json_type::string) {
    return InputError{"\"name\" must be a string, not " + DescribeValue(value)};
  }
  if (value.get_string().get(s)) return kInvalidJson;
  *name = std::string(s);
  return std::nullopt;
}

// Each key an object may hold, with its reader; a message lists them in this
// order.
struct Key {
  std::string_view name;
  std::optional<InputError> (*read)(od::value value, Target& target,
                                    std::optional<std::string>* name);
  bool vehicleOnly = false;  // only in a vehicle file, not in a batch line
};

// A key's position here is its bit in the seen mask and its place in the list that an unknown
// key's message gives.
constexpr Key kKeys[] = {
    {"game", ReadGame},
    {"shell", ReadShell},
    {"deflection", ReadDeflection},
    {"penetration", ReadPenetration},
    {"armor", ReadArmor},
    {"kind", ReadKind},
    {"name", ReadName, /*vehicleOnly=*/true},
};
// seen is shifted by a key's index in kKeys, so every index must fit in the bits of an unsigned.
static_assert(std::size(kKeys) <= 32, "the keys seen are bits of an unsigned");

}  // namespace

// If type() fails, the raw token is shown as it is.
std::string DescribeValue(od::value value) {
  od::json_type type;
  if (!value.type().get(type)) {
    if (type == od::json_type::object) return "an object";
    if (type == od::json_type::array) return "an array";
  }
  return std::string(TrimRight(value.raw_json_token()));
}

std::optional<InputError> ReadInputsObject(od::object object, Target& target,
                                           std::optional<std::string>* name) {
  // With no name pointer, as for a batch line, "name" is neither matched nor listed, so it is
  // reported as an unknown key.
  const auto takes = [name](const Key& key) { return name != nullptr || !key.vehicleOnly; };
  unsigned seen = 0;
  for (auto field : object) {
    std::string_view keyName;
    if (field.unescaped_key().get(keyName)) return kInvalidJson;
    std::size_t k = 0;
    while (k < std::size(kKeys) && !(kKeys[k].name == keyName && takes(kKeys[k]))) ++k;
    if (k == std::size(kKeys)) {
      std::string list;
      for (const Key& key : kKeys) {
        if (takes(key)) list += (list.empty() ? "" : ", ") + std::string(key.name);
      }
      return InputError{"unknown key " + JsonQuoted(keyName) + "; the keys are " + list};
    }
    // The bit is that of the key's entry in kKeys, so a repeat is caught however far apart the two
    // fields are.
    if (seen & (1u << k)) return InputError{"key " + JsonQuoted(keyName) + " is given twice"};
    seen |= 1u << k;
    od::value value;
    if (field.value().get(value)) return kInvalidJson;
    // The first reader's error ends the object, and the fields after it are left unread.
    if (std::optional<InputError> error = kKeys[k].read(value, target, name)) return error;
  }
  return std::nullopt;
}

bool AtEnd(od::document& doc) {
  const char* at = nullptr;
  // current_location reports OUT_OF_BOUNDS once the document has been read to its end, which is
  // the only case taken as the end.
  return doc.current_location().get(at) == simdjson::OUT_OF_BOUNDS;
}

std::optional<std::size_t> StopOffset(od::document& doc, std::string_view text) {
  const char* at = nullptr;
  // A failed location, or one outside the text, gives no offset.
  if (doc.current_location().get(at) || at < text.data() || at > text.data() + text.size()) {
    return std::nullopt;
  }
  // An object or array left open is found before anything is read: what is
  // missing is at the end.
  if (at == text.data() && !text.empty()) return text.size();
  // Otherwise the offset is the distance from the start: a stop at the fifth byte gives 4.
  return static_cast<std::size_t>(at - text.data());
}

}  // namespace armorchance::cli
