/*
 * Builds seeded batch lines for the command line's tests, each a one-line JSON object paired with
 * the Target it asks for. One Draw, made once per Generate call, supplies every random choice, so
 * the order of draws in OneLine and OneFullLine fixes every line for a seed, and moving one draw
 * changes all later lines. OneLine starts from StartInputs and writes each key it keeps into both
 * the JSON object and the Target. OneFullLine writes every key, using names and plain armor texts.
 */
#include "varied_lines.h"

#include <array>
#include <climits>
#include <nlohmann/json.hpp>
#include <random>
#include <span>
#include <string_view>
#include <utility>

#include "rules/choices.h"
#include "services/start_values.h"

namespace armorchance::testing_support {
namespace {

// Keys of the "armor" and "kind" objects: position r here is position r of the Target's armorText
// and kindIndex, and position 8 is the cupola.
constexpr std::array<std::string_view, 9> kRows = {"10", "9", "8", "7",     "6",
                                                   "5",  "3", "2", "cupola"};
// Indices that select no item of any group.
constexpr std::array<int, 6> kOddIndices = {-1, 2, 3, 7, INT_MIN, INT_MAX};
// Texts that the armor-entry parser reads in some special way.
// clang-format off
constexpr std::array<std::string_view, 18> kOddTexts = {
    "", " 8", ";5", "5.5", "2147483647", "2147483648", "-2147483648", "12abc7",
    "0x10", "\xC3\xA9" "5", "5\t5r", std::string_view("\0" "7", 2), "+", "rr",
    "5r+3", "10 + 20", "--3", "007"};
// clang-format on

// Portable draws: the engine's sequence is fixed by the standard, the
// library's distributions are not.
class Draw {
 public:
  explicit Draw(std::uint64_t seed) : engine_(seed) {}
  // Raw engine value modulo n, giving 0..n-1 for n = 10; n must not be zero.
  std::size_t Below(std::size_t n) { return static_cast<std::size_t>(engine_() % n); }
  int Between(int low, int high) {
    // Inclusive at both ends: Between(1, 40) is 1 plus Below(40), so 1..40.
    return low + static_cast<int>(Below(static_cast<std::size_t>(high - low + 1)));
  }
  // True for p of the values 0..99: Percent(0) never holds, Percent(100) always does.
  bool Percent(int p) { return static_cast<int>(Below(100)) < p; }
  template <typename T, std::size_t N>
  const T& From(const std::array<T, N>& items) {
    return items[Below(N)];
  }

  // Each letter in either case, whatever its case in the name.
  std::string MixedCase(std::string_view name) {
    // Lowers each ASCII capital first, then flips each letter to upper case on a coin toss. The
    // result's case never depends on the name's, and other bytes are left as they are; each letter
    // costs one draw.
    std::string s(name);
    for (char& c : s) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c >= 'a' && c <= 'z' && Percent(50)) c = static_cast<char>(c - 'a' + 'A');
    }
    return s;
  }

  // An armor or penetration text, mostly the plain forms a player types.
  std::string Text() {
    // Both numbers are drawn before the switch, so every form uses these draws whether or not it
    // shows them.
    const int a = Between(0, 140);
    const int b = Between(1, 40);
    // Cases 5 to 9 fall to the default, so half the texts are one plain number; case 3 gives "0"
    // when a is 0.
    switch (Below(10)) {
      case 0:
        return std::to_string(a) + "/" + std::to_string(b);
      case 1:
        return std::to_string(a) + "/" + std::to_string(b) + (Percent(50) ? "r" : "R");
      case 2:
        return std::to_string(a) + "+" + std::to_string(b);
      case 3:
        return std::to_string(-a);
      case 4:
        return std::string(From(kOddTexts));
      default:
        return std::to_string(a);
    }
  }

 private:
  std::mt19937_64 engine_;
};

// A name of the group, or a raw item index; sets the index either way.
template <std::size_t N>
nlohmann::ordered_json Choice(Draw& draw, const std::array<std::string_view, N>& names,
                              int& index) {
  // Picks 0..4 give a mixed-case name, 5..8 an in-range index as a JSON number, and 9 an index
  // from kOddIndices. For example, pick 9 drawing -1 sets index to -1 and writes -1.
  const std::size_t pick = draw.Below(10);
  if (pick < 5) {
    index = static_cast<int>(draw.Below(N));
    return draw.MixedCase(names[static_cast<std::size_t>(index)]);
  }
  index = pick < 9 ? static_cast<int>(draw.Below(N)) : draw.From(kOddIndices);
  return index;
}

