#include "cli/run_cli.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <istream>
#include <ostream>
#include <string>
#include <variant>

#include "cli/batch_line.h"
#include "cli/command_line.h"
#include "cli/entry_notes.h"
#include "cli/file_access.h"
#include "cli/result_output.h"
#include "cli/text_escapes.h"
#include "cli/vehicle_file.h"
#include "services/compare_shells.h"
#include "services/hits_table.h"
#include "services/matchups.h"
#include "services/summary_wording.h"
#include "services/sweep_penetration.h"
#include "vehicles/vehicle_names.h"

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
    writer.SweepColumns(buffer, SweepPenetration(request.target, request.sweepShells,
                                                 request.sweep->from, request.sweep->to));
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

// For each shell type asked, the chance in each number of hits.
HitsTable HitsOf(const CliRequest& request) {
  return HitsByShell(request.target, request.sweepShells, request.hits->from, request.hits->to);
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

void RunMatchups(const CliRequest& request, const ResultWriter& writer, std::string& buffer) {
  std::vector<Target> vehicles;
  std::vector<std::string> names;
  for (const MatchupVehicle& vehicle : request.matchupVehicles) {
    vehicles.push_back(vehicle.target);
    names.push_back(vehicle.name);
  }
  const std::vector<MatchupRow> rows =
      Matchups(vehicles, request.loadout, request.target.gameIndex, request.target.deflection);
  writer.Matchups(buffer, names, request.loadout, rows);
}

// Stores the request's armor and kinds in its library, under a lock held
// from the read to the rename, so that saves at the same time all stay. A
// save that is refused or cannot be kept leaves the old file as it was.
int SaveVehicle(const CliRequest& request, std::ostream& err) {
  const std::string& name = *request.saveVehicle;
  const std::string shown = Shown(request.library);
  const auto refuse = [&](int status, const std::string& why) {
    err << kProgramName << ": " << shown << ": " << MessageQuoted(name) << " was not saved: " << why
        << "; the old file is unchanged\n";
    return status;
  };
  // A link stays a link: the file written is its target.
  const std::filesystem::path file = FinalTarget(request.library);
  std::error_code ec;
  if (!file.parent_path().empty()) std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) return refuse(kExitLineFailed, "its folder cannot be made (" + ec.message() + ")");
  std::string why;
  const std::optional<FileLock> lock = FileLock::Take(file, kLockWait, &why);
  if (!lock) return refuse(kExitLineFailed, why);

  VehicleFile library;
  library.library = true;
  struct stat st {};
  if (::stat(file.c_str(), &st) == 0) {
    if ((st.st_mode & 0222) == 0) return refuse(kExitLineFailed, "the library is read-only");
    std::variant<VehicleFile, VehicleFileError> read =
        ReadVehicleFile(file, shown, vehicles::NameClashes::kKept);
    if (auto* error = std::get_if<VehicleFileError>(&read)) {
      err << kProgramName << ": " << error->message << "; the library is left as it is\n";
      return kExitUsage;
    }
    library = std::move(std::get<VehicleFile>(read));
    if (!library.library) {
      err << kProgramName << ": " << shown
          << ": holds one vehicle, not a library (an array); the file is left as it is\n";
      return kExitUsage;
    }
  } else if (errno != ENOENT) {
    return refuse(kExitLineFailed, std::string("it cannot be read (") + std::strerror(errno) + ")");
  }
  const std::vector<std::string> names = Names(library);
  const vehicles::LibraryNames index(names);
  for (const std::vector<std::size_t>& clash : index.Clashes()) {
    err << kProgramName << ": warning: " << shown << ": " << vehicles::ClashNames(names, clash)
        << " are one name in another letter case or form; each is found by its exact name\n";
  }
  const vehicles::LibraryNames::Save save = index.SaveAs(name, request.replace);
  if (!save.clash.empty()) {
    return refuse(kExitUsage, "it would be one name with " +
                                  vehicles::ClashNames(names, save.clash) +
                                  " (the same in another letter case or form); rename them first");
  }
  if (save.taken) {
    err << kProgramName << ": " << shown << ": a vehicle named "
        << MessageQuoted(names[*save.taken])
        << " is there already (names are the same in any letter case or form); add --replace to "
           "replace it\n";
    return kExitUsage;
  }
  const std::string text = LibraryText(library, save.replaces, VehicleJson(name, request.target));
  if (const std::string error = ReplaceFile(file, text, shown); !error.empty()) {
    err << kProgramName << ": " << error << "\n";
    return kExitLineFailed;
  }
  return 0;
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
  std::string line;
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
    if (!std::getline(in, line)) break;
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
  if (request.batch) return RunBatch(in, out, err, request.format, request.quiet);
  if (request.saveVehicle) return SaveVehicle(request, err);

  // A sweep sets the penetration itself: only the armor's notes count.
  std::vector<EntryNote> notes =
      request.matchups ? LoadoutNotes(request.loadout) : NotesOf(request.target);
  if (request.sweep)
    std::erase_if(notes, [](const EntryNote& n) { return n.entry == "penetration"; });

  const ResultWriter& writer = WriterFor(request.format);
  std::string buffer;
  if (request.matchups) {
    RunMatchups(request, writer, buffer);
  } else if (request.summary) {
    buffer = SummaryText(request.target, request.vehicleName, {});
  } else if (request.compare) {
    writer.Comparison(buffer, CompareShells(request.target));
  } else if (request.hits) {
    writer.HitsColumns(buffer, HitsOf(request));
  } else if (request.sweep) {
    RunSweep(request, writer, notes, out, buffer);
  } else {
    RunOnce(request, writer, notes, buffer);
  }
  Flush(out, buffer);
  const int status = Finish(out, err, 0);
  // After the result, so that the result comes first when both go to a terminal.
  if (!request.quiet) WriteNotes(err, notes, std::nullopt);
  return status;
}

}  // namespace armorchance::cli
