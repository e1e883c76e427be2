#pragma once
// The reading notes of one calculation's inputs, by the entry they are
// about, and how the command line words them.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "services/calculate.h"
#include "services/reading_notes.h"

namespace armorchance::cli {

struct EntryNote {
  std::string_view entry;  // a row's name ("10" ... "2", "cupola") or "penetration"
  EntryRole role;
  int row;  // the input row of an armor entry; not read for the penetration
  ReadingNote note;
};

// The notes of the nine armor texts, in the rows' order, then the
// penetration's.
std::vector<EntryNote> NotesOf(const Target& inputs);

// One line per note for stderr: "armorchance-cli: note: [line N: ]the row
// labelled 9: "5.5" is not a whole number and is read as 0".
void AppendNoteLines(std::string& out, const std::vector<EntryNote>& notes,
                     std::optional<std::uint64_t> lineNumber);

// ,"notes":[{"row":"9","text":"5.5","kind":"not-a-whole-number","read_as":"0"}]
void AppendJsonNotes(std::string& out, std::span<const EntryNote> notes);

}  // namespace armorchance::cli
