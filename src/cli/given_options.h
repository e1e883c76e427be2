#pragma once
// What the arguments gave for each option of the table (cli/options.h), as
// CLI11 reads them, before any value is checked; and the checks the table
// itself makes: conflicts, needs and --batch.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "cli/options.h"

namespace armorchance::cli {

// One option as the arguments gave it.
struct GivenOption {
  std::size_t count = 0;            // how often it was given
  bool on = false;                  // a flag's value: --compare=false gives it switched off
  std::string value;                // the last value
  std::vector<std::string> values;  // every value, of a repeatable option
};

class GivenOptions {
 public:
  // Whether the option is on the command line at all.
  bool Given(OptionName option) const { return Given(option.index()); }
  bool Given(std::size_t index) const { return options_[index].count > 0; }
  // Whether it asks for what it does: a flag switched on, or a valued option
  // given.
  bool On(OptionName option) const { return On(option.index()); }
  bool On(std::size_t index) const;

  // The last value given; for a repeatable option, every value.
  const std::string& Value(OptionName option) const { return Value(option.index()); }
  const std::string& Value(std::size_t index) const { return options_[index].value; }
  const std::vector<std::string>& Values(OptionName option) const {
    return options_[option.index()].values;
  }

  // The arguments that no option took.
  const std::vector<std::string>& Extras() const { return extras_; }

 private:
  friend std::variant<GivenOptions, std::string> ReadGivenOptions(int argc,
                                                                  const char* const argv[]);
  std::array<GivenOption, kOptionCount> options_;
  std::vector<std::string> extras_;
};

// Reads the arguments (argv[0] the program's name) for every option of the
// table; a message when CLI11 cannot, such as an option at the end without
// its value, or when an option whose value names something is given an
// empty one.
std::variant<GivenOptions, std::string> ReadGivenOptions(int argc, const char* const argv[]);

// The mode the options ask for: the last of kModes whose option is given
// (switched on, for a flag); kResult when none is.
Mode ChosenMode(const GivenOptions& given);

// The first option given with --batch that does not go with it, as a usage
// message; none when there is none.
std::optional<std::string> CheckWithBatch(const GivenOptions& given);

// The first conflict of the table among the options given, or the first
// option given without the one it needs, in the order of the table.
std::optional<std::string> CheckConflicts(const GivenOptions& given);

}  // namespace armorchance::cli
