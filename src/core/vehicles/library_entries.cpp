/*
 * Turns a library or a one-vehicle file into a list of entries, each with its slice of the text,
 * its name and either its read values or a fault message. ReadLibraryEntries reads the text once,
 * keeping entries whose names clash. It lists the vehicles and then the loadouts in text order,
 * with set-aside elements put back where they stood. Each set-aside element is read again alone by
 * ReadEntryAlone, which gives the words of its fault and, where it has one, the name for notes.
 */
#include "vehicles/library_entries.h"

#include <algorithm>
#include <cstddef>
#include <variant>

#include "text/json_string.h"
#include "vehicles/reading.h"
#include "vehicles/vehicle_reader.h"

namespace armorchance::vehicles {
namespace {

// The first string that a "name" of the object's own keys holds.
std::optional<std::string> NameOf(std::string_view element) {
  JsonCursor c(element);
  JsonValue value;
  // Only the object's own keys count. A value that is not a string, under "name" or any other key,
  // is passed over and the search goes on; a text that is not an object has no name.
  if (!c.Value(value) || value.type != JsonValue::Type::kObject) return std::nullopt;
  std::string_view key;
  std::size_t at = 0;
  while (c.NextKey(key, at)) {
    const bool name = key == "name";
    if (!c.Value(value)) return std::nullopt;
    if (name && value.type == JsonValue::Type::kString) return std::string(value.text);
    if (!c.SkipTo(1)) return std::nullopt;
  }
  return std::nullopt;
}

// An element set aside: read alone, as a file of it (a loadout as the one
// loadout of a library) says why.
LibraryEntry AsideEntry(std::string_view text, const SetAside& aside) {
  return ReadEntryAlone(text, aside.begin, aside.end, aside.loadout);
}

}  // namespace

LibraryEntry ReadEntryAlone(std::string_view text, std::size_t begin, std::size_t end,
                            bool loadout) {
  LibraryEntry entry;
  entry.loadout = loadout;
  entry.text = text.substr(begin, end - begin);
  // The name is looked for before the entry is judged, so an entry that cannot be read can still
  // be named in a note; front() needs end greater than begin.
  entry.name = NameOf(entry.text);
  if (entry.text.front() != '{') {
    entry.fault = "is not a JSON object";
    return entry;
  }
  VehicleReader reader;
  if (entry.loadout) {
    // A loadout alone is not a file, so it is wrapped as the only loadout of a library. The reader
    // then judges it by a library's loadout rules, and its shells are that first loadout's.
    const std::string alone = "{\"loadouts\":[" + std::string(entry.text) + "]}";
    std::variant<VehicleText, ReadFault> one = reader.ReadFile(alone);
    if (auto* fault = std::get_if<ReadFault>(&one)) {
      entry.fault = std::move(fault->message);
    } else {
      entry.shells = std::move(std::get<VehicleText>(one).loadouts.front().shells);
    }
    return entry;
  }
  std::variant<VehicleText, ReadFault> one = reader.ReadFile(entry.text);
  if (auto* fault = std::get_if<ReadFault>(&one)) {
    entry.fault = std::move(fault->message);
  } else if (std::get<VehicleText>(one).library) {
    entry.fault = "is a library's object, not a vehicle's";
  } else if (!entry.name) {
    entry.fault = "has no \"name\"";
  } else {
    entry.target = std::get<VehicleText>(one).vehicles.front().target;
  }
  return entry;
}

std::string SetAsideNote(const LibraryEntry& entry, std::size_t place) {
  return std::string(entry.loadout ? "loadout " : "vehicle ") + std::to_string(place) +
         " of the library" + (entry.name ? " (" + MessageQuoted(*entry.name) + ")" : "") +
         " cannot be read (" + entry.fault + ") and is kept as stored";
}

std::variant<std::vector<LibraryEntry>, ReadFault> ReadLibraryEntries(std::string_view text) {
  if (HasByteOrderMark(text)) return std::get<ReadFault>(ReadVehicleText(text));
  VehicleText read;
  std::vector<SetAside> setAside;
  Reading reading(text, NameClashes::kKept, read, &setAside);
  if (!reading.File()) return reading.Fault();
  std::vector<LibraryEntry> entries;
  entries.reserve(read.vehicles.size() + read.loadouts.size() + setAside.size());
  std::stable_partition(setAside.begin(), setAside.end(),
                        [](const SetAside& s) { return !s.loadout; });
  auto aside = setAside.begin();
  // Each shelf in the text's order, the vehicles first, with the elements
  // set aside where they stood.
  const auto asideBefore = [&](bool loadout, std::size_t index) {
    while (aside != setAside.end() && aside->loadout == loadout && aside->before == index) {
      entries.push_back(AsideEntry(text, *aside++));
    }
  };
  for (std::size_t i = 0; i < read.vehicles.size(); ++i) {
    asideBefore(false, i);
    VehicleRead& v = read.vehicles[i];
    LibraryEntry& entry = entries.emplace_back();
    // In a one-vehicle file, the entry is the whole text.
    entry.text = read.library ? text.substr(v.begin, v.end - v.begin) : text;
    entry.name = std::move(v.name);
    // A vehicle without a name is kept with a fault, so Import notes it and does not take it in.
    if (entry.name) {
      entry.target = std::move(v.target);
    } else {
      entry.fault = "has no \"name\"";
    }
  }
  asideBefore(false, read.vehicles.size());
  for (std::size_t i = 0; i < read.loadouts.size(); ++i) {
    asideBefore(true, i);
    LoadoutRead& l = read.loadouts[i];
    LibraryEntry& entry = entries.emplace_back();
    entry.loadout = true;
    entry.text = text.substr(l.begin, l.end - l.begin);
    entry.name = std::move(l.name);
    entry.shells = std::move(l.shells);
  }
  asideBefore(true, read.loadouts.size());
  return entries;
}

}  // namespace armorchance::vehicles
