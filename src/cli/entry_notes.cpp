/*
 * Gathers the reading notes of one calculation's inputs and words them for the command line,
 * either as note lines for stderr or as a JSON "notes" array. NotesOf walks the armor rows in
 * order and then the penetration text, tagging each note with its entry name, role and row.
 * AppendNoteLines and AppendJsonNotes each render such a list.
 */
#include "cli/entry_notes.h"

#include "cli/command_line.h"
#include "rules/choice_names.h"
#include "services/note_wording.h"
#include "text/json_string.h"

namespace armorchance::cli {
namespace {

constexpr std::string_view kPenetration = "penetration";

void Add(std::vector<EntryNote>& notes, std::string_view entry, int row, std::string_view text,
         EntryRole role) {
  // A text whose role draws no note is skipped before it is read; otherwise each note it yields is
  // moved into the list with its entry, role and row.
  if (DrawsNoNote(text, role)) return;
  for (ReadingNote& n : ReadingNotes(text, role)) notes.push_back({entry, role, row, std::move(n)});
}

}  // namespace

std::vector<EntryNote> NotesOf(const Target& inputs) {
  std::vector<EntryNote> notes;
  for (int r = 0; r < kInputRows; ++r) {
    Add(notes, RowName(r), r, inputs.armorText[static_cast<std::size_t>(r)], EntryRole::kArmor);
  }
  // kInputRows serves as the penetration's row, one past the last armor row, since the header says
  // the row is not read for the penetration.
  Add(notes, kPenetration, kInputRows, inputs.penetrationText, EntryRole::kPenetration);
  return notes;
}

void AppendNoteLines(std::string& out, const std::vector<EntryNote>& notes,
                     std::optional<std::uint64_t> lineNumber) {
  for (const EntryNote& n : notes) {
    out += kProgramName;
    out += ": note: ";
    // Only a given line number adds the "line N: " prefix; without one the line goes straight from
    // "note: " to the subject.
    if (lineNumber) out += "line " + std::to_string(*lineNumber) + ": ";
    out += NoteSubject(n.role, n.row);
    out += ": ";
    out += NoteSentence(n.note, MessageQuoted(n.note.text));
    out.push_back('\n');
  }
}

void AppendJsonNotes(std::string& out, std::span<const EntryNote> notes) {
  // The leading comma means the array is appended after fields of an object that is already open;
  // an empty list still writes ,"notes":[].
  out += ",\"notes\":[";
  for (std::size_t i = 0; i < notes.size(); ++i) {
    if (i > 0) out.push_back(',');
    out += "{\"row\":";
    AppendJsonString(out, notes[i].entry);
    out += ",\"text\":";
    AppendJsonString(out, notes[i].note.text);
    out += ",\"kind\":";
    AppendJsonString(out, ReadingNoteKindName(notes[i].note.kind));
    out += ",\"read_as\":";
    AppendJsonString(out, notes[i].note.readAs);
    out.push_back('}');
  }
  out.push_back(']');
}

}  // namespace armorchance::cli
