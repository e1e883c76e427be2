#include "cli/library_save.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <variant>

#include "cli/file_access.h"
#include "cli/path_text.h"
#include "cli/vehicle_file.h"
#include "text/json_string.h"
#include "vehicles/library_editor.h"
#include "vehicles/vehicle_reader.h"

namespace armorchance::cli {

// The library is read and written under a lock held from the read to the
// rename, so that saves at the same time, of vehicles and of loadouts, all
// stay. What the save makes of the library is the core's editor's.
int SaveToLibrary(const CliRequest& request, std::ostream& err) {
  const bool loadout = request.saveLoadout.has_value();
  const std::string& name = loadout ? *request.saveLoadout : *request.saveVehicle;
  const std::string shown = PathText(request.library);
  const auto refuse = [&](int status, const std::string& why) {
    err << kProgramName << ": " << shown << ": " << MessageQuoted(name) << " was not saved: " << why
        << "; the old file is unchanged\n";
    return status;
  };
  const auto unreadable = [&](std::string_view text, const vehicles::ReadFault& fault) {
    const vehicles::TextPlace place = vehicles::PlaceOf(text, fault.offset);
    err << kProgramName << ": " << shown << ":" << place.line << ":" << place.column << ": "
        << fault.message << "; the library is left as it is\n";
    return kExitUsage;
  };
  // A link stays a link: the file written is its target.
  const std::filesystem::path file = FinalTarget(request.library);
  std::error_code ec;
  if (!file.parent_path().empty()) std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) return refuse(kExitLineFailed, "its folder cannot be made (" + ec.message() + ")");
  std::string why;
  const std::optional<FileLock> lock = FileLock::Take(file, kLockWait, &why);
  if (!lock) return refuse(kExitLineFailed, why);
  // No other save is under way: a new file beside the library is a killed one's.
  RemoveUnfinishedSaves(file);

  std::optional<std::string> stored;
  const std::variant<FoundFile, std::string> found = FindFile(file);
  if (const auto* error = std::get_if<std::string>(&found)) {
    return refuse(kExitLineFailed, "it cannot be read (" + *error + ")");
  }
  if (std::get<FoundFile>(found) == FoundFile::kReadOnly) {
    return refuse(kExitLineFailed, "the library is read-only");
  }
  if (std::get<FoundFile>(found) == FoundFile::kWritable) {
    std::variant<std::string, ReadFailure> read = ReadBounded(file, shown);
    if (auto* failure = std::get_if<ReadFailure>(&read)) {
      err << kProgramName << ": " << failure->message << "; the library is left as it is\n";
      return kExitUsage;
    }
    stored = std::move(std::get<std::string>(read));
  }
  // A library named by hand is judged whole, as --target judges a file; in
  // the default one an entry that cannot be read is set aside.
  if (stored && request.library != DefaultLibraryPath()) {
    auto whole = vehicles::ReadVehicleText(*stored, vehicles::NameClashes::kKept);
    if (auto* fault = std::get_if<vehicles::ReadFault>(&whole)) return unreadable(*stored, *fault);
  }
  vehicles::LibraryEdit edit;
  if (loadout) {
    edit = vehicles::SaveLoadout{name, request.loadout, request.replace};
  } else {
    edit = vehicles::SaveVehicle{name, request.target, request.replace};
  }
  std::variant<vehicles::EditedLibrary, vehicles::EditRefusal> edited =
      vehicles::EditLibrary(stored, edit);
  if (auto* refusal = std::get_if<vehicles::EditRefusal>(&edited)) {
    using Why = vehicles::EditRefusal::Why;
    switch (refusal->why) {
      case Why::kUnreadable:
        return unreadable(*stored, *refusal->fault);
      case Why::kNotALibrary:
        err << kProgramName << ": " << shown << ": " << refusal->message
            << "; the file is left as it is\n";
        return kExitUsage;
      case Why::kTaken:
        err << kProgramName << ": " << shown << ": " << refusal->message
            << "; add --replace to replace it\n";
        return kExitUsage;
      case Why::kTooLarge:
        return refuse(kExitLineFailed, refusal->message);
      default:
        return refuse(kExitUsage, refusal->message);
    }
  }
  const vehicles::EditedLibrary& library = std::get<vehicles::EditedLibrary>(edited);
  for (const std::string& note : library.notes) {
    // A read of the same library for --vehicle has said it already.
    const std::string line = shown + ": " + note;
    if (std::ranges::find(request.libraryNotes, line) == request.libraryNotes.end()) {
      err << WarningLine(line);
    }
  }
  if (const std::string error = ReplaceFile(file, library.text, shown); !error.empty()) {
    err << kProgramName << ": " << error << "\n";
    return kExitLineFailed;
  }
  return 0;
}

}  // namespace armorchance::cli
