/*
 * Applies one edit to a library text and writes the whole text again. EditLibrary reads the stored
 * text onto two Shelves, each a list of Items, where an Item views an entry's text as stored or a
 * text the edit made. It then runs one of Save, Rename, Delete or Import on those lists, joins
 * them with LibraryText and refuses a result over the limit. Texts the edit makes live in the
 * Shelves' deque, whose elements keep their addresses as it grows, so every view stays valid until
 * the text is joined. Entries that cannot be read keep their stored text and go back where they
 * stood.
 */
#include "vehicles/library_editor.h"

#include <algorithm>
#include <array>
#include <deque>
#include <unordered_map>

#include "text/json_string.h"
#include "text/unicode.h"
#include "vehicles/library_entries.h"
#include "vehicles/reading.h"
#include "vehicles/vehicle_names.h"
#include "vehicles/vehicle_reader.h"
#include "vehicles/vehicle_writer.h"

namespace armorchance::vehicles {
namespace {

constexpr std::string_view Noun(Shelf shelf) {
  return shelf == Shelf::kVehicles ? "vehicle" : "loadout";
}

// One entry of a shelf: its text as stored, or as the edit writes it.
struct Item {
  std::string_view text;
  // Empty for an entry whose name could not be read; Names gives "" in its place.
  std::optional<std::string> name;
  // False only for a set-aside entry whose own reading failed; Rename refuses such an entry.
  bool readable = true;
  // When set, Renamed writes from this entry's values instead of reading the text again; it points
  // into the imported vector that EditLibrary owns.
  const LibraryEntry* entry = nullptr;  // an imported entry, with its values read
};

// The library's two shelves, with the texts the edit makes.
class Shelves {
 public:
  std::array<std::vector<Item>, 2> items;

  // Index 0 holds the vehicles and 1 the loadouts, by the enum's order; Text hands them to
  // LibraryText in that order.
  std::vector<Item>& Of(Shelf shelf) { return items[static_cast<std::size_t>(shelf)]; }

  // Returns a view of the string kept in the deque. A deque leaves its earlier elements in place
  // on emplace_back, so views returned before stay valid.
  std::string_view Own(std::string text) { return owned_.emplace_back(std::move(text)); }

  // The names of a shelf, "" for an entry without one.
  std::vector<std::string> Names(Shelf shelf) {
    std::vector<std::string> names;
    names.reserve(Of(shelf).size());
    for (const Item& item : Of(shelf)) names.push_back(item.name.value_or(""));
    return names;
  }

  std::string Text() const {
    std::array<std::vector<std::string_view>, 2> texts;
    for (std::size_t s = 0; s < 2; ++s) {
      texts[s].reserve(items[s].size());
      for (const Item& item : items[s]) texts[s].push_back(item.text);
    }
    return LibraryText(std::span<const std::string_view>(texts[0]),
                       std::span<const std::string_view>(texts[1]));
  }

