#pragma once
// The whole command-line program, from its arguments and streams to its exit
// status, so that tests and benchmarks run exactly what main runs.

#include <iosfwd>

#include "cli/result_output.h"

namespace armorchance::cli {

// Exit status 0; 1 when a batch line failed (or the output or the library
// could not be written); 2 for a usage error, with nothing written to `out`.
// Reading notes go to `err` after the result, unless --quiet.
int RunCli(int argc, const char* const argv[], std::istream& in, std::ostream& out,
           std::ostream& err);

// The batch loop alone: every line of `in`, in order, with one CalcState.
// Failed lines and, unless `quiet`, reading notes are named on `err`.
int RunBatch(std::istream& in, std::ostream& out, std::ostream& err, OutputFormat format,
             bool quiet = false);

}  // namespace armorchance::cli
