// The json format: one JSON object on one line for each result.

#include <algorithm>
#include <optional>
#include <span>
#include <tuple>

#include "cli/result_output.h"
#include "cli/volley_output.h"
#include "rules/choice_names.h"
#include "rules/choices.h"
#include "services/blend_wording.h"
#include "services/breakdown.h"
#include "services/hits.h"
#include "text/json_string.h"
#include "text/plain_text.h"

namespace armorchance::cli {
namespace {

// A game, shell or kind name is one of the program's own words, with nothing
// in it that a JSON string escapes.
void AppendNameOrIndex(std::string& out, std::optional<std::string_view> name, int index) {
  // A name is written between quotes with no escaping. When there is no name, the index is written
  // as a bare number.
  if (name) {
    out.push_back('"');
    out += *name;
    out.push_back('"');
  } else {
    AppendInteger(out, index);
  }
}

// {"50":3,"90":8,"99":15}, null where no count of hits reaches a threshold.
void AppendHitsNeeded(std::string& out, const HitsNeeded& needed) {
  // The keys follow the order of kHitsThresholds, and each is the threshold written as a string.
  out.push_back('{');
  for (std::size_t t = 0; t < kHitsThresholds.size(); ++t) {
    if (t > 0) out.push_back(',');
    out += "\"" + std::to_string(kHitsThresholds[t]) + "\":";
    if (needed[t]) {
      AppendInteger(out, *needed[t]);
    } else {
      out += "null";
    }
  }
  out.push_back('}');
}

// {"game":"TVK","shell":"AP","deflection":false,"penetration":
void AppendHead(std::string& out, int game, int shell, bool deflection) {
  // The text ends open after "penetration":, so the caller must write the number next.
  out += "{\"game\":";
  AppendNameOrIndex(out, GameName(game), game);
  out += ",\"shell\":";
  AppendNameOrIndex(out, ShellName(shell), shell);
  out += deflection ? ",\"deflection\":true" : ",\"deflection\":false";
  out += ",\"penetration\":";
}

// ,"kind":"sloped","chance":
void AppendKindPart(std::string& out, int row, int kind) {
  // The text ends after "chance":, so the row's chance or null must follow it.
  out += ",\"kind\":";
  AppendNameOrIndex(out, KindName(row, kind), kind);
  out += ",\"chance\":";
}

// The pieces of a result that hold only the program's own words are made
// once for every name, since a batch writes them on every line.
constexpr std::size_t kKinds = kHitRowKindNames.size();
// There are two heads, without and with deflection, for each game and shell.
constexpr std::size_t kHeads = kGameNames.size() * kShellTypes.size() * 2;

constexpr std::size_t HeadIndex(int game, int shell, bool deflection) {
  const auto g = static_cast<std::size_t>(game);
  const auto t = static_cast<std::size_t>(shell);
  // Were there 3 shell types, game 1, shell 2 with deflection would be (1*3+2)*2+1 = 11.
  return (g * kShellTypes.size() + t) * 2 + (deflection ? 1 : 0);
}

const std::array<std::string, kHeads>& Heads() {
  // Built on the first call. A caller must check that the indices are in range before using an
  // entry, since Heads holds only named games and shells.
  static const std::array<std::string, kHeads> kTexts = [] {
    std::array<std::string, kHeads> texts;
    for (int g = 0; g < static_cast<int>(kGameNames.size()); ++g) {
      for (int t = 0; t < static_cast<int>(kShellTypes.size()); ++t) {
        for (const bool d : {false, true}) AppendHead(texts[HeadIndex(g, t, d)], g, t, d);
      }
    }
    return texts;
  }();
  return kTexts;
}

// ,"rows":[{"row":"10","armor": before the first row, },{"row":"9","armor":
// before each other.
const std::array<std::string, kInputRows>& RowPrefixes() {
  static const std::array<std::string, kInputRows> kPrefixes = [] {
    std::array<std::string, kInputRows> prefixes;
    for (int r = 0; r < kInputRows; ++r) {
      std::string& p = prefixes[static_cast<std::size_t>(r)];
      // The first row's prefix opens the rows array, and each later one first closes the row
      // before it, so the caller writes the last "}]".
      p = r == 0 ? ",\"rows\":[{\"row\":" : "},{\"row\":";
      AppendJsonString(p, RowName(r));
      p += ",\"armor\":";
    }
    return prefixes;
  }();
  return kPrefixes;
}

// Each row's kind part for each kind that it names; empty for an index that
// names no kind of the row.
const std::array<std::array<std::string, kKinds>, kInputRows>& KindParts() {
  static const std::array<std::array<std::string, kKinds>, kInputRows> kParts = [] {
    std::array<std::array<std::string, kKinds>, kInputRows> parts;
    for (int r = 0; r < kInputRows; ++r) {
      for (int k = 0; k < static_cast<int>(kKinds); ++k) {
        // An index that names no kind of the row, such as a hit-row index past the cupola kinds,
        // keeps an empty string. Empty therefore marks a part that was not made.
        if (KindName(r, k)) {
          AppendKindPart(parts[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)], r, k);
        }
      }
    }
    return parts;
  }();
  return kParts;
}

template <typename Size>
bool Within(int index, Size size) {
  // The sign is tested before the cast, so a negative index never wraps to a large size.
  return index >= 0 && static_cast<std::size_t>(index) < size;
}

// Put checks no bounds and returns the byte after the copy, so the caller must have made room
// first.
char* Put(char* at, std::string_view piece) { return std::copy(piece.begin(), piece.end(), at); }

// The common result, whose texts are all plain and whose every index names
// its item, from fixed pieces written in place at the end of `out`, the
// same bytes as piece by piece; false, writing nothing, for any other.
bool AppendPlainResult(std::string& out, const CalculationView& calc) {
  const Target& in = calc.inputs;
  if (!Within(in.gameIndex, kGameNames.size()) || !Within(in.shellTypeIndex, kShellTypes.size()) ||
      !IsPlainJson(calc.resultText)) {
    return false;
  }
  const auto& kindParts = KindParts();
  // Every fixed piece of a line is far shorter than this.
  constexpr std::size_t kPieceRoom = 64;
  // The estimate gives two pieces for the head, the result and the percent, and three for each
  // row, plus the texts. Any room left over is cut at the end.
  std::size_t room = 2 * kPieceRoom + calc.resultText.size();
  for (std::size_t i = 0; i < in.armorText.size(); ++i) {
    const int kind = in.kindIndex[i];
    // An unnamed kind or an armor text that needs escaping sends the whole result to the slower
    // path in AppendResult.
    if (!Within(kind, kKinds) || kindParts[i][static_cast<std::size_t>(kind)].empty() ||
        !IsPlainJson(in.armorText[i])) {
      return false;
    }
    room += 3 * kPieceRoom + in.armorText[i].size();
  }
  const std::size_t begin = out.size();
  out.resize(begin + room);
  char* at = out.data() + begin;
  at = Put(at, Heads()[HeadIndex(in.gameIndex, in.shellTypeIndex, calc.state.Deflection)]);
  // WriteShortestDouble writes in place, like Put, inside the room counted above.
  at = WriteShortestDouble(at, calc.state.Penetration);
  at = Put(at, ",\"result\":\"");
  at = Put(at, calc.resultText);
  at = Put(at, "\",\"percent\":");
  at = WriteShortestDouble(at, calc.state.ChancePercent);
  const auto& prefixes = RowPrefixes();
  for (std::size_t i = 0; i < in.armorText.size(); ++i) {
    at = Put(at, prefixes[i]);
    *at++ = '"';
    at = Put(at, in.armorText[i]);
    *at++ = '"';
    at = Put(at, kindParts[i][static_cast<std::size_t>(in.kindIndex[i])]);
    // rowChance is indexed by table row, so TableRowOf maps input row i to its slot.
    const std::optional<double> chance =
        calc.state.rowChance[static_cast<std::size_t>(TableRowOf(static_cast<int>(i)))];
    at = chance ? WriteShortestDouble(at, *chance) : Put(at, "null");
  }
  // This closes the last row and the array, and AppendResult adds the notes and the final brace.
  at = Put(at, "}]");
  out.resize(static_cast<std::size_t>(at - out.data()));
  return true;
}

void AppendResult(std::string& out, const CalculationView& calc, bool breakdown) {
  // The fast path is tried only without a breakdown. If it fails it has written nothing, so the
  // code below starts from the same place.
  if (!breakdown && AppendPlainResult(out, calc)) {
    AppendJsonNotes(
        out, calc.notes ? std::span<const EntryNote>(*calc.notes) : std::span<const EntryNote>());
    out += "}\n";
    return;
  }
  const Target& in = calc.inputs;
  std::optional<Breakdown> parts;
  // The breakdown is worked out only when it is asked for.
  if (breakdown) parts = BreakdownOf(calc.state);
  if (Within(in.gameIndex, kGameNames.size()) && Within(in.shellTypeIndex, kShellTypes.size())) {
    out += Heads()[HeadIndex(in.gameIndex, in.shellTypeIndex, calc.state.Deflection)];
  } else {
    // An index outside the table is written by AppendHead as a bare number.
    AppendHead(out, in.gameIndex, in.shellTypeIndex, calc.state.Deflection);
  }
  AppendShortestDouble(out, calc.state.Penetration);
  out += ",\"result\":";
  // The result text is escaped here, because this path also takes texts that are not plain.
  AppendJsonString(out, calc.resultText);
  out += ",\"percent\":";
  AppendShortestDouble(out, calc.state.ChancePercent);
  const auto& prefixes = RowPrefixes();
  const auto& kindParts = KindParts();
  for (int r = 0; r < kInputRows; ++r) {
    const std::size_t i = static_cast<std::size_t>(r);
    out += prefixes[i];
    AppendJsonString(out, in.armorText[i]);
    const int kind = in.kindIndex[i];
    if (Within(kind, kKinds) && !kindParts[i][static_cast<std::size_t>(kind)].empty()) {
      out += kindParts[i][static_cast<std::size_t>(kind)];
    } else {
      // An index that names no kind of the row is written as its number.
      AppendKindPart(out, r, kind);
    }
    if (const std::optional<double> chance =
            calc.state.rowChance[static_cast<std::size_t>(TableRowOf(r))]) {
      AppendShortestDouble(out, *chance);
    } else {
      out += "null";
    }
    // With a breakdown, each row carries its weight after its chance.
    if (parts) {
      out += ",\"weight\":";
      out += WeightShare(parts->rows[i].weight);
    }
  }
  out += "}]";
  AppendJsonNotes(
      out, calc.notes ? std::span<const EntryNote>(*calc.notes) : std::span<const EntryNote>());
  out += "}\n";
}

// The shell's name, or its index as text when it has none.
std::string ShellLabel(int shell) { return NameOrIndex(ShellName(shell), shell); }

// {"KEY":N,"results":{"AP":{"result":"27.1%","percent":27.08...},...}} for
// each whole number N of the table's first column.
template <typename Table>
void AppendColumns(std::string& out, std::string_view key, const Table& table) {
  const std::size_t columns = table.shellTypes.size();
  // Rows run from table.from to table.to inclusive, and results holds them row after row, one cell
  // per shell. Row n = from+2 with 3 shells starts at cell 6.
  for (long long n = table.from; n <= table.to; ++n) {
    const ChanceResult* results =
        &table.results[static_cast<std::size_t>(n - table.from) * columns];
    out += "{\"";
    out += key;
    out += "\":";
    AppendInteger(out, n);
    out += ",\"results\":{";
    for (std::size_t s = 0; s < columns; ++s) {
      if (s > 0) out.push_back(',');
      AppendJsonString(out, ShellLabel(table.shellTypes[s]));
      out += ":{\"result\":";
      AppendJsonString(out, results[s].text);
      out += ",\"percent\":";
      AppendShortestDouble(out, results[s].percent);
      out.push_back('}');
    }
    out += "}}\n";
  }
}

class Json final : public ResultWriter {
 public:
  void Result(std::string& out, const CalculationView& calc, bool breakdown) const override {
    AppendResult(out, calc, breakdown);
  }

