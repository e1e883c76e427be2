// The one reader of vehicle files: each hostile text gets one verdict, the
// same from both parsers, at the place of the first fault.

#include "vehicles/vehicle_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace armorchance::vehicles {
namespace {

// "L:C: message" for a fault, else the vehicles' names and row 10's armor.
std::string Verdict(std::string_view text, JsonParser parser) {
  auto read = ReadVehicleText(text, parser);
  if (const auto* fault = std::get_if<ReadFault>(&read)) {
    const TextPlace place = PlaceOf(text, fault->offset);
    return std::to_string(place.line) + ":" + std::to_string(place.column) + ": " + fault->message;
  }
  std::string out = std::get<VehicleText>(read).library ? "library" : "vehicle";
  for (const VehicleRead& v : std::get<VehicleText>(read).vehicles) {
    out += " " + v.name.value_or("-") + "=" + v.target.armorText[0];
  }
  return out;
}

TEST(VehicleReaderTest, BothParsersGiveOneVerdict) {
#ifndef __EMSCRIPTEN__
  ASSERT_TRUE(HasParser(JsonParser::kSimdjson));  // natively, both are built
#endif
  const std::string deep = std::string(300, '[') + std::string(300, ']');
  const std::string deeper = std::string(2000, '[') + std::string(2000, ']');
  const std::string wide = "{\"armor\":{\"10\":" + std::string(400, '9') + "}}";
  const struct {
    std::string text;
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
       "1:1: holds neither a vehicle (a JSON object) nor a library (an array of them)"},
      {"\"x\"" + std::string(40, ' '),
       "1:1: holds neither a vehicle (a JSON object) nor a library (an array of them)"},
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
  for (const auto& c : cases) {
    EXPECT_EQ(Verdict(c.text, JsonParser::kSimdjson), c.verdict) << c.text;
    EXPECT_EQ(Verdict(c.text, JsonParser::kNlohmann), c.verdict) << c.text;
  }
}

TEST(VehicleReaderTest, KeepsEachObjectsPlaceAndTheKeysItGives) {
  const std::string text = "[ {\"name\":\"a\",\"shell\":\"heat\"} ,\n {\"name\":\"b\"} ]";
  for (JsonParser parser : {JsonParser::kSimdjson, JsonParser::kNlohmann}) {
    auto read = ReadVehicleText(text, parser);
    ASSERT_TRUE(std::holds_alternative<VehicleText>(read));
    const auto& vehicles = std::get<VehicleText>(read).vehicles;
    ASSERT_EQ(vehicles.size(), 2u);
    EXPECT_EQ(text.substr(vehicles[0].begin, vehicles[0].end - vehicles[0].begin),
              "{\"name\":\"a\",\"shell\":\"heat\"}");
    EXPECT_EQ(text.substr(vehicles[1].begin, vehicles[1].end - vehicles[1].begin),
              "{\"name\":\"b\"}");
    EXPECT_EQ(vehicles[0].keysGiven, (1u << static_cast<int>(InputKey::kName)) |
                                         (1u << static_cast<int>(InputKey::kShell)));
    EXPECT_EQ(vehicles[0].target.shellTypeIndex, 6);
  }
}

}  // namespace
}  // namespace armorchance::vehicles
