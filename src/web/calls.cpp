#include "calls.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

#include "messages.h"
#include "rules/choice_names.h"
#include "services/blend_wording.h"
#include "services/bolted_on_hint.h"
#include "services/breakdown.h"
#include "services/calculate.h"
#include "services/hits_wording.h"
#include "services/matchups_csv.h"
#include "services/note_wording.h"
#include "services/reading_notes.h"
#include "services/start_values.h"
#include "services/summary_wording.h"
#include "services/volley_wording.h"
#include "text/shown_text.h"
#include "text/unicode.h"
#include "text/utf8.h"
#include "vehicles/library_editor.h"
#include "vehicles/library_entries.h"
#include "vehicles/vehicle_names.h"
#include "vehicles/vehicle_reader.h"
#include "vehicles/vehicle_writer.h"

namespace armorchance::web {
namespace {

std::vector<Note> NotesOf(std::string_view text, EntryRole role) {
  std::vector<Note> notes;
  for (ReadingNote& n : ReadingNotes(text, role)) {
    Note& note = notes.emplace_back();
    note.kind = ReadingNoteKindName(n.kind);
    note.wording = ShortNoteSentence(n);
    note.text = std::move(n.text);
    note.readAs = std::move(n.readAs);
  }
  return notes;
}

// The key a name is found by among the saved ones: a text from the page is
// UTF-8; the key of anything else is itself.
std::string NameKey(const std::string& name) {
  return FindInvalidUtf8(name) ? name : CaselessKey(name);
}

// A loadout's entry of a library, as the command line writes it; none where
// the reader would refuse it (no name, no shells, a shell type twice or one
// that names none).
std::optional<std::string> LoadoutEntry(const NamedLoadout& l) {
  if (l.name.empty() || vehicles::ShellsFault(l.shells)) return std::nullopt;
  return vehicles::LoadoutJson(l.name, l.shells);
}

HitsFigures FiguresOf(const HitsNeeded& needed) {
  HitsFigures figures;
  for (std::size_t t = 0; t < needed.size(); ++t) {
    figures[t] = {needed[t], HitsNeededText(needed[t])};
  }
  return figures;
}

HitsFigures HitsFiguresOf(double percent) { return FiguresOf(HitsNeededOf(percent)); }

// A fault of a vehicle file at its place, as the command line says it.
VehicleFault FaultOf(std::string_view bytes, vehicles::ReadFault& fault) {
  const vehicles::TextPlace place = vehicles::PlaceOf(bytes, fault.offset);
  return {static_cast<int>(place.line), static_cast<int>(place.column), std::move(fault.message)};
}

}  // namespace

std::optional<Choices> ChoicesOf(Session&, const NoMessage&) {
  Choices c{kGameNames, kShellTypeNames, kHitRowKindNames, kCupolaKindNames,
            kRowLabels, kCupolaInput,    StartInputs(),    {},
            kMaxHits};
  for (std::size_t t = 0; t < kHitsThresholds.size(); ++t) {
    c.hitsThresholds[t] = HitsThresholdText(kHitsThresholds[t]);
  }
  return c;
}

std::optional<Calculation> CalculationOf(Session& s, const Target& target) {
  Calculate(s.state, target);
  Breakdown b = BreakdownOf(s.state);
  Calculation c;
  c.text = std::move(b.resultText);
  c.percent = b.chancePercent;
  c.penetration = s.state.Penetration;
  for (std::size_t r = 0; r < b.rows.size(); ++r) {
    c.rows[r] = {b.rows[r].chance, RowChanceShortText(b.rows[r]),
                 BoltedOnHint(s.state, target.gameIndex, static_cast<int>(r))};
    c.armorNotes[r] = NotesOf(target.armorText[r], EntryRole::kArmor);
  }
  c.blend = BlendSentence(b.hasCupola);
  c.penetrationNotes = NotesOf(target.penetrationText, EntryRole::kPenetration);
  return c;
}

// Every shell type of the target's game, without and with Deflection, each
// with the hits needed.
std::optional<Comparison> Compare(Session&, const Target& target) {
  Comparison c;
  const auto shells = CompareShells(target);
  for (std::size_t i = 0; i < shells.size(); ++i) {
    c[i] = {shells[i], HitsFiguresOf(shells[i].plain.percent),
            HitsFiguresOf(shells[i].deflection.percent)};
  }
  return c;
}

// The whole chart in one call, of at most one line for each shell type,
// which bounds the work to the core's sweep of one range.
std::optional<SweepTable> SweepOf(Session&, const SweepRequest& r) {
  if (r.shellTypes.size() > static_cast<std::size_t>(kShellTypeCount)) return std::nullopt;
  return SweepPenetration(r.target, r.shellTypes, r.from, r.to);
}

// A vehicle file as the command line reads it, by the core's one reader.
std::optional<VehicleFileRead> ReadVehicles(Session&, const VehicleFile& file) {
  const std::string_view bytes = file.bytes.data;
  std::variant<vehicles::VehicleText, vehicles::ReadFault> read = vehicles::ReadVehicleText(bytes);
  VehicleFileRead answer;
  if (auto* fault = std::get_if<vehicles::ReadFault>(&read)) {
    answer.fault = FaultOf(bytes, *fault);
    return answer;
  }
  vehicles::VehicleText& text = std::get<vehicles::VehicleText>(read);
  answer.library = text.library;
  for (vehicles::VehicleRead& v : text.vehicles) {
    FileVehicle& out = answer.vehicles.emplace_back();
    out.name = std::move(v.name);
    out.target = v.target;
    for (int k = 0; k < vehicles::kInputKeyCount; ++k) {
      if (v.keysGiven & (1u << k)) {
        out.keys.emplace_back(vehicles::KeyName(static_cast<vehicles::InputKey>(k)));
      }
    }
  }
  for (vehicles::LoadoutRead& l : text.loadouts) {
    answer.loadouts.push_back(NamedLoadout{std::move(l.name), std::move(l.shells)});
  }
  return answer;
}

// A library's text as the command line writes it: an array while it holds
// no loadout. A loadout the reader would refuse is refused instead.
std::optional<LibraryText> WriteVehicles(Session&, const VehicleList& list) {
  std::vector<std::string> objects;
  objects.reserve(list.vehicles.size());
  for (const NamedVehicle& v : list.vehicles) {
    objects.push_back(vehicles::VehicleJson(v.name, v.target));
  }
  std::vector<std::string> loadouts;
  loadouts.reserve(list.loadouts.size());
  for (const NamedLoadout& l : list.loadouts) {
    std::optional<std::string> entry = LoadoutEntry(l);
    if (!entry) return std::nullopt;
    loadouts.push_back(std::move(*entry));
  }
  return LibraryText{vehicles::LibraryText(objects, loadouts)};
}

// The name rules of the command line's library, for the page's saved vehicles.
std::optional<NameRules> NameRulesOf(Session&, const VehicleName& v) {
  NameRules rules;
  rules.fault = vehicles::NameFault(v.name);
  rules.key = NameKey(v.name);
  return rules;
}

// The saved vehicles against a loadout of at most one shell of each type,
// which bounds the work to the vehicles the message holds.
std::optional<std::vector<MatchupRow>> MatchupsOf(Session&, const MatchupsRequest& r) {
  if (r.loadout.size() > static_cast<std::size_t>(kShellTypeCount)) return std::nullopt;
  std::vector<Target> vehicles(r.vehicles.size());
  for (std::size_t v = 0; v < vehicles.size(); ++v) {
    vehicles[v].armorText = r.vehicles[v].armorText;
    vehicles[v].kindIndex = r.vehicles[v].kindIndex;
  }
  return Matchups(vehicles, r.loadout, r.gameIndex, r.deflection);
}

// The matchups as the command line's --matchups --format csv writes them,
// with the hits each result needs.
std::optional<CsvText> MatchupsCsvOf(Session& s, const MatchupsExport& e) {
  if (e.names.size() != e.matchups.vehicles.size()) return std::nullopt;
  const auto rows = MatchupsOf(s, e.matchups);
  if (!rows) return std::nullopt;
  CsvText csv;
  AppendMatchupsCsv(csv.text, e.names, e.matchups.loadout, *rows);
  return csv;
}

// The page's stored library, entry by entry: a vehicle that cannot be read
// is set aside with its text and the reason, and the others are read.
std::optional<StoredLibrary> ReadStored(Session&, const VehicleFile& file) {
  const std::string_view bytes = file.bytes.data;
  auto read = vehicles::ReadLibraryEntries(bytes);
  StoredLibrary answer;
  if (auto* fault = std::get_if<vehicles::ReadFault>(&read)) {
    answer.fault = FaultOf(bytes, *fault);
    return answer;
  }
  auto& entries = std::get<std::vector<vehicles::LibraryEntry>>(read);
  answer.entries.reserve(entries.size());
  // Each entry's place as the page's string of the text counts it, from the
  // last place counted: the entries of each shelf come in the text's order.
  std::size_t byte = 0;
  std::size_t unit = 0;
  const auto unitAt = [&](std::size_t to) {
    if (to < byte) byte = unit = 0;
    unit += Utf16Length(bytes.substr(byte, to - byte));
    byte = to;
    return static_cast<int>(unit);
  };
  for (vehicles::LibraryEntry& e : entries) {
    StoredEntry& out = answer.entries.emplace_back();
    out.loadout = e.loadout;
    const std::size_t at = static_cast<std::size_t>(e.text.data() - bytes.data());
    out.begin = unitAt(at);
    out.end = unitAt(at + e.text.size());
    if (e.name) out.key = NameKey(*e.name);
    out.name = std::move(e.name);
    if (e.target) {
      out.target = *e.target;
    } else if (e.shells) {
      out.shells = std::move(*e.shells);
    } else {
      out.fault = std::move(e.fault);
    }
  }
  return answer;
}

// One vehicle's entry of a library, as the command line writes it.
std::optional<LibraryText> VehicleTextOf(Session&, const NamedVehicle& v) {
  return LibraryText{vehicles::VehicleJson(v.name, v.target)};
}

// A library of entries as they are to be stored: an array while it holds
// no loadout.
std::optional<LibraryText> WriteStored(Session&, const StoredTexts& texts) {
  return LibraryText{vehicles::LibraryText(texts.entries, texts.loadouts)};
}

// One loadout's entry of a library; refused where the reader would refuse it.
std::optional<LibraryText> LoadoutTextOf(Session&, const NamedLoadout& l) {
  std::optional<std::string> entry = LoadoutEntry(l);
  if (!entry) return std::nullopt;
  return LibraryText{std::move(*entry)};
}

// "Chance by hits" in one call, of at most one line for each shell type;
// each shell type with its hits needed.
std::optional<HitsChart> HitsChartOf(Session&, const HitsRequest& r) {
  if (r.shellTypes.size() > static_cast<std::size_t>(kShellTypeCount)) return std::nullopt;
  std::optional<HitsTable> table = HitsByShell(r.target, r.shellTypes, r.from, r.to);
  if (!table) return std::nullopt;
  HitsChart chart{std::move(*table), {}, kHitsThresholds, {}};
  for (const HitsNeeded& needed : chart.table.needed) chart.needed.push_back(FiguresOf(needed));
  // The target's own shell type where it is asked, else the first asked.
  const auto asked = std::find(r.shellTypes.begin(), r.shellTypes.end(), r.target.shellTypeIndex);
  const std::size_t chosen =
      asked == r.shellTypes.end() ? 0 : static_cast<std::size_t>(asked - r.shellTypes.begin());
  if (chosen < chart.table.needed.size()) {
    chart.sentence = HitsNeededSentence(
        ShellName(r.target.shellTypeIndex).value_or("no shell type"), chart.table.needed[chosen]);
  }
  return chart;
}

// The summary, and its situation line for the chart's image; a state of its
// own, so that the session's is the last calculation's.
std::optional<Summary> SummaryOf(Session&, const SummaryRequest& r) {
  CalcState state;
  Calculate(state, r.target);
  return Summary{SummaryText(r.target, r.vehicleName, r.link, IsolatedText, r.volley),
                 SituationText(r.target, state.Penetration), VolleyLineText(r.target, r.volley)};
}

// The volley's figures, or the core's wording of why its lines make none.
std::optional<VolleyAnswer> VolleyOf(Session&, const VolleyRequest& r) {
  if (std::optional<std::string> fault = VolleyFault(r.lines)) return VolleyAnswer{fault, {}};
  return VolleyAnswer{std::nullopt, Volley(r.target, r.lines)};
}

namespace {

// The stable name of each refusal of the library's editor, in its order.
constexpr std::array<std::string_view, 9> kRefusalNames = {
    "unreadable", "not-a-library", "name",   "taken",    "clash",
    "not-found",  "set-aside",     "shells", "too-large"};
static_assert(kRefusalNames.size() ==
              static_cast<std::size_t>(vehicles::EditRefusal::Why::kTooLarge) + 1);

std::optional<vehicles::TakenAnswer> TakenAnswerOf(std::string_view answer) {
  if (answer == "replace") return vehicles::TakenAnswer::kReplace;
  if (answer == "keepBoth") return vehicles::TakenAnswer::kKeepBoth;
  if (answer == "skip") return vehicles::TakenAnswer::kSkip;
  return std::nullopt;
}

constexpr vehicles::Shelf ShelfOf(bool loadout) {
  return loadout ? vehicles::Shelf::kLoadouts : vehicles::Shelf::kVehicles;
}

}  // namespace

// One edit of the page's stored library by the core's one editor; refused
// unless exactly one edit is given and every answer is one of the three.
std::optional<LibraryEditAnswer> EditLibraryOf(Session&, const LibraryEditRequest& r) {
  const int given = r.saveVehicle.has_value() + r.saveLoadout.has_value() + r.rename.has_value() +
                    r.remove.has_value() + r.import.has_value();
  if (given != 1) return std::nullopt;
  LibraryEditAnswer answer;
  std::optional<vehicles::LibraryEdit> edit;
  if (r.saveVehicle) {
    edit = vehicles::SaveVehicle{r.saveVehicle->name, r.saveVehicle->target, r.replace};
  } else if (r.saveLoadout) {
    edit = vehicles::SaveLoadout{r.saveLoadout->name, r.saveLoadout->shells, r.replace};
  } else if (r.rename) {
    edit = vehicles::RenameEntry{ShelfOf(r.rename->loadout), r.rename->from, r.rename->to};
  } else if (r.remove) {
    edit = vehicles::DeleteEntry{ShelfOf(r.remove->loadout), r.remove->name};
  } else {
    const std::optional<vehicles::TakenAnswer> otherwise = TakenAnswerOf(r.import->otherwise);
    if (!otherwise) return std::nullopt;
    for (const TakenName& t : r.import->answers) {
      if (!TakenAnswerOf(t.answer)) return std::nullopt;
    }
    edit = vehicles::ImportFile{
        r.import->file.data, [&](vehicles::Shelf shelf, std::string_view name) {
          const bool loadout = shelf == vehicles::Shelf::kLoadouts;
          const auto given = std::find_if(
              r.import->answers.begin(), r.import->answers.end(),
              [&](const TakenName& t) { return t.loadout == loadout && t.name == name; });
          const std::string& word =
              given == r.import->answers.end() ? r.import->otherwise : given->answer;
          answer.asked.push_back(TakenName{loadout, std::string(name), word});
          return *TakenAnswerOf(word);
        }};
  }
  std::variant<vehicles::EditedLibrary, vehicles::EditRefusal> edited =
      vehicles::EditLibrary(r.stored, *edit);
  if (auto* refusal = std::get_if<vehicles::EditRefusal>(&edited)) {
    answer.refusal = std::move(refusal->message);
    answer.why = kRefusalNames[static_cast<std::size_t>(refusal->why)];
    answer.takenName = std::move(refusal->takenName);
    answer.asked.clear();
    return answer;
  }
  auto& library = std::get<vehicles::EditedLibrary>(edited);
  answer.text = std::move(library.text);
  answer.notes = std::move(library.notes);
  return answer;
}

namespace {

// Reads the call's message, answers it and writes the answer: its size in
// bytes, or -1 where the message does not read as the call's or the call
// refuses it.
template <class C, int kNumber>
int Run(Session& s) {
  using Request = typename C::RequestType;
  using Answer = typename C::AnswerType;
  constexpr auto handler = std::get<kNumber>(kCalls).handler;
  WireReader in({reinterpret_cast<const char*>(s.input.data()), s.input.size()});
  Request request{};
  Read(in, request);
  if (in.Failed() || !in.AtEnd()) return -1;
  const std::optional<Answer> answer = handler(s, request);
  if (!answer) return -1;
  s.output.Clear();
  Write(s.output, *answer);
  return static_cast<int>(s.output.Bytes().size());
}

}  // namespace

int RunCall(Session& s, int number) {
  int size = -1;
  ForEachCall(kCalls, [&](const auto& call, auto n) {
    if (n.value == number) size = Run<std::remove_cvref_t<decltype(call)>, n.value>(s);
  });
  return size;
}

}  // namespace armorchance::web