 private:
  std::deque<std::string> owned_;
};

EditRefusal Refusal(EditRefusal::Why why, std::string message) {
  EditRefusal refusal;
  refusal.why = why;
  refusal.message = std::move(message);
  return refusal;
}

std::string ClashNote(const std::vector<std::string>& names,
                      const std::vector<std::size_t>& clash) {
  return ClashNames(names, clash) +
         " are one name in another letter case or form; each is found by its exact name";
}

std::string TakenMessage(Shelf shelf, std::string_view name) {
  return "a " + std::string(Noun(shelf)) + " named " + MessageQuoted(name) +
         " is there already (names are the same in any letter case or form)";
}

std::string ClashMessage(const std::vector<std::string>& names,
                         const std::vector<std::size_t>& clash) {
  return "it would be one name with " + ClashNames(names, clash) +
         " (the same in another letter case or form); rename them first";
}

std::optional<EditRefusal> NameRefusal(std::string_view name) {
  if (const std::optional<std::string> fault = NameFault(name)) {
    return Refusal(EditRefusal::Why::kName, "the name " + MessageQuoted(name) + " " + *fault);
  }
  return std::nullopt;
}

// The entry's text under another name.
std::string Renamed(const LibraryEntry& entry, std::string_view name) {
  return entry.loadout ? LoadoutJson(name, *entry.shells) : VehicleJson(name, *entry.target);
}

std::string Renamed(const Item& item, Shelf shelf, std::string_view name) {
  if (item.entry != nullptr) return Renamed(*item.entry, name);
  return Renamed(ReadEntryAlone(item.text, 0, item.text.size(), shelf == Shelf::kLoadouts), name);
}

// A save: the entry's new text in place of the one of its name, or added;
// the shelf's clashes noted.
std::optional<EditRefusal> Save(Shelves& shelves, Shelf shelf, std::string_view name, bool replace,
                                std::string text, std::vector<std::string>& notes) {
  // The name rules come first. Then every clash group already on the shelf is noted for the
  // result, whatever this save does.
  if (auto refusal = NameRefusal(name)) return refusal;
  const std::vector<std::string> names = shelves.Names(shelf);
  const LibraryNames index(names);
  for (const std::vector<std::size_t>& clash : index.Clashes()) {
    notes.push_back(ClashNote(names, clash));
  }
  // A clash is refused before a taken name. When replaces is set, the new item overwrites that
  // place and keeps the entry's position; otherwise it goes to the shelf's end.
  const LibraryNames::Save save = index.SaveAs(name, replace);
  if (!save.clash.empty())
    return Refusal(EditRefusal::Why::kClash, ClashMessage(names, save.clash));
  if (save.taken) {
    EditRefusal refusal =
        Refusal(EditRefusal::Why::kTaken, TakenMessage(shelf, names[*save.taken]));
    refusal.takenName = names[*save.taken];
    return refusal;
  }
  const Item item{shelves.Own(std::move(text)), std::string(name)};
  if (save.replaces) {
    shelves.Of(shelf)[*save.replaces] = item;
  } else {
    shelves.Of(shelf).push_back(item);
  }
  return std::nullopt;
}

// The one entry a name finds on a shelf.
std::variant<std::size_t, EditRefusal> Found(Shelves& shelves, Shelf shelf, std::string_view name) {
  const std::vector<std::string> names = shelves.Names(shelf);
  // When Find reports several matches, the edit is refused rather than choosing one of them.
  const LibraryNames::Found found = LibraryNames(names).Find(name);
  if (!found.several.empty()) {
    return Refusal(EditRefusal::Why::kClash,
                   MessageQuoted(name) + " is " + ClashNames(names, found.several) +
                       " (the same in another letter case or form): give one exactly");
  }
  if (!found.index) {
    return Refusal(EditRefusal::Why::kNotFound,
                   "no " + std::string(Noun(shelf)) + " is named " + MessageQuoted(name));
  }
  return *found.index;
}

std::optional<EditRefusal> Rename(Shelves& shelves, const RenameEntry& edit) {
  std::variant<std::size_t, EditRefusal> from = Found(shelves, edit.shelf, edit.from);
  if (auto* refusal = std::get_if<EditRefusal>(&from)) return std::move(*refusal);
  const std::size_t at = std::get<std::size_t>(from);
  Item& item = shelves.Of(edit.shelf)[at];
  if (!item.readable) {
    return Refusal(EditRefusal::Why::kSetAside,
                   MessageQuoted(edit.from) + " cannot be read, so it cannot be renamed");
  }
  // The new name is checked only after the entry is found, so a missing entry is reported before a
  // bad name.
  if (auto refusal = NameRefusal(edit.to)) return refusal;
  const std::vector<std::string> names = shelves.Names(edit.shelf);
  const LibraryNames::Found to = LibraryNames(names).Find(edit.to);
  if (!to.several.empty())
    return Refusal(EditRefusal::Why::kClash, ClashMessage(names, to.several));
  // Finding the entry itself is allowed, so "tiger" may become "Tiger", or a name may be given
  // again unchanged.
  if (to.index && *to.index != at) {
    EditRefusal refusal =
        Refusal(EditRefusal::Why::kTaken, TakenMessage(edit.shelf, names[*to.index]));
    refusal.takenName = names[*to.index];
    return refusal;
  }
  // The text is written again under the new name from values read out of the stored text, and kept
  // in the deque; the item keeps its place.
  item.text = shelves.Own(Renamed(item, edit.shelf, edit.to));
  item.name = edit.to;
  return std::nullopt;
}

std::optional<EditRefusal> Delete(Shelves& shelves, const DeleteEntry& edit) {
  std::variant<std::size_t, EditRefusal> found = Found(shelves, edit.shelf, edit.name);
  if (auto* refusal = std::get_if<EditRefusal>(&found)) return std::move(*refusal);
  std::vector<Item>& items = shelves.Of(edit.shelf);
  // Later entries move up one place, and no other entry changes.
  items.erase(items.begin() + static_cast<std::ptrdiff_t>(std::get<std::size_t>(found)));
  return std::nullopt;
}

// The entries of another file, each under the name rules, each taken name
// as the caller answers.
std::optional<EditRefusal> Import(Shelves& shelves, const ImportFile& edit,
                                  std::vector<LibraryEntry>& imported,
                                  std::vector<std::string>& notes) {
  // The whole imported file is read before anything changes; if the reader refuses it, its fault
  // is reported and nothing comes in.
  std::variant<std::vector<LibraryEntry>, ReadFault> read = ReadLibraryEntries(edit.text);
  if (auto* fault = std::get_if<ReadFault>(&read)) {
    EditRefusal refusal = Refusal(EditRefusal::Why::kUnreadable, fault->message);
    refusal.fault = std::move(*fault);
    return refusal;
  }
  // Moved into the caller's vector so each Item's entry pointer stays valid until the library is
  // joined.
  imported = std::move(std::get<std::vector<LibraryEntry>>(read));
  for (const Shelf shelf : {Shelf::kVehicles, Shelf::kLoadouts}) {
    const std::vector<std::string> names = shelves.Names(shelf);
    // Holds the shelf's names from before this import. Its places stay right, because imports only
    // overwrite in place or append.
    const LibraryNames stored(names);
    std::vector<Item>& items = shelves.Of(shelf);
    // The keys of the names taken in so far, each to its place on the shelf.
    std::unordered_map<std::string, std::size_t> taken;
    // A name counts as free for "keep both" only if it matches no stored name in any case or form
    // and no name imported so far.
    const auto free = [&](std::string_view name) {
      const LibraryNames::Found found = stored.Find(name);
      return !found.index && found.several.empty() && !taken.contains(CaselessKey(name));
    };
    // Counts this shelf's entries in the file's order, unreadable ones included, so a note's
    // "vehicle 3" is the third vehicle of the imported file.
    std::size_t number = 0;
    for (const LibraryEntry& entry : imported) {
      if ((shelf == Shelf::kLoadouts) != entry.loadout) continue;
      const std::string which = std::string(Noun(shelf)) + " " + std::to_string(++number);
      if (!entry.fault.empty()) {
        notes.push_back("imported " + which + " cannot be read (" + entry.fault +
                        ") and was not taken in");
        continue;
      }
      const std::string& name = *entry.name;
      if (const std::optional<std::string> fault = NameFault(name)) {
        notes.push_back("imported " + which + ": the name " + MessageQuoted(name) + " " + *fault +
                        ", so it was not taken in");
        continue;
      }
      std::optional<std::size_t> place;  // of the entry whose name it has
      // A name imported earlier in this call takes precedence over a stored one. With neither, a
      // match of several stored names is a clash, leaving no single place to replace.
      if (const auto it = taken.find(CaselessKey(name)); it != taken.end()) place = it->second;
      const LibraryNames::Found found = stored.Find(name);
      if (!place && found.index) place = *found.index;
      const bool clash = !place && !found.several.empty();
      std::string_view text = entry.text;
      std::string as = name;
      if (place || clash) {
        // Without a callback, every taken name is skipped. Replace cannot choose among clashing
        // names, so it skips too.
        const TakenAnswer answer = edit.answer ? edit.answer(shelf, name) : TakenAnswer::kSkip;
        if (answer == TakenAnswer::kSkip || (clash && answer == TakenAnswer::kReplace)) {
          notes.push_back("imported " + which + " " + MessageQuoted(name) +
                          " was skipped: the name is taken");
          continue;
        }
        if (answer == TakenAnswer::kKeepBoth) {
          as.clear();
          // Tries "Name (2)" to "Name (999)" and takes the first that passes the name rules and is
          // free; with "Tiger" and "Tiger (2)" stored, that is "Tiger (3)". If none is free, the
          // entry is skipped.
          for (int n = 2; n < 1000 && as.empty(); ++n) {
            const std::string candidate = name + " (" + std::to_string(n) + ")";
            if (!NameFault(candidate) && free(candidate)) as = candidate;
          }
          if (as.empty()) {
            notes.push_back("imported " + which + " " + MessageQuoted(name) +
                            " was skipped: no free name was found for it");
            continue;
          }
          // The renamed text is written from the entry's values and appended, instead of taking
          // the taken entry's place.
          text = shelves.Own(Renamed(entry, as));
          place.reset();
        }
      }
      // Replace overwrites at the found place and keeps the stored position. A new entry is
      // recorded under its caseless key, so later imports of that name find it.
      if (place) {
        items[*place] = Item{text, as, true, &entry};
      } else {
        taken[CaselessKey(as)] = items.size();
        items.push_back(Item{text, as, true, &entry});
      }
    }
  }
  return std::nullopt;
}

EditRefusal Unreadable(ReadFault fault) {
  EditRefusal refusal = Refusal(EditRefusal::Why::kUnreadable, fault.message);
  refusal.fault = std::move(fault);
  return refusal;
}

// The stored library on its shelves, each entry's text as stored: its
// vehicles read one by one and not kept, an entry that cannot be read set
// aside and named in a note.
std::optional<EditRefusal> ReadStored(std::string_view stored, Shelves& shelves,
                                      std::vector<std::string>& notes) {
  // A text with a byte-order mark takes its fault from ReadVehicleText, so it is refused in the
  // reader's own words.
  if (HasByteOrderMark(stored)) return Unreadable(std::get<ReadFault>(ReadVehicleText(stored)));
  VehicleText read;
  std::vector<SetAside> setAside;
  std::vector<VehicleSpan> spans;
  // kKept reads entries whose names clash instead of refusing the file. Read vehicles come back as
  // spans of the stored text, and elements that fail are listed in setAside.
  Reading reading(stored, NameClashes::kKept, read, &setAside, &spans);
  if (!reading.File()) return Unreadable(reading.Fault());
  if (!read.library)
    return Refusal(EditRefusal::Why::kNotALibrary, "holds one vehicle, not a library");
  const auto text = [&](std::size_t begin, std::size_t end) {
    return stored.substr(begin, end - begin);
  };
  // A set-aside element is read alone to find its fault and name. Its number in the note is its
  // 1-based position on the shelf, items.size() + 1, and an element that reads well alone stays
  // readable.
  const auto aside = [&](const SetAside& a) {
    const Shelf shelf = a.loadout ? Shelf::kLoadouts : Shelf::kVehicles;
    LibraryEntry entry = ReadEntryAlone(stored, a.begin, a.end, a.loadout);
    std::vector<Item>& items = shelves.Of(shelf);
    if (!entry.fault.empty()) notes.push_back(SetAsideNote(entry, items.size() + 1));
    items.push_back(Item{entry.text, std::move(entry.name), entry.fault.empty()});
  };
  auto next = setAside.begin();
  // Adds the set-aside elements that stood before the index-th read entry of the shelf. It looks
  // only at the front, so within each shelf they must come in text order, which the stable
  // partition keeps while moving vehicles first to match the loops below.
  const auto asideBefore = [&](bool loadout, std::size_t index) {
    while (next != setAside.end() && next->loadout == loadout && next->before == index) {
      aside(*next++);
    }
  };
  std::stable_partition(setAside.begin(), setAside.end(),
                        [](const SetAside& a) { return !a.loadout; });
  // Reset after the reordering, so the walk starts at the first set-aside vehicle.
  next = setAside.begin();
  for (std::size_t i = 0; i < spans.size(); ++i) {
    asideBefore(false, i);
    shelves.Of(Shelf::kVehicles)
        .push_back(Item{text(spans[i].begin, spans[i].end), std::move(spans[i].name)});
  }
  // Elements after the last read vehicle, or on a shelf with none read, go at its end.
  asideBefore(false, spans.size());
  for (std::size_t i = 0; i < read.loadouts.size(); ++i) {
    asideBefore(true, i);
    LoadoutRead& l = read.loadouts[i];
    shelves.Of(Shelf::kLoadouts).push_back(Item{text(l.begin, l.end), std::move(l.name)});
  }
  asideBefore(true, read.loadouts.size());
  return std::nullopt;
}

}  // namespace

std::string SizeLimitText() {
  // Shifting 16 << 20 right by 20 gives 16, so the text reads "16 MB (16777216 bytes)".
  return std::to_string(kMaxLibraryBytes >> 20) + " MB (" + std::to_string(kMaxLibraryBytes) +
         " bytes)";
}

std::variant<EditedLibrary, EditRefusal> EditLibrary(std::optional<std::string_view> stored,
                                                     const LibraryEdit& edit, std::size_t limit) {
  EditedLibrary edited;
  Shelves shelves;
  // Without a stored text the shelves start empty, so a first save makes a library of one entry.
  if (stored) {
    std::optional<EditRefusal> refusal = ReadStored(*stored, shelves, edited.notes);
    if (refusal) return std::move(*refusal);
  }
  std::vector<LibraryEntry> imported;
  std::optional<EditRefusal> refusal;
  if (const auto* save = std::get_if<SaveVehicle>(&edit)) {
    refusal = Save(shelves, Shelf::kVehicles, save->name, save->replace,
                   VehicleJson(save->name, save->target), edited.notes);
  } else if (const auto* loadout = std::get_if<SaveLoadout>(&edit)) {
    // A loadout's shells are checked before its name, so a saved loadout is never one the reader
    // would refuse.
    if (const std::optional<std::string> fault = ShellsFault(loadout->shells)) {
      return Refusal(EditRefusal::Why::kShells, "the loadout " + *fault);
    }
    refusal = Save(shelves, Shelf::kLoadouts, loadout->name, loadout->replace,
                   LoadoutJson(loadout->name, loadout->shells), edited.notes);
  } else if (const auto* rename = std::get_if<RenameEntry>(&edit)) {
    refusal = Rename(shelves, *rename);
  } else if (const auto* remove = std::get_if<DeleteEntry>(&edit)) {
    refusal = Delete(shelves, *remove);
  } else {
    // ImportFile is the only alternative left.
    refusal = Import(shelves, std::get<ImportFile>(edit), imported, edited.notes);
  }
  if (refusal) return std::move(*refusal);
  // Every entry is written again, touched or not, and the result is then measured; a refused edit
  // returns no text.
  edited.text = shelves.Text();
  if (edited.text.size() > limit) {
    EditRefusal tooLarge = Refusal(
        EditRefusal::Why::kTooLarge,
        "it would make the library " + std::to_string(edited.text.size()) +
            " bytes, more than the " +
            (limit == kMaxLibraryBytes ? SizeLimitText() : std::to_string(limit) + " bytes") +
            " a library may hold");
    return tooLarge;
  }
  return edited;
}

}  // namespace armorchance::vehicles