  // Sweeps and batches never write a breakdown.
  void SweepResult(std::string& out, const CalculationView& calc) const override {
    AppendResult(out, calc, /*breakdown=*/false);
  }

  void BatchResult(std::string& out, const CalculationView& calc) const override {
    AppendResult(out, calc, /*breakdown=*/false);
  }

  // An error line stands in the output for the result of the batch line it numbers.
  void BatchError(std::string& out, std::uint64_t lineNumber,
                  std::string_view message) const override {
    out += "{\"line\":";
    AppendInteger(out, static_cast<long long>(lineNumber));
    out += ",\"error\":";
    AppendJsonString(out, message);
    out += "}\n";
  }

  void Comparison(std::string& out,
                  const std::array<ShellComparison, kShellTypeCount>& rows) const override {
    // Each shell gets one line: its plain fields first, then the same fields again with the
    // "deflection_" prefix.
    for (const ShellComparison& row : rows) {
      out += "{\"shell\":";
      AppendJsonString(out, ShellLabel(row.shellTypeIndex));
      for (const auto& [prefix, r, best] :
           {std::tuple{"", &row.plain, row.bestPlain},
            std::tuple{"deflection_", &row.deflection, row.bestDeflection}}) {
        out += std::string(",\"") + prefix + "result\":";
        AppendJsonString(out, r->text);
        out += std::string(",\"") + prefix + "percent\":";
        AppendShortestDouble(out, r->percent);
        out += std::string(",\"") + prefix + "best\":" + (best ? "true" : "false");
        out += std::string(",\"") + prefix + "hits_needed\":";
        AppendHitsNeeded(out, HitsNeededOf(r->percent));
      }
      out += "}\n";
    }
  }

