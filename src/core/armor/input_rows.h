#pragma once
// The nine rows a player enters, counted in the window's order from 0: the
// hit rows labelled "10", "9", "8", "7", "6", "5", "3", "2", then the cupola.
// Every front end and service counts rows so; only the armor table numbers
// them as the rules do, and TableRowOf is the one conversion.

#include <array>
#include <string_view>

#include "armor/armor_table.h"

namespace armorchance {

inline constexpr int kInputRows = 9;
inline constexpr int kCupolaInput = 8;

// The window's label of each row. There are no hit rows labelled "4" or "1".
inline constexpr std::array<std::string_view, kInputRows> kRowLabels = {
    "10", "9", "8", "7", "6", "5", "3", "2", "Cupola"};

// The armor table's row of an input row: the table's row 0 is never filled.
constexpr int TableRowOf(int inputRow) { return inputRow + kFirstHitRow; }

static_assert(TableRowOf(0) == kFirstHitRow);
static_assert(TableRowOf(kCupolaInput - 1) == kLastHitRow);
static_assert(TableRowOf(kCupolaInput) == kCupolaRow);

}  // namespace armorchance
