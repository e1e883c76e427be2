#pragma once
// The parser's table of entries: what players type and what trips them up,
// each with the First, Second and Marker it reads.

#include <ostream>
#include <string>
#include <vector>

namespace armorchance::testing_support {

struct EntryCase {
  std::string text;
  double first, second, marker;
};

// Test names show the entry as typed.
inline void PrintTo(const EntryCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

inline const std::vector<EntryCase> kArmorEntryCases = {
    EntryCase{"", 0, 0, 0}, EntryCase{"5", 5, 0, 0}, EntryCase{"5/5r", 5, 5, 2},
    EntryCase{"9+3", 9, 3, 4}, EntryCase{"9+", 9, 0, 3}, EntryCase{"+3", 3, 0, 3},
    EntryCase{"9+0", 9, 0, 3}, EntryCase{"9+-3", 9, -3, 3}, EntryCase{"5+3r", 5, 3, 2},
    EntryCase{"5r+3", 5, 3, 4}, EntryCase{"10 + 20", 10, 20, 4}, EntryCase{"0+5", 0, 5, 4},
    EntryCase{"5.5+3", 0, 3, 4}, EntryCase{"5+5.5", 5, 0, 3}, EntryCase{"r5", 5, 0, 2},
    EntryCase{"rr", 0, 0, 2}, EntryCase{"+", 0, 0, 3}, EntryCase{" 5", 0, 0, 0},
    EntryCase{";5", 0, 0, 0}, EntryCase{"5 ", 5, 0, 0}, EntryCase{"5;7", 5, 7, 0},
    EntryCase{"5.5", 0, 0, 0}, EntryCase{".5/7", 0, 7, 0}, EntryCase{"-", 0, 0, 0},
    EntryCase{"--3", 0, 0, 0}, EntryCase{"5-3", 0, 0, 0}, EntryCase{"-12", -12, 0, 0},
    EntryCase{"5/-3", 5, -3, 0}, EntryCase{"12abc7", 12, 7, 0}, EntryCase{"5/5/5", 5, 5, 0},
    EntryCase{"0x10", 0, 10, 0}, EntryCase{"$10", 10, 0, 0}, EntryCase{"007", 7, 0, 0},
    EntryCase{"2147483647", 2147483647, 0, 0}, EntryCase{"2147483648", 0, 0, 0},
    EntryCase{"-2147483648", -2147483648.0, 0, 0}, EntryCase{"-2147483649", 0, 0, 0},
    EntryCase{"99999999999", 0, 0, 0},
    // Every separator works between the two values.
    EntryCase{"5 5", 5, 5, 0}, EntryCase{"5,5", 5, 5, 0}, EntryCase{"5x5", 5, 5, 0},
    EntryCase{"5e5", 5, 5, 0}, EntryCase{"5r/5", 5, 5, 2}, EntryCase{"5r5", 5, 5, 2},
    EntryCase{"-0", 0, 0, 0}, EntryCase{"12-", 0, 0, 0}, EntryCase{"5R", 5, 0, 2},
    // A marker after the runs still counts; a later run is ignored.
    EntryCase{"1/2/3+", 1, 2, 4}, EntryCase{"7/ 3", 7, 3, 0},
    // Bytes outside ASCII separate like any other, NUL included; a literal
    // is split where an escape would otherwise take the digit after it.
    // clang-format off
    EntryCase{"5\xC3\x97" "3", 5, 3, 0}, EntryCase{std::string("5\0" "3", 3), 5, 3, 0},
    EntryCase{"\xFF" "9\x80", 9, 0, 0}};
// clang-format on

}  // namespace armorchance::testing_support
