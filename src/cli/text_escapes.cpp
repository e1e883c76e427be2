/*
 * Formats numbers and csv fields into an output string: to_chars produces the digits, and csv
 * fields are quoted only when they need it.
 */
#include "cli/text_escapes.h"

#include <array>
#include <charconv>
#include <cmath>

namespace armorchance::cli {

void AppendShortestDouble(std::string& out, double x) {
  // Whole numbers below 2^53 read best without an exponent: 1000000000, not
  // 1e+09. Their digits are the integer's, -0 keeping its sign.
  if (std::fabs(x) < 9007199254740992.0 && x == std::trunc(x)) {
    if (x == 0 && std::signbit(x)) out.push_back('-');
    AppendInteger(out, static_cast<long long>(x));
    return;
  }
  std::array<char, 64> buf;
  // With no precision given, to_chars writes the shortest text that reads back as the same double.
  const auto result = std::to_chars(buf.data(), buf.data() + buf.size(), x);
  out.append(buf.data(), result.ptr);
}

void AppendInteger(std::string& out, long long x) {
  std::array<char, 24> buf;
  const auto result = std::to_chars(buf.data(), buf.data() + buf.size(), x);
  out.append(buf.data(), result.ptr);
}

void AppendCsvField(std::string& out, std::string_view field) {
  // A field with no comma, quote, CR or LF is written bare; any other is quoted with each quote
  // doubled, so a"b becomes "a""b".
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

}  // namespace armorchance::cli
