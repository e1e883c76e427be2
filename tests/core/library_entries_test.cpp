// The page's stored library read entry by entry: a bad entry is set aside
// with its text as written, its name and the reason, and the others read.

#include "vehicles/library_entries.h"

#include <gtest/gtest.h>

#include <string>

#include "rules/choices.h"

namespace armorchance::vehicles {
namespace {

// "L:C: message" for a fault of the whole text, else each entry as
// name=row 10's armor, or !name(text): reason.
std::string Verdict(std::string_view text) {
  auto read = ReadLibraryEntries(text);
  if (const auto* fault = std::get_if<ReadFault>(&read)) {
    const TextPlace place = PlaceOf(text, fault->offset);
    return std::to_string(place.line) + ":" + std::to_string(place.column) + ": " + fault->message;
  }
  std::string out;
  for (const LibraryEntry& e : std::get<std::vector<LibraryEntry>>(read)) {
    if (!out.empty()) out += " ";
    if (e.target) {
      out += e.name.value_or("-") + "=" + e.target->armorText[0];
    } else if (e.shells) {
      out += e.name.value_or("-") + ":";
      for (const LoadoutShell& shell : *e.shells) {
        out += std::string(kShellTypeNames[shell.shellTypeIndex]) + " " + shell.penetrationText;
      }
    } else {
      out += "!" + e.name.value_or("-") + "(" + std::string(e.text) + "): " + e.fault;
    }
  }
  return out;
}

TEST(LibraryEntriesTest, SetsAsideWhatCannotBeReadAndReadsTheRest) {
  const struct {
    std::string text;
    std::string verdict;
  } cases[] = {
      {"[]", ""},
      {R"([{"name":"A","armor":{"10":"7"}}, {"name":"a"}])", "A=7 a=5"},
      {R"({"name":"One","armor":{"10":"3"}})", "One=3"},
      {R"({"armor":{"10":"3"}})", R"(!-({"armor":{"10":"3"}}): has no "name")"},
      {"[{\"name\":\"Good\"},\n {\"name\":\"Bad\",\"armor\":{\"11\":\"5\"}}]",
       "Good=5 !Bad({\"name\":\"Bad\",\"armor\":{\"11\":\"5\"}}): unknown row \"11\" in \"armor\"; "
       "the rows are 10, 9, 8, 7, 6, 5, 3, 2, cupola"},
      {R"([ "x" , 5 ,null,[1],{"name":"B"} ])",
       R"(!-("x"): is not a JSON object !-(5): is not a JSON object !-(null): is not a JSON object )"
       R"(!-([1]): is not a JSON object B=5)"},
      // A "name" inside a row's object is not the vehicle's.
      {R"([{"kind":{"name":"x"},"name":7}])",
       R"(!-({"kind":{"name":"x"},"name":7}): unknown row "name" in "kind"; )"
       R"(the rows are 10, 9, 8, 7, 6, 5, 3, 2, cupola)"},
      {"not json", "1:1: not valid JSON"},
      {"[1,", "1:4: not valid JSON"},
      {"\xEF\xBB\xBF[]",
       "1:1: begins with a byte-order mark (the bytes EF BB BF), which JSON text does not have: "
       "save it as UTF-8 without one"},
      {"5",
       "1:1: holds neither a vehicle (a JSON object) nor a library (an array of vehicles, or an "
       "object of \"vehicles\" and \"loadouts\")"},
      // The library's object: its vehicles, then its loadouts.
      {R"({"loadouts":[{"name":"L","shells":[{"shell":"AP","penetration":"8"}]}],)"
       R"("vehicles":[{"name":"V"}]})",
       "V=5 L:AP 8"},
      {R"({"vehicles":[{"name":"V"},{"vehicles":[]}],"loadouts":[{"name":"L","shells":[]},)"
       R"({"name":"M","shells":[{"shell":"HEAT","penetration":"12"}]}]})",
       R"(V=5 !-({"vehicles":[]}): is a library's object, not a vehicle's !L({"name":"L","shells":[]}): )"
       R"(loadout 1 of the library has no shells M:HEAT 12)"},
  };
  for (const auto& c : cases) EXPECT_EQ(Verdict(c.text), c.verdict) << c.text;
}

}  // namespace
}  // namespace armorchance::vehicles
