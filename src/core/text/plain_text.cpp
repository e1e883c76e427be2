#include "text/plain_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "text/shortest_double.h"

namespace armorchance {

namespace {

// Most row chances are a count of 72ths (the 36ths of a row's two slots):
// the shortest text of each k/72 is made once, by the same AppendShortestText,
// and a chance that equals one of them to the bit takes its text.
constexpr int kSeventyTwo = 72;

const std::array<std::string, kSeventyTwo>& SeventyTwoths() {
  static const std::array<std::string, kSeventyTwo> kTexts = [] {
    std::array<std::string, kSeventyTwo> texts;
    for (int k = 1; k < kSeventyTwo; ++k) {
      AppendShortestText(texts[static_cast<std::size_t>(k)], static_cast<double>(k) / kSeventyTwo);
    }
    return texts;
  }();
  return kTexts;
}

}  // namespace

char* WriteShortestDouble(char* at, double x) {
  char* const end = at + kShortestDoubleRoom;
  // Whole numbers below 2^53 read best without an exponent: 1000000000, not
  // 1e+09. Their digits are the integer's, -0 keeping its sign.
  // Below 2^53 the conversion to an integer is exact, and it cuts toward 0.
  if (std::fabs(x) < 9007199254740992.0 && static_cast<double>(static_cast<long long>(x)) == x) {
    if (x == 0 && std::signbit(x)) *at++ = '-';
    return std::to_chars(at, end, static_cast<long long>(x)).ptr;
  }
  if (x > 0 && x < 1) {
    // The nearest count of 72ths, or one beside it where x is none.
    const auto k = static_cast<long>(x * kSeventyTwo + 0.5);
    if (k > 0 && k < kSeventyTwo && static_cast<double>(k) / kSeventyTwo == x) {
      const std::string& text = SeventyTwoths()[static_cast<std::size_t>(k)];
      return std::copy(text.begin(), text.end(), at);
    }
  }
  return WriteShortestText(at, end, x);
}

void AppendShortestDouble(std::string& out, double x) {
  std::array<char, kShortestDoubleRoom> buf;
  out.append(buf.data(), WriteShortestDouble(buf.data(), x));
}

void AppendInteger(std::string& out, long long x) {
  std::array<char, 24> buf;
  const auto result = std::to_chars(buf.data(), buf.data() + buf.size(), x);
  out.append(buf.data(), result.ptr);
}

void AppendCsvField(std::string& out, std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    out.append(field);
    return;
  }
  out.push_back('"');
  for (char c : field) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
}

}  // namespace armorchance
