#pragma once
// Writing texts and numbers into JSON and CSV output, and checking UTF-8.

#include <string>
#include <string_view>

#include "text/json_string.h"
#include "text/utf8.h"

namespace armorchance::cli {

// The core writes JSON strings and checks UTF-8 for every front end.
using armorchance::AppendJsonString;
using armorchance::FindInvalidUtf8;
using armorchance::HoldsControlCharacter;
using armorchance::JsonQuoted;
using armorchance::MessageQuoted;

// The shortest decimal that reads back as the same double: 27.083333333333325,
// 0.5; whole numbers are written without a point or exponent (8, 2147483647).
void AppendShortestDouble(std::string& out, double x);

void AppendInteger(std::string& out, long long x);

// Appends one CSV field, quoted as RFC 4180 asks when it holds a comma, a
// double quote or a line break.
void AppendCsvField(std::string& out, std::string_view field);

}  // namespace armorchance::cli
