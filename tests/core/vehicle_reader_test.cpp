// The one reader of vehicle files: each hostile text gets one verdict, at
// the place of the first fault, which the second opinions share.

#include "vehicles/vehicle_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "second_opinion.h"

namespace armorchance::vehicles {
namespace {

// "L:C: message" for a fault, else the vehicles' names and row 10's armor,
// then the loadouts' names and shells.
std::string Verdict(std::string_view text) {
  auto read = ReadVehicleText(text);
  // Any disagreement with the second opinions becomes the verdict itself, so it can never match an
  // expected string and the case fails with the difference spelled out.
  if (const auto differs = second_opinion::Differs(text, read)) return "differs: " + *differs;
  if (const auto* fault = std::get_if<ReadFault>(&read)) {
    // PlaceOf turns the fault's byte offset into a 1-based line and column: in
    // {"name":"a\xC0\xAF"} the bad byte sits at offset 10 and is reported as 1:11.
    const TextPlace place = PlaceOf(text, fault->offset);
    return std::to_string(place.line) + ":" + std::to_string(place.column) + ": " + fault->message;
  }
  // The leading word tells whether the reader saw a library or a single vehicle; "[]" counts as a
  // library with nothing in it.
  std::string out = std::get<VehicleText>(read).library ? "library" : "vehicle";
  for (const VehicleRead& v : std::get<VehicleText>(read).vehicles) {
    // A vehicle with no name prints as "-". armorText[0] holds row 10, which reads 5 when the file
    // gives none, as "{}" giving "vehicle -=5" shows.
    out += " " + v.name.value_or("-") + "=" + v.target.armorText[0];
  }
  for (const LoadoutRead& l : std::get<VehicleText>(read).loadouts) {
    out += " loadout " + l.name;
    for (const LoadoutShell& shell : l.shells) {
      // shellTypeIndex follows the order of the reader's shell list, so AP prints 0 and HEAT
      // prints 6.
      out += " " + std::to_string(shell.shellTypeIndex) + "=" + shell.penetrationText;
    }
  }
  return out;
}

TEST(VehicleReaderTest, GivesOneVerdictThatTheSecondOpinionsShare) {
  // 300 levels stay under the 512-deep limit, so reading gets past the JSON to a rule fault. 2000
  // levels exceed it, and the fault lands on the 513th bracket, column 513.
  const std::string deep = std::string(300, '[') + std::string(300, ']');
  const std::string deeper = std::string(2000, '[') + std::string(2000, ']');
  // Four hundred digits overflow a double, yet the armor text keeps every digit.
  const std::string wide = "{\"armor\":{\"10\":" + std::string(400, '9') + "}}";
  const struct {
    std::string text;
    // Among the cases, a JSON fault wins over an earlier rule fault: "armour" at column 2 is never
    // reported, while the stray "x" at column 17 is. A byte-order mark gets its own message only
    // at offset 0; after a blank it is plain bad JSON, and inside a string it is kept. Blanks
    // after a root value are allowed, but any other byte, even NUL, is a fault where it starts.
    std::string verdict;
  } cases[] = {
      {R"({"name":"A","armor":{"10":-0}})", "vehicle A=-0"},
      {wide, "vehicle -=" + std::string(400, '9')},  // more than a double holds: its digits
      {R"({"armor":{"10":1e400}})",
       "1:16: the armor of row \"10\" must be a string or a whole number, not 1e400: a fraction "
       "or an exponent has no one text"},
      {R"({"\u0061rmor":{"1\u0030":"5"}})", "vehicle -=5"},  // keys as their escapes spell them
      {" \r\n\t[ {\"name\" : \"x\\\"y\" , \"armor\" : { \"10\" : \"7\" } } ] ", "library x\"y=7"},
      {"[]", "library"},
      {"", "1:1: holds no JSON value"},
      {" \n ", "1:1: holds no JSON value"},
      {"\xEF\xBB\xBF{}",
       "1:1: begins with a byte-order mark (the bytes EF BB BF), which JSON text does not have: "
       "save it as UTF-8 without one"},
      {" \xEF\xBB\xBF{}", "1:2: not valid JSON"},
      {"{\"name\":\"\xEF\xBB\xBFx\"}", "vehicle \xEF\xBB\xBFx=5"},
      {"{\"name\":\"a\xC0\xAF\"}", "1:11: not valid UTF-8"},
      {"{\"name\":\"a\nb\"}", "1:11: not valid JSON"},
      {R"({"name":"\ud800\u0041"})",
       "1:10: not valid JSON: \\ud800 is half of a surrogate pair, without its other half"},
      {R"({"name":"\ud83d\ude00"})", "vehicle \xF0\x9F\x98\x80=5"},
      {R"({"name":"x",})", "1:13: not valid JSON"},
      {"{\"name\":\"x\"} // a comment", "1:14: not valid JSON"},
      {R"({"armor":{"10":+5}})", "1:16: not valid JSON"},
      {R"({"armor":{"10":05}})", "1:16: not valid JSON"},
      {R"({"armor":{"10":NaN}})", "1:16: not valid JSON"},
      {R"({'name':'x'})", "1:2: not valid JSON"},
      {R"({"deflection":tru})", "1:15: not valid JSON"},
      {R"({"name":"x"}{})", "1:13: not valid JSON"},
      {std::string("[]\0", 3), "1:3: not valid JSON"},
      {std::string("[]") + std::string(65, '\0') + "?", "1:3: not valid JSON"},
      // A value at the root with many blanks after it is still JSON.
      {"true\r\r\r\r\r\r\r\r\r\r\r\n\n",
       "1:1: holds neither a vehicle (a JSON object) nor a library (an array of vehicles, or an "
       "object of \"vehicles\" and \"loadouts\")"},
      {"\"x\"" + std::string(40, ' '),
       "1:1: holds neither a vehicle (a JSON object) nor a library (an array of vehicles, or an "
       "object of \"vehicles\" and \"loadouts\")"},
      {"1,2", "1:2: not valid JSON"},
      {"1]", "1:2: not valid JSON"},
      {std::string("{\"name\":\"a\0\"}", 14), "1:11: not valid JSON"},
      {R"({"name":"x")", "1:12: not valid JSON"},  // where it ends
      // A fault of the JSON wins over a fault of the rules before it.
      {R"({"armour":1, "x"})", "1:17: not valid JSON"},
      {deep, "1:2: vehicle 1 of the library is not a JSON object"},
      {"{\"armor\":" + deep + "}",
       "1:10: \"armor\" must be an object from row to armor text, not an array"},
      {deeper, "1:513: not valid JSON here: arrays and objects nested more than 512 deep"},
      {R"({"kind":{"9":2147483647,"8":-2147483648}})", "vehicle -=5"},
      {R"({"kind":{"9":2147483648}})",
       "1:14: the kind for row \"9\" must be a kind name or an item index from -2147483648 to "
       "2147483647, not 2147483648"},
      {R"({"game":{"a":1}})",
       "1:9: \"game\" must be a game name or an item index from -2147483648 to 2147483647, not "
       "an object"},
      {R"([{"name":"a"},{"name":"b"},5])", "1:28: vehicle 3 of the library is not a JSON object"},
      {R"([{"name":""}])", "1:2: vehicle 1 of the library has no \"name\""},
      {R"({"name":null})", "1:9: \"name\" must be a string, not null"},
  };
  // The text rides along in the failure message, since a verdict alone does not say which case it
  // came from.
  for (const auto& c : cases) EXPECT_EQ(Verdict(c.text), c.verdict) << c.text;
}

// A library as an object of vehicles and loadouts, and loadouts judged as
// strictly as vehicles.
TEST(VehicleReaderTest, ReadsLoadoutsInALibrarysObject) {
  // One valid shell, reused wherever a loadout needs a shell that is not itself under test.
  const std::string shell = R"({"shell":"AP","penetration":"8"})";
  // The prefix {"loadouts":[ is 13 bytes, so the first loadout starts at column 14, the place many
  // verdicts below give.
  const auto loadouts = [](const std::string& items) { return "{\"loadouts\":[" + items + "]}"; };
  // Adds {"name":"a","shells":[, which is 22 bytes, so a first shell inside loadouts(loadout(...))
  // starts at column 14 + 22 = 36.
  const auto loadout = [](const std::string& shells) {
    return "{\"name\":\"a\",\"shells\":[" + shells + "]}";
  };
  const struct {
    std::string text;
    // The cases show that shell names match in any letter case: "heat" reads as 6, and "ap"
    // repeats "AP". The first key of a library's object decides whether the other keys are judged
    // as a library's or a vehicle's. Names clash across case and form within vehicles and within
    // loadouts, but not between the two.
    std::string verdict;
  } cases[] = {
      {R"({"vehicles":[{"name":"T","armor":{"10":"7"}}],"loadouts":[{"name":"75mm","shells":[)"
       R"({"shell":"AP","penetration":"8"},{"penetration":12,"shell":"heat"}]}]})",
       "library T=7 loadout 75mm 0=8 6=12"},
      {R"({"loadouts":[],"vehicles":[]})", "library"},
      {R"({"vehicles":[{"name":"T"}]})", "library T=5"},
      {"{}", "vehicle -=5"},
      // The first key tells a library's object from a vehicle's.
      {R"({"vehicles":[],"name":"x"})",
       "1:16: unknown key \"name\" in the library; the keys of a library are vehicles, loadouts"},
      {R"({"name":"x","vehicles":[]})",
       "1:13: unknown key \"vehicles\"; the keys are game, shell, deflection, penetration, "
       "armor, kind, name"},
      {R"({"vehicles":[],"vehicles":[]})", "1:16: key \"vehicles\" is given twice"},
      {R"({"vehicles":{}})", "1:13: \"vehicles\" must be an array of vehicles, not an object"},
      {R"({"loadouts":null})", "1:13: \"loadouts\" must be an array of loadouts, not null"},
      {R"({"vehicles":[5]})", "1:14: vehicle 1 of the library is not a JSON object"},
      {R"({"vehicles":[{"armor":{}}]})", "1:14: vehicle 1 of the library has no \"name\""},
      {R"({"vehicles":[{"name":"x"},{"name":"X"}]})",
       "1:35: the name \"X\" is given twice (names are the same in any letter case or form)"},
      {loadouts("5"), "1:14: loadout 1 of the library is not a JSON object"},
      {loadouts(loadout(shell) + ",[]"), "1:71: loadout 2 of the library is not a JSON object"},
      {loadouts(R"({"name":"a","x":1})"),
       "1:26: unknown key \"x\" in loadout 1 of the library; the keys of a loadout are name, "
       "shells"},
      {loadouts(R"({"name":"a","name":"b"})"), "1:26: key \"name\" is given twice"},
      {loadouts(R"({"name":5})"), "1:22: \"name\" must be a string, not 5"},
      {loadouts("{\"shells\":[" + shell + "]}"), "1:14: loadout 1 of the library has no \"name\""},
      {loadouts(R"({"name":"","shells":[)" + shell + "]}"),
       "1:14: loadout 1 of the library has no \"name\""},
      {loadouts(loadout("")), "1:14: loadout 1 of the library has no shells"},
      {loadouts(R"({"name":"a"})"), "1:14: loadout 1 of the library has no shells"},
      {loadouts(R"({"name":"a","shells":{"AP":8}})"),
       "1:35: \"shells\" must be an array of shells, each an object of \"shell\" and "
       "\"penetration\", not an object"},
      {loadouts(loadout("5")), "1:36: shell 1 of loadout 1 of the library is not a JSON object"},
      {loadouts(loadout(R"({"shell":"AP"})")),
       "1:36: shell 1 of loadout 1 of the library has no \"penetration\""},
      {loadouts(loadout(R"({"penetration":"8"})")),
       "1:36: shell 1 of loadout 1 of the library has no \"shell\""},
      {loadouts(loadout(R"({"shell":"AP","penetration":"8","x":1})")),
       "1:68: unknown key \"x\" in shell 1 of loadout 1 of the library; the keys of a shell are "
       "shell, penetration"},
      {loadouts(loadout(R"({"shell":"AP","shell":"HEAT"})")), "1:50: key \"shell\" is given twice"},
      {loadouts(loadout(R"({"shell":"APX","penetration":"8"})")),
       "1:45: unknown shell \"APX\"; the shells are AP, APHE, APBC, APCR, HVAP, APDS, HEAT"},
      {loadouts(loadout(R"({"shell":0,"penetration":"8"})")),
       "1:45: \"shell\" must be a shell name, not 0"},
      {loadouts(loadout(R"({"shell":"AP","penetration":1.5})")),
       "1:64: \"penetration\" must be a string or a whole number, not 1.5: a fraction or an "
       "exponent has no one text"},
      {loadouts(loadout(shell + R"(,{"shell":"ap","penetration":"9"})")),
       "1:78: the shell \"AP\" is given twice in loadout 1 of the library (a loadout carries "
       "each shell type once)"},
      // Loadouts' names are unique among loadouts, as vehicles' among vehicles.
      {loadouts(loadout(shell) + "," + loadout(shell)),
       "1:79: the loadout name \"a\" is given twice (names are the same in any letter case or "
       "form)"},
      {R"({"vehicles":[{"name":"a"}],"loadouts":[)" + loadout(shell) + "]}",
       "library a=5 loadout a 0=8"},
  };
  for (const auto& c : cases) EXPECT_EQ(Verdict(c.text), c.verdict) << c.text;
  // A batch line is one vehicle's object, never a library's.
  VehicleReader reader;
  // ReadLine reads a single vehicle's object, so a library's object is refused at offset 1, the
  // opening quote of its first key "vehicles".
  const auto line = reader.ReadLine(R"({"vehicles":[]})");
  ASSERT_TRUE(std::holds_alternative<ReadFault>(line));
  // The offset is 0-based; in the file-level verdicts the same byte would read as column 2.
  EXPECT_EQ(std::get<ReadFault>(line).offset, 1u);
}

TEST(VehicleReaderTest, KeepsEachObjectsPlaceAndTheKeysItGives) {
  // Blanks and a newline around the objects check that begin and end mark the braces, not the
  // separators.
  const std::string text = "[ {\"name\":\"a\",\"shell\":\"heat\"} ,\n {\"name\":\"b\"} ]";
  auto read = ReadVehicleText(text);
  ASSERT_TRUE(std::holds_alternative<VehicleText>(read));
  const auto& vehicles = std::get<VehicleText>(read).vehicles;
  ASSERT_EQ(vehicles.size(), 2u);
  // begin and end are byte offsets into the text, with end one past the closing brace.
  EXPECT_EQ(text.substr(vehicles[0].begin, vehicles[0].end - vehicles[0].begin),
            "{\"name\":\"a\",\"shell\":\"heat\"}");
  EXPECT_EQ(text.substr(vehicles[1].begin, vehicles[1].end - vehicles[1].begin),
            "{\"name\":\"b\"}");
  // keysGiven sets one bit per key found, at that InputKey's index, so keys the object omits stay
  // clear.
  EXPECT_EQ(vehicles[0].keysGiven,
            (1u << static_cast<int>(InputKey::kName)) | (1u << static_cast<int>(InputKey::kShell)));
  // "heat" in lower case still reaches shell index 6.
  EXPECT_EQ(vehicles[0].target.shellTypeIndex, 6);
}

}  // namespace
}  // namespace armorchance::vehicles
