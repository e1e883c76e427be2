#pragma once
// The page's calls into the core and their messages, each described once:
// the binding (bindings.cpp) writes and reads the bytes from here, and
// messages_ts writes the page's reader and writer (web/src/messages.ts) from
// here too. The names are the page's: they become its TypeScript fields.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "armor/input_rows.h"
#include "message_description.h"
#include "rules/choices.h"
#include "services/chance_result.h"
#include "services/compare_shells.h"
#include "services/sweep_penetration.h"
#include "services/target.h"

namespace armorchance::web {

// What the page is built from: the names of the choices, the rows' labels
// and which row is the cupola, and the start values.
struct Choices {
  std::span<const std::string_view> games;
  std::span<const std::string_view> shellTypes;
  std::span<const std::string_view> hitRowKinds;
  std::span<const std::string_view> cupolaKinds;
  std::span<const std::string_view> rowLabels;  // the input rows' order
  int cupolaRow = 0;
  Target start;
};

// A reading note of an entry, with its short wording.
struct Note {
  std::string_view kind;
  std::string text;
  std::string readAs;
  std::string wording;
};

struct RowResult {
  std::optional<double> chance;
  std::string text;
};

// One calculation: its result, the penetration the rules read, each row's
// chance, how the rows were blended, and the notes of every entry.
struct Calculation {
  std::string text;
  double percent = 0;
  double penetration = 0;
  std::array<RowResult, kInputRows> rows;
  std::string_view blend;
  std::vector<Note> penetrationNotes;
  std::array<std::vector<Note>, kInputRows> armorNotes;
};

// The chart: the target's results for each whole penetration from `from` to
// `to` and each of the shell types.
struct SweepRequest {
  Target target;
  int from = 0;
  int to = 0;
  std::vector<int> shellTypes;
};

using Comparison = std::array<ShellComparison, kShellTypeCount>;

// clang-format off
inline constexpr auto kCalls = std::tuple{
    Call<NoMessage,    Choices>{"choices"},
    Call<Target,       Calculation>{"calculate"},
    Call<Target,       Comparison>{"compare"},
    Call<SweepRequest, SweepTable>{"sweep"},
};
// clang-format on

template <>
struct Message<Target> {
  static constexpr std::string_view kName = "Target";
  static constexpr std::tuple kFields{
      Field{"gameIndex", &Target::gameIndex},
      Field{"shellTypeIndex", &Target::shellTypeIndex},
      Field{"deflection", &Target::deflection},
      Field{"penetrationText", &Target::penetrationText},
      Field{"armorText", &Target::armorText, "by input row"},
      Field{"kindIndex", &Target::kindIndex, "item indices, by input row"},
  };
};

template <>
struct Message<Choices> {
  static constexpr std::string_view kName = "Choices";
  static constexpr std::tuple kFields{
      Field{"games", &Choices::games},
      Field{"shellTypes", &Choices::shellTypes},
      Field{"hitRowKinds", &Choices::hitRowKinds},
      Field{"cupolaKinds", &Choices::cupolaKinds},
      Field{"rowLabels", &Choices::rowLabels, "by input row"},
      Field{"cupolaRow", &Choices::cupolaRow, "the cupola's input row"},
      Field{"start", &Choices::start},
  };
};

template <>
struct Message<Note> {
  static constexpr std::string_view kName = "ReadingNote";
  static constexpr std::tuple kFields{
      Field{"kind", &Note::kind, "a stable name, such as \"not-a-whole-number\""},
      Field{"text", &Note::text},
      Field{"readAs", &Note::readAs},
      Field{"wording", &Note::wording, "the note as the page shows it"},
  };
};

template <>
struct Message<RowResult> {
  static constexpr std::string_view kName = "RowResult";
  static constexpr std::tuple kFields{
      Field{"chance", &RowResult::chance, "0 to 1; null where none was computed"},
      Field{"text", &RowResult::text, "as the page shows it beside the row"},
  };
};

template <>
struct Message<Calculation> {
  static constexpr std::string_view kName = "Calculation";
  static constexpr std::tuple kFields{
      Field{"text", &Calculation::text},
      Field{"percent", &Calculation::percent},
      Field{"penetration", &Calculation::penetration, "what the rules read"},
      Field{"rows", &Calculation::rows, "by input row"},
      Field{"blend", &Calculation::blend, "how row 10 and the cupola were blended"},
      Field{"penetrationNotes", &Calculation::penetrationNotes},
      Field{"armorNotes", &Calculation::armorNotes, "by input row"},
  };
};

template <>
struct Message<ChanceResult> {
  static constexpr std::string_view kName = "ChanceResult";
  static constexpr std::tuple kFields{
      Field{"text", &ChanceResult::text},
      Field{"percent", &ChanceResult::percent},
  };
};

template <>
struct Message<ShellComparison> {
  static constexpr std::string_view kName = "ShellComparison";
  static constexpr std::tuple kFields{
      Field{"shellTypeIndex", &ShellComparison::shellTypeIndex},
      Field{"plain", &ShellComparison::plain},
      Field{"deflection", &ShellComparison::deflection},
      Field{"bestPlain", &ShellComparison::bestPlain},
      Field{"bestDeflection", &ShellComparison::bestDeflection},
  };
};

template <>
struct Message<SweepRequest> {
  static constexpr std::string_view kName = "SweepRequest";
  static constexpr std::tuple kFields{
      Field{"target", &SweepRequest::target},
      Field{"from", &SweepRequest::from},
      Field{"to", &SweepRequest::to},
      Field{"shellTypes", &SweepRequest::shellTypes},
  };
};

template <>
struct Message<SweepTable> {
  static constexpr std::string_view kName = "Sweep";
  static constexpr std::tuple kFields{
      Field{"from", &SweepTable::from},
      Field{"to", &SweepTable::to},
      Field{"shellTypes", &SweepTable::shellTypes},
      Field{"results", &SweepTable::results, "at (p - from) * shellTypes.length + s"},
  };
};

inline constexpr std::uint32_t kMessageFormat = FormatChecksum(kCalls);

}  // namespace armorchance::web
