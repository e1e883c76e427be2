// The one library editor: each edit of a stored text gives the library the
// reader then reads, or a refusal with the library unchanged.

#include "vehicles/library_editor.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "services/start_values.h"
#include "text/json_string.h"
#include "text/name_list.h"
#include "vehicles/library_entries.h"
#include "vehicles/vehicle_names.h"

namespace armorchance::vehicles {
namespace {

// "refused: message" for a refusal, else the entries the new text reads as
// (a name, or !name for one set aside), then each note after "|".
std::string Outcome(std::optional<std::string_view> stored, const LibraryEdit& edit,
                    std::size_t limit = kMaxLibraryBytes) {
  // Outcome runs the edit and then reads the edited text back with ReadLibraryEntries, so each
  // case checks the round trip: what the editor writes must be what the reader then accepts.
  auto edited = EditLibrary(stored, edit, limit);
  // A refusal is compared by its whole message, so any change to the editor's wording shows up
  // here as a failing case.
  if (const auto* refusal = std::get_if<EditRefusal>(&edited))
    return "refused: " + refusal->message;
  const EditedLibrary& library = std::get<EditedLibrary>(edited);
  // The result is read again rather than taken from the editor, so an edit that writes a text the
  // reader rejects comes out as "unreadable: " plus the reader's message.
  auto read = ReadLibraryEntries(library.text);
  if (const auto* fault = std::get_if<ReadFault>(&read)) return "unreadable: " + fault->message;
  std::string out;
  for (const LibraryEntry& e : std::get<std::vector<LibraryEntry>>(read)) {
    if (!out.empty()) out += ",";
    // Each entry becomes one token: "L:" for a loadout, "!" for an entry with a fault (set aside
    // and kept as stored), then the name, or "-" if it has none. For example "A,!B,C" means B
    // could not be read.
    out += std::string(e.loadout ? "L:" : "") + (e.fault.empty() ? "" : "!") + e.name.value_or("-");
  }
  // Notes come after the entries, each after " | ", in the order the editor gave them.
  for (const std::string& note : library.notes) out += " | " + note;
  return out;
}

SaveVehicle Vehicle(std::string name, bool replace = false) {
  // Every saved vehicle carries the same StartInputs, so only the name and the replace flag differ
  // between cases.
  return SaveVehicle{std::move(name), StartInputs(), replace};
}

ImportFile Answering(std::string_view text, TakenAnswer answer) {
  // The callback gets the shelf and the taken name and gives the same answer for each of them, so
  // one case shows one answer applied across a whole import.
  return ImportFile{text, [answer](Shelf, std::string_view) { return answer; }};
}

TEST(LibraryEditorTest, EditsByTheNameRulesAndKeepsWhatCannotBeRead) {
  const std::string tiger = R"([{"name":"Tiger"}])";
  // Two names that differ only in letter case: the editor's case rules treat them as one name, but
  // each stays reachable by its exact spelling.
  const std::string clash = R"([{"name":"Tiger"},{"name":"TIGER"}])";
  // The second entry has the unknown armor row "11", so it reads with a fault while "A" stays
  // usable.
  const std::string bad = R"([{"name":"A"},{"name":"B","armor":{"11":"5"}}])";
  // The object form with "vehicles" and "loadouts", used for the cases on the loadout shelf.
  const std::string loadouts =
      R"({"vehicles":[],"loadouts":[{"name":"75mm","shells":[{"shell":"AP","penetration":"8"}]}]})";
  // The first name holds the JSON escape for U+0001, a control character the import refuses. The
  // second, "tiger", clashes with the stored "Tiger".
  const std::string imported =
      "[{\"name\":\"bad\\u0001name\"},{\"name\":\"tiger\"},{\"name\":\"Ok\"}]";
  // A stored value of nullopt means no library is stored yet, and a save then starts a new one.
  const struct {
    std::optional<std::string_view> stored;
    LibraryEdit edit;
    std::string outcome;
  } cases[] = {
      {std::nullopt, Vehicle("Tiger"), "Tiger"},
      // A name in a case clash.
      {tiger, Vehicle("TIGER"),
       "refused: a vehicle named \"Tiger\" is there already (names are the same in any letter "
       "case or form)"},
      {tiger, Vehicle("TIGER", true), "TIGER"},
      {clash, Vehicle("tiger", true),
       "refused: it would be one name with the names \"Tiger\" and \"TIGER\" (the same in another "
       "letter case or form); rename them first"},
      {clash, Vehicle("TIGER", true),
       "Tiger,TIGER | the names \"Tiger\" and \"TIGER\" are one name in another letter case or "
       "form; each is found by its exact name"},
      // A blank at either end is part of the name, never trimmed.
      {tiger, Vehicle(" Tiger"), "Tiger, Tiger"},
      {tiger, Vehicle("Tiger "), "Tiger,Tiger "},
      {tiger, Vehicle(" "), "refused: the name \" \" holds nothing but blanks"},
      {tiger, Vehicle(std::string(201, 'x')),
       "refused: the name " + MessageQuoted(std::string(201, 'x')) +
           " is 201 characters long, more than the 200 a name may have"},
      // One bad entry: set aside, named, kept; the others usable.
      {bad, Vehicle("C"),
       "A,!B,C | vehicle 2 of the library (\"B\") cannot be read (unknown row \"11\" in \"armor\"; "
       "the rows are 10, 9, 8, 7, 6, 5, 3, 2, cupola) and is kept as stored"},
      {bad, DeleteEntry{Shelf::kVehicles, "a"},
       "!B | vehicle 2 of the library (\"B\") cannot be read (unknown row \"11\" in \"armor\"; the "
       "rows are 10, 9, 8, 7, 6, 5, 3, 2, cupola) and is kept as stored"},
      {bad, RenameEntry{Shelf::kVehicles, "B", "D"},
       "refused: \"B\" cannot be read, so it cannot be renamed"},
      {"5", Vehicle("C"),
       "refused: holds neither a vehicle (a JSON object) nor a library (an array of vehicles, or "
       "an object of \"vehicles\" and \"loadouts\")"},
      {R"({"name":"One"})", Vehicle("C"), "refused: holds one vehicle, not a library"},
      // Renames and deletes find a name as it was typed, in any case.
      {clash, RenameEntry{Shelf::kVehicles, "TIGER", "Panther"}, "Tiger,Panther"},
      {tiger, RenameEntry{Shelf::kVehicles, "tiger", "TIGER"}, "TIGER"},
      {tiger, RenameEntry{Shelf::kVehicles, "Panther", "x"},
       "refused: no vehicle is named \"Panther\""},
      {loadouts, RenameEntry{Shelf::kLoadouts, "75MM", "88mm"}, "L:88mm"},
      {loadouts, DeleteEntry{Shelf::kLoadouts, "75mm"}, ""},
      {loadouts, SaveLoadout{"75MM", {{0, "9"}}, true}, "L:75MM"},
      {loadouts, SaveLoadout{"x", {{0, "9"}, {0, "10"}}},
       "refused: the loadout carries \"AP\" twice (a loadout carries each shell type once)"},
      // An import: a control character refused, each taken name as answered.
      {tiger, Answering(imported, TakenAnswer::kSkip),
       "Tiger,Ok | imported vehicle 1: the name \"bad\\u0001name\" holds a control character, "
       "U+0001, so it was not taken in | imported vehicle 2 \"tiger\" was skipped: the name is "
       "taken"},
      {tiger, Answering(imported, TakenAnswer::kReplace),
       "tiger,Ok | imported vehicle 1: the name \"bad\\u0001name\" holds a control character, "
       "U+0001, so it was not taken in"},
      {tiger, Answering(imported, TakenAnswer::kKeepBoth),
       "Tiger,tiger (2),Ok | imported vehicle 1: the name \"bad\\u0001name\" holds a control "
       "character, U+0001, so it was not taken in"},
      {tiger, Answering(R"([{"name":"Ok"},{"name":"OK"}])", TakenAnswer::kKeepBoth),
       "Tiger,Ok,OK (2)"},
      {tiger, Answering("[1,", TakenAnswer::kSkip), "refused: not valid JSON"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Outcome(c.stored, c.edit), c.outcome) << (c.stored ? *c.stored : "(none)");
  }
}

TEST(LibraryEditorTest, RefusesATextPastTheBoundNamingItAndTheSize) {
  const std::string tiger = R"([{"name":"Tiger"}])";
  // A bound of 60 bytes is below the size of the saved text, so the save is refused with kTooLarge
  // and the message names the bound.
  const auto edited = EditLibrary(tiger, Vehicle("Panther"), 60);
  ASSERT_TRUE(std::holds_alternative<EditRefusal>(edited));
  const EditRefusal& refusal = std::get<EditRefusal>(edited);
  EXPECT_EQ(refusal.why, EditRefusal::Why::kTooLarge);
  EXPECT_NE(refusal.message.find("more than the 60 bytes"), std::string::npos) << refusal.message;
  // Right at the bound, the save is made.
  const auto fits = EditLibrary(tiger, Vehicle("Panther"));
  ASSERT_TRUE(std::holds_alternative<EditedLibrary>(fits));
  // The size of the text written under the default bound then serves as a limit exactly at the
  // boundary.
  const std::size_t size = std::get<EditedLibrary>(fits).text.size();
  // A text of exactly the limit is accepted and one byte less is refused, so the check is "more
  // than the limit".
  EXPECT_TRUE(std::holds_alternative<EditedLibrary>(EditLibrary(tiger, Vehicle("Panther"), size)));
  EXPECT_TRUE(
      std::holds_alternative<EditRefusal>(EditLibrary(tiger, Vehicle("Panther"), size - 1)));
  EXPECT_NE(SizeLimitText().find("16777216 bytes"), std::string::npos);
}

TEST(LibraryEditorTest, ClashNamesListsNoMoreThanAMessageHolds) {
  std::vector<std::string> names;
  // 7000 names, far more than kMaxListedNames, so the listing has to be cut short.
  for (int i = 0; i < 7000; ++i) names.push_back("t" + std::to_string(i));
  // "the names "t0", "t1" and "t2"" for the first COUNT names, ending as the message ends.
  const auto listed = [&](std::size_t count, std::string_view end) {
    std::string out = "the names ";
    for (std::size_t i = 0; i < count; ++i) {
      // " and " goes before the last name only when nothing follows. When an ending such as " and
      // 1 more" follows, the names are all joined with commas.
      if (i > 0) out += i + 1 == count && end.empty() ? " and " : ", ";
      out += "\"t" + std::to_string(i) + "\"";
    }
    return out + std::string(end);
  };
  // The 7000 case expects " and 6980 more", which holds only if kMaxListedNames is 20.
  const struct {
    std::size_t clash;
    std::string shown;
  } cases[] = {
      {2, "the names \"t0\" and \"t1\""},
      {3, "the names \"t0\", \"t1\" and \"t2\""},
      {kMaxListedNames, listed(kMaxListedNames, "")},
      {kMaxListedNames + 1, listed(kMaxListedNames, " and 1 more")},
      {7000, listed(kMaxListedNames, " and 6980 more")},
  };
  for (const auto& c : cases) {
    std::vector<std::size_t> clash(c.clash);
    // The clash indices are 0 to count - 1, so the names in the clash are "t0", "t1" and so on, in
    // order.
    std::iota(clash.begin(), clash.end(), std::size_t{0});
    EXPECT_EQ(ClashNames(names, clash), c.shown) << c.clash;
  }
}

}  // namespace
}  // namespace armorchance::vehicles
