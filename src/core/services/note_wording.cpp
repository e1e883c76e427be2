/*
 * Words reading notes in two forms. The full form splices the rule's readAs into a per-kind
 * template at its "{}" mark. The short form joins the typed text, readAs and a brief reason.
 * NoteSubject supplies the entry name a full note is about.
 */
#include "services/note_wording.h"

#include <array>
#include <cstddef>

#include "armor/input_rows.h"
#include "services/enum_table.h"

namespace armorchance {
namespace {

// A row of wording per note kind, kept in the enum's order as the static_assert below checks.
struct NoteWords {
  ReadingNoteKind kind;
  // After the quoted text, with "{}" where what it is read as goes.
  std::string_view full;
  // Why, in the short form.
  std::string_view reason;
};

// clang-format off
constexpr std::array<NoteWords, 4> kNoteWords = {{
    {ReadingNoteKind::kNotAWholeNumber,
     " is not a whole number from -2147483648 to 2147483647 and is read as {}",
     "not a whole number"},
    {ReadingNoteKind::kLeadingBlank,
     " begins with a blank, which empties the entry: it is read as {}",
     "a leading blank empties the entry"},
    {ReadingNoteKind::kValuesIgnored,
     " comes after the second value and is {}",
     "values after the second are ignored"},
    {ReadingNoteKind::kPenetrationExtra,
     " is read as {}: only its first value counts",
     "only the first value of a penetration counts"},
}};
// clang-format on

static_assert(InEnumOrder(kNoteWords, &NoteWords::kind),
              "kNoteWords has one row for each kind, in the kinds' order");

// The row of a kind in kNoteWords.
const NoteWords& WordsOf(ReadingNoteKind kind) { return RowOf(kNoteWords, kind); }

}  // namespace

std::string NoteSubject(EntryRole role, int inputRow) {
  // A penetration entry returns before inputRow is read, so any value there is ignored.
  if (role == EntryRole::kPenetration) return "the penetration";
  if (inputRow == kCupolaInput) return "the cupola";
  // inputRow must be a valid index into kRowLabels; it is not checked here.
  return "the row labelled " + std::string(kRowLabels[static_cast<std::size_t>(inputRow)]);
}

std::string NoteSentence(const ReadingNote& note, std::string_view quotedText) {
  const std::string_view full = WordsOf(note.kind).full;
  // Every template shown holds "{}", and at + 2 skips its two characters.
  const std::size_t at = full.find("{}");
  std::string out(quotedText);
  // The quoted text is followed by the template's head, readAs, then its tail: kNotAWholeNumber
  // with readAs "0" ends "... and is read as 0".
  out += full.substr(0, at);
  out += note.readAs;
  out += full.substr(at + 2);
  return out;
}

std::string ShortNoteSentence(const ReadingNote& note) {
  // The short form quotes the note's own text in curly quotes rather than taking quoted text from
  // the caller.
  std::string out = "\u201C";
  out += note.text;
  out += "\u201D is read as ";
  out += note.readAs;
  out += ": ";
  out += WordsOf(note.kind).reason;
  return out;
}

}  // namespace armorchance
