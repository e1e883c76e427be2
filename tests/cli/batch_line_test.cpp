// What the one JSON reader makes of a batch line's values.

#include "cli/batch_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace armorchance::cli {
namespace {

std::string ErrorOf(std::string_view line) {
  auto read = ReadBatchLine(line);
  const auto* error = std::get_if<BatchLineError>(&read);
  return error ? error->message : "(read)";
}

TEST(BatchLineTest, IntegersAreReadAsTheirDigits) {
  auto read = ReadBatchLine(R"({"penetration":12,"armor":{"10":-3,"cupola":0,"9":99999999999}})");
  ASSERT_TRUE(std::holds_alternative<Target>(read)) << ErrorOf("");
  const Target& in = std::get<Target>(read);
  EXPECT_EQ(in.penetrationText, "12");
  EXPECT_EQ(in.armorText[0], "-3");
  EXPECT_EQ(in.armorText[8], "0");
  EXPECT_EQ(in.armorText[1], "99999999999");  // read as the text, which the rules then read as 0
}

TEST(BatchLineTest, RefusesWhatHasNoOneReading) {
  const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {R"({"penetration":12.0})",
       "\"penetration\" must be a string or a whole number, not 12.0: a fraction or an exponent "
       "has no one text"},
      {R"({"armor":{"9":1e3}})",
       "the armor of row \"9\" must be a string or a whole number, not 1e3: a fraction or an "
       "exponent has no one text"},
      {R"({"armor":{"9":true}})",
       "the armor of row \"9\" must be a string or a whole number, not true"},
      {R"({"shell":"ap","shell":"heat"})", "key \"shell\" is given twice"},
      {R"({"kind":{"cupola":"round","CUPOLA":"normal"}})",
       "row \"cupola\" is given twice in \"kind\""},
      // A vehicle's object is a batch line as it stands: its name is read
      // and left aside.
      {R"({"name":"x"})", "(read)"},
      {R"({"name":5})", "\"name\" must be a string, not 5"},
      {R"({"shell":"ap"} {"shell":"heat"})", "not valid JSON (byte 16)"},
      {R"({"penetration":012})", "not valid JSON (byte 16)"},
      {R"({"game":1.5})",
       "\"game\" must be a game name or an item index from -2147483648 to 2147483647, not 1.5"},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.line), c.message) << c.line;
}

TEST(BatchLineTest, OneReaderForManyLines) {
  BatchLineReader reader;
  EXPECT_TRUE(std::holds_alternative<BatchLineError>(reader.Read(R"({"shell":)")));
  auto read = reader.Read(R"({"shell":"heat"})");
  ASSERT_TRUE(std::holds_alternative<Target>(read));
  EXPECT_EQ(std::get<Target>(read).shellTypeIndex, 6);
  EXPECT_EQ(std::get<Target>(read).penetrationText, "8");  // the start value
}

// Lines as ReadInputLine gives them, a line past `most` bytes as "(too long)":
// around the bound, around the 64 KiB pieces it reads in, the last line
// without its newline.
TEST(ReadInputLineTest, HoldsAtMostTheBoundAndReadsPastTheRest) {
  const std::string big(70000, 'b');
  const struct {
    std::string input;
    std::size_t most;
    std::vector<std::string> lines;
  } cases[] = {
      {"", 10, {}},
      {"\n\n", 10, {"", ""}},
      {"abc", 10, {"abc"}},
      {"abc\r\n{}\n", 10, {"abc\r", "{}"}},
      {"0123456789\n01234567890\n{}", 10, {"0123456789", "(too long)", "{}"}},
      {std::string(65535, 'a') + "\n" + std::string(65536, 'a') + "\n" + std::string(65537, 'a'),
       1 << 20,
       {std::string(65535, 'a'), std::string(65536, 'a'), std::string(65537, 'a')}},
      {big + "\n" + big + "x\n{}\n", 70000, {big, "(too long)", "{}"}},
      {std::string(200000, 'c'), 70000, {"(too long)"}},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.input);
    std::vector<std::string> lines;
    InputLine line;
    while (ReadInputLine(in, line, c.most)) {
      EXPECT_LE(line.text.size(), c.most);
      lines.push_back(line.tooLong ? "(too long)" : line.text);
    }
    EXPECT_EQ(lines, c.lines) << c.input.substr(0, 40);
  }
}

}  // namespace
}  // namespace armorchance::cli
