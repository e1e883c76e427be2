// The matchups' CSV writes each distinct percent's digits and hits once and
// copies them: every line must still carry its own percent's, where
// percents repeat, interleave and differ in the last bit only.

#include "services/matchups_csv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "services/hits.h"
#include "text/plain_text.h"

namespace armorchance {
namespace {

// The percents repeat 100/3 four times, interleave it with a second repeated value, and put its
// two neighbours one bit above and below it among them, so a line that took a neighbour's cached
// digits or hits would differ from the expected text.
TEST(MatchupsCsvTest, EachLineHasItsOwnPercentsDigitsAndHits) {
  const double third = 100.0 / 3;
  // Fifteen values fill five rows of three cells; the loop at 121 steps by the loadout's size, so
  // the count must be a multiple of three or it reads past the end.
  const std::vector<double> percents = {third,
                                        27.083333333333332,
                                        third,
                                        std::nextafter(third, 100.0),
                                        0,
                                        100,
                                        0.5,
                                        third,
                                        std::nextafter(third, 0.0),
                                        27.083333333333332,
                                        1e-9,
                                        99.99999999999999,
                                        0,
                                        std::nextafter(0.0, 1.0),
                                        third};
  // The expected lines at 132 spell shell types 0, 6 and 3 as AP, HEAT and APCR, so this also pins
  // those names; the penetration text, even "x", is written as it stands.
  const std::vector<LoadoutShell> loadout = {{0, "8"}, {6, "12+3"}, {3, "x"}};
  std::vector<MatchupRow> rows;
  std::vector<std::string> names;
  for (std::size_t i = 0; i < percents.size(); i += loadout.size()) {
    MatchupRow& row = rows.emplace_back();
    for (std::size_t c = 0; c < loadout.size(); ++c) {
      // Only the second shell's cell has its flag set, which each line writes as true.
      row.cells.push_back({{"shown", percents[i + c]}, c == 1});
    }
    // Taken after emplace_back, so vehicles are numbered from 1.
    names.push_back("Vehicle " + std::to_string(rows.size()));
  }

  std::string want;
  // Lines are expected row by row: percent i belongs to vehicle i / 3 and shell i % 3, so i = 4 is
  // Vehicle 2 with HEAT, 12+3 and percent 0.
  for (std::size_t i = 0; i < percents.size(); ++i) {
    const std::size_t c = i % loadout.size();
    want += names[i / loadout.size()] + "," +
            std::string(c == 0   ? "AP"
                        : c == 1 ? "HEAT"
                                 : "APCR") +
            "," + loadout[c].penetrationText + ",shown,";
    // Digits and hits are computed anew for each line here, so any copying of them in the writer
    // must give the same text.
    AppendShortestDouble(want, percents[i]);
    want += c == 1 ? ",true" : ",false";
    AppendHitsCsvFields(want, percents[i]);
    want += "\n";
  }
  std::string got;
  AppendMatchupsCsvLines(got, names, loadout, rows);
  EXPECT_EQ(got, want);
}

}  // namespace
}  // namespace armorchance
