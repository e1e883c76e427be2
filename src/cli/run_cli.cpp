#include "cli/run_cli.h"

#include <algorithm>
#include <filesystem>
#include <istream>
#include <ostream>
#include <string>
#include <variant>

#include "cli/batch_line.h"
#include "cli/command_line.h"
#include "cli/entry_notes.h"
#include "cli/file_access.h"
#include "cli/library_save.h"
#include "cli/result_output.h"
#include "cli/vehicle_file.h"
#include "services/compare_shells.h"
#include "services/hits_table.h"
#include "services/matchups.h"
#include "services/summary_wording.h"
#include "services/sweep_penetration.h"
#include "services/volley.h"

namespace armorchance::cli {
namespace {

// Output is gathered and written in blocks; a batch also writes whatever it
// has whenever its input has nothing more waiting, so that a program feeding
// it one line at a time gets each answer without waiting for the end.
constexpr std::size_t kFlushSize = 1 << 16;

void Flush(std::ostream& out, std::string& buffer) {
  out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
  buffer.clear();
}

int Finish(std::ostream& out, std::ostream& err, int status) {
  out.flush();
  if (!out) {
    err << kProgramName << ": cannot write the output\n";
    return kExitLineFailed;
  }
  return status;
}

void RunOnce(const CliRequest& request, const ResultWriter& writer,
             const std::vector<EntryNote>& notes, std::string& buffer) {
  CalcState state;
  const std::string text = Calculate(state, request.target);
  writer.BeginResults(buffer);
  writer.Result(buffer, CalculationView{request.target, state, text, &notes}, request.breakdown);
}

void RunSweep(const CliRequest& request, const ResultWriter& writer,
              const std::vector<EntryNote>& notes, std::ostream& out, std::string& buffer) {
  if (request.sweepShells.size() > 1) {
    // The command line reads only a range the core sweeps.
    writer.SweepColumns(buffer, SweepPenetration(request.target, request.sweepShells,
                                                 request.sweep->from, request.sweep->to)
                                    .value());
    return;
  }
  // One window, its penetration box retyped for each value.
  CalcState state;
  Target inputs = request.target;
  writer.BeginResults(buffer);
  for (long long p = request.sweep->from; p <= request.sweep->to; ++p) {
    inputs.penetrationText = std::to_string(p);
    const std::string text = Calculate(state, inputs);
    writer.SweepResult(buffer, CalculationView{inputs, state, text, &notes});
    if (buffer.size() >= kFlushSize) Flush(out, buffer);
  }
}

// For each shell type asked, the chance in each number of hits; the command
// line reads only a range the core covers.
HitsTable HitsOf(const CliRequest& request) {
  return HitsByShell(request.target, request.sweepShells, request.hits->from, request.hits->to)
      .value();
}

// The notes of each penetration text of the loadout, once for each text.
std::vector<EntryNote> LoadoutNotes(const std::vector<LoadoutShell>& loadout) {
  std::vector<EntryNote> notes;
  for (std::size_t i = 0; i < loadout.size(); ++i) {
    const std::string& text = loadout[i].penetrationText;
    const auto same = [&text](const LoadoutShell& shell) { return shell.penetrationText == text; };
    if (std::find_if(loadout.begin(), loadout.begin() + static_cast<std::ptrdiff_t>(i), same) !=
        loadout.begin() + static_cast<std::ptrdiff_t>(i)) {
      continue;
    }
    Target in;
    in.penetrationText = text;
    for (const EntryNote& note : NotesOf(in)) {
      if (note.entry == "penetration") notes.push_back(note);
    }
  }
  return notes;
}

// The vehicles a few at a time, each few written before the next is rated,
// so that memory stays bounded whatever the library's size.
void RunMatchups(const CliRequest& request, const ResultWriter& writer, std::ostream& out,
                 std::string& buffer) {
  constexpr std::size_t kCellsAtOnce = 4096;
  MatchupsFrame frame{request.loadout, MatchupNameWidth("vehicle")};
  for (const MatchupVehicle& vehicle : request.matchupVehicles) {
    frame.nameWidth = std::max(frame.nameWidth, MatchupNameWidth(vehicle.name));
  }
  writer.MatchupsHeader(buffer, frame);
  const std::size_t atOnce =
      std::max<std::size_t>(1, kCellsAtOnce / std::max<std::size_t>(1, request.loadout.size()));
  std::vector<Target> vehicles;
  std::vector<std::string> names;
  for (std::size_t first = 0; first < request.matchupVehicles.size(); first += atOnce) {
    vehicles.clear();
    names.clear();
    for (std::size_t v = first; v < std::min(first + atOnce, request.matchupVehicles.size()); ++v) {
      vehicles.push_back(request.matchupVehicles[v].target);
      names.push_back(request.matchupVehicles[v].name);
    }
    const std::vector<MatchupRow> rows =
        Matchups(vehicles, request.loadout, request.target.gameIndex, request.target.deflection);
    writer.MatchupsLines(buffer, frame, names, rows);
    if (buffer.size() >= kFlushSize) Flush(out, buffer);
  }
}

void WriteNotes(std::ostream& err, const std::vector<EntryNote>& notes,
                std::optional<std::uint64_t> lineNumber) {
  if (notes.empty()) return;
  std::string lines;
  AppendNoteLines(lines, notes, lineNumber);
  err << lines;
}

}  // namespace

int RunBatch(std::istream& in, std::ostream& out, std::ostream& err, OutputFormat format,
             bool quiet) {
  CalcState state;
  BatchLineReader reader;
  std::string buffer;
  std::string notes;
  InputLine line;
  std::uint64_t lineNumber = 0;
  bool failed = false;
  const ResultWriter& writer = WriterFor(format);
  writer.BeginBatch(buffer);
  // A failed write stops the batch at once, with one message: its answers
  // would go nowhere.
  const auto outputLost = [&] {
    err << kProgramName << ": cannot write the output; the batch stopped at line " << lineNumber
        << '\n';
    return kExitLineFailed;
  };
  while (true) {
    if (!buffer.empty() && in.rdbuf()->in_avail() <= 0) {
      Flush(out, buffer);
      out.flush();
      if (!out) return outputLost();
      if (!notes.empty()) Flush(err, notes);
    }
    if (!ReadInputLine(in, line, kMaxInputBytes)) break;
    ++lineNumber;
    const BatchLineOutcome outcome =
        AppendBatchLine(reader, state, line, lineNumber, writer, buffer);
    if (!outcome.error.empty()) {
      failed = true;
      notes += std::string(kProgramName) + ": line " + std::to_string(lineNumber) + ": " +
               outcome.error + '\n';
    }
    if (!quiet && !outcome.notes.empty()) AppendNoteLines(notes, outcome.notes, lineNumber);
    if (buffer.size() >= kFlushSize) {
      Flush(out, buffer);
      if (!out) return outputLost();
      Flush(err, notes);
    }
  }
  Flush(out, buffer);
  Flush(err, notes);
  return Finish(out, err, failed ? kExitLineFailed : 0);
}

int RunCli(int argc, const char* const argv[], std::istream& in, std::ostream& out,
           std::ostream& err) {
  std::variant<CliRequest, CliExit> parsed = ParseCommandLine(argc, argv);
  if (const auto* exit = std::get_if<CliExit>(&parsed)) {
    out << exit->out;
    err << exit->err;
    return Finish(out, err, exit->status);
  }
  const CliRequest& request = std::get<CliRequest>(parsed);
  for (const std::string& note : request.libraryNotes) err << WarningLine(note);
  if (request.mode == Mode::kBatch) return RunBatch(in, out, err, request.format, request.quiet);
  if (request.mode == Mode::kSaveVehicle || request.mode == Mode::kSaveLoadout) {
    return SaveToLibrary(request, err);
  }

  // A sweep sets the penetration itself, and a volley's lines their own:
  // only the armor's notes count, and the notes of the lines' penetrations.
  std::vector<EntryNote> notes =
      request.mode == Mode::kMatchups ? LoadoutNotes(request.loadout) : NotesOf(request.target);
  if (request.mode == Mode::kSweep || request.mode == Mode::kVolley)
    std::erase_if(notes, [](const EntryNote& n) { return n.entry == "penetration"; });
  if (request.mode == Mode::kVolley) {
    std::vector<LoadoutShell> shells;
    for (const VolleyLine& line : request.volley) {
      shells.push_back(LoadoutShell{line.shellTypeIndex, line.penetrationText});
    }
    const std::vector<EntryNote> penetrations = LoadoutNotes(shells);
    notes.insert(notes.end(), penetrations.begin(), penetrations.end());
  }

  const ResultWriter& writer = WriterFor(request.format);
  std::string buffer;
  switch (request.mode) {
    case Mode::kMatchups:
      RunMatchups(request, writer, out, buffer);
      break;
    case Mode::kSummary:
      buffer = SummaryText(request.target, request.vehicleName, {});
      break;
    case Mode::kCompare:
      writer.Comparison(buffer, CompareShells(request.target));
      break;
    case Mode::kHits:
      writer.HitsColumns(buffer, HitsOf(request));
      break;
    case Mode::kSweep:
      RunSweep(request, writer, notes, out, buffer);
      break;
    case Mode::kVolley:
      writer.Volley(buffer, request.volley, Volley(request.target, request.volley));
      break;
    case Mode::kResult:
    case Mode::kBatch:        // answered above
    case Mode::kSaveVehicle:  // answered above
    case Mode::kSaveLoadout:  // answered above
      RunOnce(request, writer, notes, buffer);
      break;
  }
  Flush(out, buffer);
  const int status = Finish(out, err, 0);
  // After the result, so that the result comes first when both go to a terminal.
  if (!request.quiet) WriteNotes(err, notes, std::nullopt);
  return status;
}

}  // namespace armorchance::cli