VariedLine OneLine(Draw& draw) {
  VariedLine line;
  // A key left out keeps this start value, so the Target still says what the shorter line means.
  line.target = StartInputs();
  Target& in = line.target;
  nlohmann::ordered_json object = nlohmann::ordered_json::object();

  std::array<int, 6> keys = {0, 1, 2, 3, 4, 5};
  // Shuffles the six keys so that ordered_json, which keeps insertion order, writes them in a
  // drawn order.
  for (std::size_t i = keys.size() - 1; i > 0; --i) std::swap(keys[i], keys[draw.Below(i + 1)]);
  for (int key : keys) {
    if (draw.Percent(20)) continue;  // left out: the start value stays
    switch (key) {
      case 0:
        // Mostly Steelmarch, whose results are all non-zero at once.
        if (draw.Percent(70)) {
          // The name and the raw 0 both mean item 0 here, so either form matches the Target.
          in.gameIndex = 0;
          object["game"] =
              draw.Percent(50)
                  ? nlohmann::ordered_json(draw.MixedCase(kGameNames[ItemIndex(Game::kSteelmarch)]))
                  : nlohmann::ordered_json(0);
        } else {
          object["game"] = Choice(draw, kGameNames, in.gameIndex);
        }
        break;
      case 1:
        object["shell"] = Choice(draw, kShellTypeNames, in.shellTypeIndex);
        break;
      case 2:
        in.deflection = draw.Percent(50);
        object["deflection"] = in.deflection;
        break;
      case 3:
        // The same text goes to the Target and the line, so the parser reads the same characters
        // from both.
        in.penetrationText = draw.Percent(70) ? std::to_string(draw.Between(0, 120)) : draw.Text();
        object["penetration"] = in.penetrationText;
        break;
      case 4: {
        // The "armor" object is written even when no row is drawn into it; rows left out keep
        // their start texts.
        auto& armor = object["armor"] = nlohmann::ordered_json::object();
        for (std::size_t r = 0; r < kRows.size(); ++r) {
          if (!draw.Percent(40)) continue;
          in.armorText[r] = draw.Text();
          armor[std::string(kRows[r])] = in.armorText[r];
        }
        break;
      }
      case 5: {
        auto& kind = object["kind"] = nlohmann::ordered_json::object();
        for (std::size_t r = 0; r < kRows.size(); ++r) {
          if (!draw.Percent(40)) continue;
          // Only the cupola key has letters to mix. In C++17 the right-hand Choice is evaluated
          // before the key's MixedCase, which fixes the draw order.
          kind[r == 8 ? draw.MixedCase(kRows[r]) : std::string(kRows[r])] =
              r == 8 ? Choice(draw, kCupolaKindNames, in.kindIndex[r])
                     : Choice(draw, kHitRowKindNames, in.kindIndex[r]);
        }
        break;
      }
    }
  }
  // The compact dump is one line with no line ending, as VariedLine.json expects.
  line.json = object.dump();
  return line;
}

// Sets every field the line covers from the draws, with names rather than indices and no key left
// out.
VariedLine OneFullLine(Draw& draw) {
  VariedLine line;
  Target& in = line.target;
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  in.gameIndex = static_cast<int>(draw.Below(kGameNames.size()));
  object["game"] = kGameNames[static_cast<std::size_t>(in.gameIndex)];
  in.shellTypeIndex = static_cast<int>(draw.Below(kShellTypeNames.size()));
  object["shell"] = kShellTypeNames[static_cast<std::size_t>(in.shellTypeIndex)];
  in.deflection = draw.Percent(50);
  object["deflection"] = in.deflection;
  // Penetration is 1..120, never zero.
  in.penetrationText = std::to_string(draw.Between(1, 120));
  object["penetration"] = in.penetrationText;
  auto& armor = object["armor"] = nlohmann::ordered_json::object();
  auto& kind = object["kind"] = nlohmann::ordered_json::object();
  for (std::size_t r = 0; r < kRows.size(); ++r) {
    // Hit-row armor is 1..60 and cupola armor 0..60. For example, a = 12, b = 5 with case 0 gives
    // "12/5r".
    const std::string a = std::to_string(draw.Between(r == 8 ? 0 : 1, 60));
    const std::string b = std::to_string(draw.Between(1, 20));
    switch (draw.Below(4)) {
      case 0:
        in.armorText[r] = a + "/" + b + "r";
        break;
      case 1:
        in.armorText[r] = a + "+" + b;
        break;
      default:
        in.armorText[r] = a;
        break;
    }
    armor[std::string(kRows[r])] = in.armorText[r];
    // Picks the cupola or hit-row kind names. The index is drawn below that table's size, so it
    // always names an item.
    const auto& kinds = r == 8 ? std::span<const std::string_view>(kCupolaKindNames)
                               : std::span<const std::string_view>(kHitRowKindNames);
    in.kindIndex[r] = static_cast<int>(draw.Below(kinds.size()));
    kind[std::string(kRows[r])] = kinds[static_cast<std::size_t>(in.kindIndex[r])];
  }
  line.json = object.dump();
  return line;
}

// One Draw serves the whole batch, so line i depends on the seed and every line before it; a count
// of zero gives an empty vector.
std::vector<VariedLine> Generate(std::size_t count, std::uint64_t seed, VariedLine (*one)(Draw&)) {
  Draw draw(seed);
  std::vector<VariedLine> lines;
  lines.reserve(count);
  for (std::size_t i = 0; i < count; ++i) lines.push_back(one(draw));
  return lines;
}

}  // namespace

std::vector<VariedLine> FullLines(std::size_t count, std::uint64_t seed) {
  return Generate(count, seed, OneFullLine);
}

std::vector<VariedLine> VariedLines(std::size_t count, std::uint64_t seed) {
  return Generate(count, seed, OneLine);
}

}  // namespace armorchance::testing_support
