#pragma once
// Where what the rules read from an entry differs from what a person typed,
// as data: the command line and the web page say so, the result stays the
// rules' result.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace armorchance {

enum class ReadingNoteKind {
  kNotAWholeNumber,   // a run such as "5.5", "-", "1-2" is read as 0
  kLeadingBlank,      // a leading blank empties an entry that holds a number after it
  kValuesIgnored,     // values beyond the second are ignored
  kPenetrationExtra,  // the penetration keeps its first value: a second value or marker is ignored
  kOutOfRange,        // a whole number outside the 32-bit signed range, such as 2147483648, is 0
  kNoDigit,           // an entry with letters but no digit at all, such as "abc", reads nothing
  kFullWidthDigits,   // full-width digits, such as "１２" from a phone keyboard, are separators
};

// The stable name of a kind, as JSON and tests write it: "not-a-whole-number",
// "leading-blank", "values-ignored", "penetration-extra", "out-of-range",
// "no-digit", "full-width-digits".
std::string_view ReadingNoteKindName(ReadingNoteKind kind);

struct ReadingNote {
  ReadingNoteKind kind;
  std::string text;    // the part of the entry the note is about, as typed
  std::size_t offset;  // where that part begins in the entry, in bytes
  std::string readAs;  // what the rules make of it: "0", "empty", "ignored", ...
};

enum class EntryRole { kArmor, kPenetration };

// The notes of one entry text, read the way ParseArmorEntry reads it.
std::vector<ReadingNote> ReadingNotes(std::string_view text, EntryRole role);

// The common entry that draws no note, told in one look at each byte: a
// digit first, at most two runs of at most nine digits (one for the
// penetration), and between them only "/", "r", "R" and "+" (nothing for the
// penetration): every run is a whole number, none is ignored, no byte is
// full-width or leading. False says only that ReadingNotes must look.
bool DrawsNoNote(std::string_view text, EntryRole role);

}  // namespace armorchance
