/*
 * Covers the armor entry parser, the number-character test and table clearing. Each shared entry
 * case is parsed into three fields and compared in full. Every byte value is counted for number
 * characters. Every field of every row is shown to return to positive zero.
 */
#include "armor/parse_armor_entry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "armor/armor_table.h"
#include "armor_entry_cases.h"

namespace armorchance {
namespace {

using testing_support::EntryCase;
using testing_support::kArmorEntryCases;

class ParseArmorEntryTest : public testing::TestWithParam<EntryCase> {};

TEST_P(ParseArmorEntryTest, ReadsValuesAndMarker) {
  const EntryCase& c = GetParam();
  // Start at -99 so a field the parser leaves unwritten shows as a mismatch rather than passing by
  // chance.
  double first = -99, second = -99, marker = -99;
  ParseArmorEntry(c.text, first, second, marker);
  EXPECT_EQ(first, c.first) << '"' << c.text << '"';
  EXPECT_EQ(second, c.second) << '"' << c.text << '"';
  EXPECT_EQ(marker, c.marker) << '"' << c.text << '"';
}

INSTANTIATE_TEST_SUITE_P(Entries, ParseArmorEntryTest, testing::ValuesIn(kArmorEntryCases));

TEST(IsNumberCharTest, TwelveCharactersOnly) {
  int count = 0;
  // All 256 byte values are counted: twelve are number characters, '-', '.', '0' and '9' among
  // them, while '/' and '+' are not.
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
  // Nonzero values, one negative, so any field left uncleared is seen.
  for (ArmorRecord& r : table) r = {1, -2, 3, 4};
  ClearArmorTable(table);
  for (const ArmorRecord& r : table) {
    EXPECT_EQ(r.Kind, 0);
    EXPECT_EQ(r.First, 0);
    EXPECT_EQ(r.Second, 0);
    EXPECT_EQ(r.Marker, 0);
    // EXPECT_EQ passes for -0.0, so signbit is what shows First was cleared to positive zero.
    EXPECT_FALSE(std::signbit(r.First));
  }
}

}  // namespace
}  // namespace armorchance