  void SweepColumns(std::string& out, const SweepTable& table) const override {
    AppendColumns(out, "penetration", table);
  }

  void HitsColumns(std::string& out, const HitsTable& table) const override {
    AppendColumns(out, "hits", table);
  }

  void Volley(std::string& out, std::span<const VolleyLine> lines,
              const VolleyFigures& figures) const override {
    AppendVolleyJson(out, lines, figures);
  }

  // The json format writes no header, and each line stands alone.
  void MatchupsHeader(std::string&, const MatchupsFrame&) const override {}

  void MatchupsLines(std::string& out, const MatchupsFrame& frame,
                     std::span<const std::string> vehicleNames,
                     std::span<const MatchupRow> rows) const override {
    // Cell c of each row belongs to shell c of the loadout, and vehicleNames[v] names rows[v].
    const std::span<const LoadoutShell> loadout = frame.loadout;
    for (std::size_t v = 0; v < rows.size(); ++v) {
      out += "{\"vehicle\":";
      AppendJsonString(out, vehicleNames[v]);
      out += ",\"cells\":[";
      for (std::size_t c = 0; c < rows[v].cells.size(); ++c) {
        const MatchupCell& cell = rows[v].cells[c];
        if (c > 0) out.push_back(',');
        out += "{\"shell\":";
        AppendJsonString(out, ShellLabel(loadout[c].shellTypeIndex));
        out += ",\"penetration\":";
        AppendJsonString(out, loadout[c].penetrationText);
        out += ",\"result\":";
        AppendJsonString(out, cell.result.text);
        out += ",\"percent\":";
        AppendShortestDouble(out, cell.result.percent);
        out += cell.best ? ",\"best\":true" : ",\"best\":false";
        out += ",\"hits_needed\":";
        AppendHitsNeeded(out, HitsNeededOf(cell.result.percent));
        out.push_back('}');
      }
      out += "]}\n";
    }
  }
};

}  // namespace

const ResultWriter& JsonWriter() {
  // One writer is shared by every caller. It holds no state, so its methods are const.
  static const Json kWriter;
  return kWriter;
}

}  // namespace armorchance::cli
