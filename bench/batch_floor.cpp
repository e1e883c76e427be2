// The least a batch of JSON lines can cost, as the yardstick of
// armorchance-cli --batch --format json: reads stdin, parses each line with
// the program's JSON cursor, takes every value into a Target with nothing
// checked or worded, runs Calculate and writes one fixed line.
//   batch_floor < lines.jsonl > /dev/null

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "rules/calc_state.h"
#include "services/calculate.h"
#include "services/start_values.h"
#include "vehicles/json_cursor.h"

namespace {

using armorchance::Target;
using armorchance::vehicles::JsonCursor;
using armorchance::vehicles::JsonValue;

// Rows, kinds, games and shells by a byte or two of their names in any
// letter case, an index by its first digit, with nothing checked: the least
// that tells them apart.
char Lower(char c) { return static_cast<char>(c | 0x20); }

std::size_t RowAt(std::string_view key) {
  const char c = Lower(key.front());
  if (c == 'c') return 8;
  if (c == '1') return 0;
  return static_cast<std::size_t>(c >= '5' ? '9' - c + 1 : '3' - c + 6) % 9;
}

int IndexAt(const JsonValue& value, int (*byName)(std::string_view)) {
  if (value.type != JsonValue::Type::kString) return value.text.front() - '0';
  return value.text.empty() ? 0 : byName(value.text);
}

int KindAt(std::string_view name) {
  const char c = Lower(name.front());
  return c == 'n' ? 0 : c == 's' ? 1 : 2;
}

int GameAt(std::string_view name) { return Lower(name.front()) == 't' ? 1 : 0; }

// "AP", "APHE", "APBC", "APCR", "HVAP", "APDS", "HEAT".
int ShellAt(std::string_view name) {
  if (Lower(name.front()) == 'h') return name.size() > 1 && Lower(name[1]) == 'v' ? 4 : 6;
  if (name.size() < 3) return 0;
  switch (Lower(name[2])) {
    case 'h':
      return 1;
    case 'b':
      return 2;
    case 'c':
      return 3;
    default:
      return 5;
  }
}

void Rows(JsonCursor& c, bool armor, Target& in) {
  std::string_view key;
  std::size_t at = 0;
  while (c.NextKey(key, at)) {
    JsonValue value;
    if (!c.Value(value)) return;
    if (key.empty()) continue;
    const std::size_t r = RowAt(key);
    if (armor) {
      in.armorText[r].assign(value.text);
    } else {
      const int kind = IndexAt(value, KindAt);
      in.kindIndex[r] = kind == 2 && r == 8 ? 1 : kind;
    }
  }
}

void Line(std::string_view line, const Target& start, Target& in) {
  in = start;
  JsonCursor c(line);
  JsonValue root;
  if (!c.Value(root) || root.type != JsonValue::Type::kObject) return;
  std::string_view key;
  std::size_t at = 0;
  while (c.NextKey(key, at)) {
    JsonValue value;
    if (!c.Value(value)) return;
    if (key.empty()) continue;
    switch (Lower(key.front())) {
      case 'g':
        in.gameIndex = IndexAt(value, GameAt);
        break;
      case 's':
        in.shellTypeIndex = IndexAt(value, ShellAt);
        break;
      case 'd':
        in.deflection = value.boolean;
        break;
      case 'p':
        in.penetrationText.assign(value.text);
        break;
      default:
        if (value.type == JsonValue::Type::kObject) Rows(c, Lower(key.front()) == 'a', in);
    }
  }
}

}  // namespace

int main() {
  constexpr std::string_view kFixed = "{\"result\":\"0.0%\"}\n";
  const Target start = armorchance::StartInputs();
  Target in = start;
  armorchance::CalcState state;
  std::string input;
  std::string out;
  char chunk[1 << 16];
  std::size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, stdin)) > 0) {
    input.append(chunk, got);
    std::size_t begin = 0;
    for (std::size_t end; (end = input.find('\n', begin)) != std::string::npos; begin = end + 1) {
      Line(std::string_view(input).substr(begin, end - begin), start, in);
      armorchance::Calculate(state, in);
      out += kFixed;
    }
    input.erase(0, begin);
    std::fwrite(out.data(), 1, out.size(), stdout);
    out.clear();
  }
  return 0;
}
