#pragma once
// How a reading note is said, once for every front end: in full, naming the
// entry, as the command line writes it; and short, as the page shows it
// beside the entry it is about.

#include <string>
#include <string_view>

#include "services/reading_notes.h"

namespace armorchance {

// The entry a full note names: "the penetration", "the cupola", "the row
// labelled 9". `inputRow` is read for an armor entry only.
std::string NoteSubject(EntryRole role, int inputRow);

// `"5.5" is not a whole number from -2147483648 to 2147483647 and is read as
// 0`: the note's text as `quotedText` (the front end quotes it as its output
// needs), then what the rules make of it and why.
std::string NoteSentence(const ReadingNote& note, std::string_view quotedText);

// `“5.5” is read as 0: not a whole number`.
std::string ShortNoteSentence(const ReadingNote& note);

}  // namespace armorchance
