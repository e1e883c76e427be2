#include "cli/library_save.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <variant>

#include "cli/file_access.h"
#include "cli/text_escapes.h"
#include "cli/vehicle_file.h"
#include "vehicles/vehicle_names.h"
#include "vehicles/vehicle_writer.h"

namespace armorchance::cli {

// The library is read and written under a lock held from the read to the
// rename, so that saves at the same time, of vehicles and of loadouts, all
// stay. Names are unique among the vehicles and among the loadouts.
int SaveToLibrary(const CliRequest& request, std::ostream& err) {
  const bool loadout = request.saveLoadout.has_value();
  const std::string& name = loadout ? *request.saveLoadout : *request.saveVehicle;
  const std::string noun = loadout ? "loadout" : "vehicle";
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
          << ": holds one vehicle, not a library; the file is left as it is\n";
      return kExitUsage;
    }
  } else if (errno != ENOENT) {
    return refuse(kExitLineFailed, std::string("it cannot be read (") + std::strerror(errno) + ")");
  }
  const std::vector<std::string> names = loadout ? LoadoutNames(library) : Names(library);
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
    err << kProgramName << ": " << shown << ": a " << noun << " named "
        << MessageQuoted(names[*save.taken])
        << " is there already (names are the same in any letter case or form); add --replace to "
           "replace it\n";
    return kExitUsage;
  }
  const std::string text =
      loadout ? LibraryTextWithLoadout(library, save.replaces,
                                       vehicles::LoadoutJson(name, request.loadout))
              : LibraryText(library, save.replaces, VehicleJson(name, request.target));
  if (const std::string error = ReplaceFile(file, text, shown); !error.empty()) {
    err << kProgramName << ": " << error << "\n";
    return kExitLineFailed;
  }
  return 0;
}

}  // namespace armorchance::cli
