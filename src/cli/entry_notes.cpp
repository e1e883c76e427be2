#include "cli/entry_notes.h"

#include "cli/command_line.h"
#include "cli/names.h"
#include "cli/text_escapes.h"

namespace armorchance::cli {
namespace {

constexpr std::string_view kPenetration = "penetration";

void Add(std::vector<EntryNote>& notes, std::string_view entry, std::string_view text,
         EntryRole role) {
  for (ReadingNote& n : ReadingNotes(text, role)) notes.push_back({entry, std::move(n)});
}

std::string Subject(std::string_view entry) {
  if (entry == kPenetration) return "the penetration";
  if (entry == RowName(kCupolaInput)) return "the cupola";
  return "the row labelled " + std::string(entry);
}

std::string Wording(const ReadingNote& n) {
  const std::string quoted = JsonQuoted(n.text);
  switch (n.kind) {
    case ReadingNoteKind::kNotAWholeNumber:
      return quoted + " is not a whole number from -2147483648 to 2147483647 and is read as 0";
    case ReadingNoteKind::kLeadingBlank:
      return quoted + " begins with a blank, which empties the entry: it is read as empty";
    case ReadingNoteKind::kValuesIgnored:
      return quoted + " comes after the second value and is ignored";
    case ReadingNoteKind::kPenetrationExtra:
      return quoted + " is read as " + n.readAs + ": only its first value counts";
  }
  return quoted;
}

}  // namespace

std::vector<EntryNote> NotesOf(const Target& inputs) {
  std::vector<EntryNote> notes;
  for (int r = 0; r < kInputRows; ++r) {
    Add(notes, RowName(r), inputs.armorText[static_cast<std::size_t>(r)], EntryRole::kArmor);
  }
  Add(notes, kPenetration, inputs.penetrationText, EntryRole::kPenetration);
  return notes;
}

void AppendNoteLines(std::string& out, const std::vector<EntryNote>& notes,
                     std::optional<std::uint64_t> lineNumber) {
  for (const EntryNote& n : notes) {
    out += kProgramName;
    out += ": note: ";
    if (lineNumber) out += "line " + std::to_string(*lineNumber) + ": ";
    out += Subject(n.entry);
    out += ": ";
    out += Wording(n.note);
    out.push_back('\n');
  }
}

void AppendJsonNotes(std::string& out, std::span<const EntryNote> notes) {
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
