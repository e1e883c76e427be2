// Writes batch lines for timing the command line as a process, and for
// holding its output to the same bytes from one version to the next:
//   write_batch_lines full|varied|hostile COUNT > lines.jsonl
//   armorchance-cli --batch --format json < lines.jsonl > /dev/null 2>&1
// Hostile lines are full lines broken in every way a line can be: cut,
// a byte changed, a key unknown or twice, values of the wrong kind, escapes,
// bytes that are not UTF-8, nesting too deep, texts that draw notes.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "varied_lines.h"

namespace {

// A generator of its own, so that every standard library draws the same lines.
class Lcg {
 public:
  explicit Lcg(std::uint64_t seed) : state_(seed) {}
  std::size_t Below(std::size_t n) {
    state_ = state_ * 6364136223846793005u + 1442695040888963407u;
    return static_cast<std::size_t>(state_ >> 33) % n;
  }

 private:
  std::uint64_t state_;
};

template <std::size_t N>
std::string_view Pick(Lcg& rng, const std::array<std::string_view, N>& items) {
  return items[rng.Below(N)];
}

std::string Hostile(std::string line, std::size_t kind, Lcg& rng) {
  static constexpr std::array<std::string_view, 14> kBytes = {
      "\"",   "\\",   "{", "}", ",",  ":",    std::string_view("\0", 1),
      "\xFF", "\xC3", " ", "x", "\t", "\x7F", "\xE2\x80\xAE"};
  static constexpr std::array<std::string_view, 12> kKeys = {"\"armour\":\"5\",",
                                                             "\"game\":\"TVK\",",
                                                             "\"name\":\"a\\u0000b\",",
                                                             "\"name\":7,",
                                                             "\"deflection\":\"yes\",",
                                                             "\"armor\":[1],",
                                                             "\"penetration\":5.5,",
                                                             "\"kind\":{\"10\":\"square\"},",
                                                             "\"shell\":99999999999,",
                                                             "\"armor\":{\"11\":\"5\"},",
                                                             "\"kind\":{\"cupola\":\"sloped\"},",
                                                             "\"GAME\":1,"};
  static constexpr std::array<std::string_view, 16> kTexts = {"5.5",
                                                              " 7",
                                                              "1/2/3",
                                                              "abc",
                                                              "\xEF\xBC\x91\xEF\xBC\x92",
                                                              "8r",
                                                              "2147483648",
                                                              "-",
                                                              "\\u00e9\\n\\\"5",
                                                              "\\ud800",
                                                              "\\ud83d\\ude00",
                                                              "9+3+1",
                                                              ";5",
                                                              "",
                                                              "5\\t/5r",
                                                              "\xC3\xA9"
                                                              "5"};
  static constexpr std::array<std::string_view, 8> kRoots = {
      "[1,2]", "\"text\"", "12", "null", "", "   ", "{}", "{\"armor\":{}}"};
  switch (kind % 9) {
    case 0:
      line.resize(rng.Below(line.size()));
      break;
    case 1:
      line.replace(rng.Below(line.size()), 1, Pick(rng, kBytes));
      break;
    case 2:
      line.insert(1, Pick(rng, kKeys));
      break;
    case 3: {
      // An armor or penetration text swapped for one of the odd ones.
      const std::size_t at = line.find(rng.Below(2) ? "\"penetration\":\"" : "\"9\":\"");
      const std::size_t begin = line.find(":\"", at) + 2;
      line.replace(begin, line.find('"', begin) - begin, Pick(rng, kTexts));
      break;
    }
    case 4:
      line = std::string(Pick(rng, kRoots));
      break;
    case 5:
      line.insert(0, "\xEF\xBB\xBF");
      break;
    case 6:
      line.insert(line.find("\"armor\":") + 8, std::string(600, '['));
      break;
    case 7:
      line += rng.Below(2) ? "\r" : " x";
      break;
    default:
      line.insert(line.size() - 1, ",\"penetration\":\"9\"");
      break;
  }
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view kind = argc > 1 ? argv[1] : "full";
  const std::size_t count = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 100000;
  if (kind != "full" && kind != "varied" && kind != "hostile") {
    std::cerr << "usage: write_batch_lines full|varied|hostile [COUNT]\n";
    return 2;
  }
  const auto lines = kind == "varied" ? armorchance::testing_support::VariedLines(count, 20240611)
                                      : armorchance::testing_support::FullLines(count, 20240611);
  Lcg rng(20261217);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (kind == "hostile") {
      std::cout << Hostile(lines[i].json, i, rng) << '\n';
    } else {
      std::cout << lines[i].json << '\n';
    }
  }
  return std::cout ? 0 : 1;
}
