/*
 * Words how each row entered the mean from one table keyed by RowWeight, giving the share, the
 * breakdown's note and the page's short note. Lookups go by the enumerator's value, which the
 * static_assert ties to the table's order. Row "10" counted whole gets its own note in place of
 * the table's empty one.
 */
#include "services/blend_wording.h"

#include <array>
#include <cstddef>

#include "services/enum_table.h"
#include "services/format_chance_text.h"

namespace armorchance {
namespace {

// An empty note or shortNote means nothing is added for that weight.
struct WeightWords {
  RowWeight weight;
  std::string_view share;
  std::string_view note;       // in the breakdown, beside the row
  // Only kNotCounted has one; RowChanceShortText falls back to the chance text where it is empty.
  std::string_view shortNote;  // on the page, in place of the row's chance
};

// clang-format off
constexpr std::array<WeightWords, 4> kWeightWords = {{
    {RowWeight::kWhole,         "1",   "",                                          ""},
    {RowWeight::kBlendedRow,    "0.7", "weight 0.7, blended with the cupola's 0.3", ""},
    {RowWeight::kBlendedCupola, "0.3", "weight 0.3, blended with row 10's 0.7",     ""},
    {RowWeight::kNotCounted,    "0",   "not counted: no cupola (armor 0 or less)",  "not counted"},
}};
// clang-format on

static_assert(InEnumOrder(kWeightWords, &WeightWords::weight),
              "kWeightWords has one row for each weight, in their order");

// Indexes by the enum's value, so the table must stay in enum order.
const WeightWords& WordsOf(RowWeight weight) { return RowOf(kWeightWords, weight); }

}  // namespace

std::string_view WeightShare(RowWeight weight) { return WordsOf(weight).share; }

std::string_view RowBlendNote(const RowBreakdown& row) {
  // Row "10" counted whole is so only because there is no cupola.
  if (row.row == 0 && row.weight == RowWeight::kWhole) return "weight 1: no cupola";
  // Every other row takes its weight's note, which is empty for kWhole, so hit rows other than
  // "10" get none.
  return WordsOf(row.weight).note;
}

std::string RowChanceText(const RowBreakdown& row) {
  // chance is a fraction of 0 to 1, hence the factor of 100: 0.5 becomes 50, written "50.0%".
  return row.chance ? FormatChanceText(*row.chance * 100) : "-";
}

std::string RowChanceShortText(const RowBreakdown& row) {
  const std::string_view shortNote = WordsOf(row.weight).shortNote;
  // A cupola that is not counted shows "not counted" even where a chance was computed.
  return shortNote.empty() ? RowChanceText(row) : std::string(shortNote);
}

std::string_view BlendSentence(bool hasCupola) {
  return hasCupola ? "Row 10 counts 0.7 and the cupola 0.3 of their place in the mean of the "
                     "eight hit rows."
                   : "No cupola (armor 0 or less): row 10 counts whole in the mean of the eight "
                     "hit rows.";
}

}  // namespace armorchance
