#pragma once
// What one calculation was made of: each row's chance as the evaluator used
// it, and how the row labelled "10" and the cupola entered the average.

#include <array>
#include <optional>
#include <string>

#include "armor/input_rows.h"
#include "rules/calc_state.h"

namespace armorchance {

// How a row entered the mean of the eight hit rows.
enum class RowWeight {
  kWhole,          // a hit row counted once (row "10" when there is no cupola)
  kBlendedRow,     // row "10" at 0.7, blended with the cupola
  kBlendedCupola,  // the cupola at 0.3, blended with row "10"
  kNotCounted,     // the cupola with armor 0 or less: no cupola
};

struct RowBreakdown {
  int row = 0;                   // the input row: 0 to 7 the hit rows, 8 the cupola
  std::optional<double> chance;  // 0 to 1; none where no chance was computed
  RowWeight weight = RowWeight::kWhole;
};

struct Breakdown {
  // By input row: "10", "9", "8", "7", "6", "5", "3", "2", then the cupola.
  std::array<RowBreakdown, kInputRows> rows;
  bool hasCupola = false;  // the cupola's First is above 0
  double chancePercent = 0;
  std::string resultText;
};

// The breakdown of the calculation that last ran on `state`.
Breakdown BreakdownOf(const CalcState& state);

}  // namespace armorchance
