#pragma once
// The command line's tables over many results: a shell comparison and a
// penetration sweep over several shell types.

#include <array>
#include <string>

#include "cli/result_output.h"
#include "services/compare_shells.h"
#include "services/sweep_penetration.h"

namespace armorchance::cli {

// One line per shell type: its result without and with deflection, a "*"
// after each result that is its column's highest (text); the columns shell,
// result, percent, best, deflection_result, deflection_percent,
// deflection_best (csv, and one JSON object per shell type).
void AppendComparison(std::string& out, OutputFormat format,
                      const std::array<ShellComparison, kShellTypeCount>& rows);

// The penetration, then one column per shell type (text and csv, each with a
// header line); one JSON object per penetration:
// {"penetration":P,"results":{"AP":{"result":"27.1%","percent":27.08...},...}}.
void AppendSweepTable(std::string& out, OutputFormat format, const SweepTable& table);

}  // namespace armorchance::cli
