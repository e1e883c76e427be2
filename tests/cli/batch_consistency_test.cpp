// A batch gives, line for line, what Calculate gives for the same inputs:
// the same result text and bit for bit the same numbers, with one CalcState
// on each side carried from line to line.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run_cli.h"
#include "services/calculate.h"
#include "varied_lines.h"

namespace armorchance {
namespace {

using testing_support::VariedLine;

// Each test feeds this many lines, built from the fixed seed below, so every run sees the same
// sequence.
constexpr std::size_t kLineCount = 6000;

// Joins the lines into one newline-separated input and runs a single batch over it. It returns the
// exit status through `status` and the output split into lines, and leaves stderr aside.
std::vector<std::string> RunBatchOn(const std::vector<VariedLine>& lines, cli::OutputFormat format,
                                    int& status) {
  std::string input;
  for (const VariedLine& line : lines) input += line.json + "\n";
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  status = cli::RunBatch(in, out, err, format);
  std::vector<std::string> outputLines;
  std::istringstream split(out.str());
  for (std::string line; std::getline(split, line);) outputLines.push_back(line);
  return outputLines;
}

// Compares doubles by bit pattern, so EXPECT_EQ tells apart values that operator== equates, such
// as 0.0 and -0.0, and matches a NaN with itself.
std::uint64_t Bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// Varied lines, and full lines as a player's script writes them.
class BatchConsistencyTest : public testing::TestWithParam<bool> {
 protected:
  const bool full_ = GetParam();
  // Both parameter values use one seed, so either line set is the same from run to run.
  const std::vector<VariedLine> lines_ = full_ ? testing_support::FullLines(kLineCount, 20240611)
                                               : testing_support::VariedLines(kLineCount, 20240611);
};

INSTANTIATE_TEST_SUITE_P(Lines, BatchConsistencyTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "Full" : "Varied";
                         });

TEST_P(BatchConsistencyTest, JsonMatchesCalculateBitForBit) {
  int status = -1;
  const std::vector<std::string> output = RunBatchOn(lines_, cli::OutputFormat::Json, status);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(output.size(), lines_.size());

  // One state serves all lines, as the batch carries one, so each expected value includes whatever
  // earlier lines left in it.
  CalcState direct;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const VariedLine& line = lines_[i];
    const std::string text = Calculate(direct, line.target);

    const nlohmann::json got = nlohmann::json::parse(output[i]);
    SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + line.json);
    ASSERT_TRUE(got.contains("result")) << output[i];
    EXPECT_EQ(got["result"], text);
    EXPECT_EQ(Bits(got["percent"].get<double>()), Bits(direct.ChancePercent));
    EXPECT_EQ(Bits(got["penetration"].get<double>()), Bits(direct.Penetration));
    EXPECT_EQ(got["deflection"], line.target.deflection);
    ASSERT_EQ(got["rows"].size(), 9u);
    for (int r = 0; r < 9; ++r) {
      const nlohmann::json& chance = got["rows"][static_cast<std::size_t>(r)]["chance"];
      // Output rows count from 0 and the state's from 1: output row r is rowChance[r + 1], nine
      // rows in all.
      const std::optional<double>& expected = direct.rowChance[static_cast<std::size_t>(r + 1)];
      // A missing row chance must appear as JSON null, and a present one as a number with exactly
      // the same bits.
      ASSERT_EQ(chance.is_null(), !expected.has_value()) << "row " << r + 1;
      if (expected) {
        EXPECT_EQ(Bits(chance.get<double>()), Bits(*expected)) << "row " << r + 1;
      }
    }
    ASSERT_TRUE(got["notes"].is_array());
    // Full lines must draw no notes; varied lines only need the notes to be an array.
    if (full_) {
      EXPECT_TRUE(got["notes"].empty()) << output[i];
    }
  }
}

TEST_P(BatchConsistencyTest, TextAndCsvShowTheSameResults) {
  int textStatus = -1;
  int csvStatus = -1;
  const std::vector<std::string> text = RunBatchOn(lines_, cli::OutputFormat::Text, textStatus);
  const std::vector<std::string> csv = RunBatchOn(lines_, cli::OutputFormat::Csv, csvStatus);
  EXPECT_EQ(textStatus, 0);
  EXPECT_EQ(csvStatus, 0);
  ASSERT_EQ(text.size(), lines_.size());
  // CSV has one header line before the results, so line i's result sits at csv[i + 1].
  ASSERT_EQ(csv.size(), lines_.size() + 1);
  EXPECT_EQ(csv.front(), "game,shell,deflection,penetration,result,percent,error");

  CalcState direct;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const std::string expected = Calculate(direct, lines_[i].target);
    SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + lines_[i].json);
    EXPECT_EQ(text[i], expected);
    // game,shell,deflection,penetration,result,percent, with an empty error
    std::istringstream row(csv[i + 1]);
    std::string game, shell, deflection, penetration, result, percent, error;
    std::getline(row, game, ',');
    std::getline(row, shell, ',');
    std::getline(row, deflection, ',');
    EXPECT_EQ(deflection, lines_[i].target.deflection ? "true" : "false");
    std::getline(row, penetration, ',');
    std::getline(row, result, ',');
    std::getline(row, percent, ',');
    EXPECT_EQ(result, expected);
    // The CSV percent must carry enough digits that stod gives back exactly the same double.
    EXPECT_EQ(Bits(std::stod(percent)), Bits(direct.ChancePercent));
    // This passes when the row ends after the percent field or when the error field read is empty.
    EXPECT_FALSE(std::getline(row, error) && !error.empty());
  }
}

}  // namespace
}  // namespace armorchance
