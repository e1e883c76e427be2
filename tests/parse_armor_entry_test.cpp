/*
 * Checks ParseArmorEntry on hand-picked entry texts, IsNumberChar over every byte value, and
 * ClearArmorTable on a filled table. Each entry case gives the first value, second value and
 * marker that the parser must write. The outputs start at -99, so a value the parser fails to
 * write shows up as a failure.
 */
#include "armor/parse_armor_entry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "armor/armor_table.h"

namespace armorchance {
namespace {

// The expected values are doubles compared with EXPECT_EQ, so each must come out exactly; the
// lowest int is written as -2147483648.0 for that reason.
struct EntryCase {
  std::string text;
  double first, second, marker;
};

class ParseArmorEntryTest : public testing::TestWithParam<EntryCase> {};

TEST_P(ParseArmorEntryTest, ReadsValuesAndMarker) {
  const EntryCase& c = GetParam();
  double first = -99, second = -99, marker = -99;
  ParseArmorEntry(c.text, first, second, marker);
  // The text is printed between quotes so that a leading or trailing blank in a failing case can
  // be seen.
  EXPECT_EQ(first, c.first) << '"' << c.text << '"';
  EXPECT_EQ(second, c.second) << '"' << c.text << '"';
  EXPECT_EQ(marker, c.marker) << '"' << c.text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ParseArmorEntryTest,
    testing::Values(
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
        // Bytes outside ASCII separate like any other, NUL included.
        EntryCase{"5\xC3\x97" "3", 5, 3, 0}, EntryCase{std::string("5\0" "3", 3), 5, 3, 0},
        EntryCase{"\xFF" "9\x80", 9, 0, 0}));

TEST(IsNumberCharTest, TwelveCharactersOnly) {
  int count = 0;
  // The cast through unsigned char asks about each byte value 0 to 255 once; exactly twelve of
  // them must be accepted.
  for (int c = 0; c < 256; ++c) count += IsNumberChar(static_cast<unsigned char>(c)) ? 1 : 0;
  EXPECT_EQ(count, 12);
  EXPECT_TRUE(IsNumberChar('-'));
  EXPECT_TRUE(IsNumberChar('.'));
  EXPECT_TRUE(IsNumberChar('0'));
  EXPECT_TRUE(IsNumberChar('9'));
  EXPECT_FALSE(IsNumberChar('/'));
  EXPECT_FALSE(IsNumberChar('+'));
}

TEST(ClearArmorTableTest, ZeroesEveryFieldOfEveryRow) {
  ArmorTableRows table;
  // Each field is set to a nonzero value first, so every field that stays unwritten fails.
  for (ArmorRecord& r : table) r = {1, -2, 3, 4};
  ClearArmorTable(table);
  for (const ArmorRecord& r : table) {
    EXPECT_EQ(r.Kind, 0);
    EXPECT_EQ(r.First, 0);
    EXPECT_EQ(r.Second, 0);
    EXPECT_EQ(r.Marker, 0);
    // -0.0 compares equal to 0, so only signbit tells the two apart here.
    EXPECT_FALSE(std::signbit(r.First));
  }
}

}  // namespace
}  // namespace armorchance
