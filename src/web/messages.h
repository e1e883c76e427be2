#pragma once
// The page's calls into the core and their messages, each described once:
// the binding (bindings.cpp) writes and reads the bytes from here, and
// messages_ts writes the page's reader and writer (web/src/shared/messages.ts) from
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
#include "services/hits.h"
#include "services/hits_table.h"
#include "services/loadout.h"
#include "services/matchups.h"
#include "services/sweep_penetration.h"
#include "services/target.h"
#include "services/volley.h"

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
  std::array<std::string, kHitsThresholds.size()> hitsThresholds;
  int maxHits = kMaxHits;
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
  std::string_view hint;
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

// The hits needed for one of kHitsThresholds: the count, none where no
// count up to kMaxHits reaches it, and its wording.
struct HitsFigure {
  std::optional<int> hits;
  std::string text;
};
using HitsFigures = std::array<HitsFigure, kHitsThresholds.size()>;

// One shell type of "Compare shells", with the hits needed in each column.
struct ComparedShell {
  ShellComparison shell;
  HitsFigures plainHits;
  HitsFigures deflectionHits;
};

using Comparison = std::array<ComparedShell, kShellTypeCount>;

// A saved vehicle as the matchups read it: its rows' armor and kinds.
struct VehicleRows {
  std::array<std::string, kInputRows> armorText;
  std::array<int, kInputRows> kindIndex{};
};

// The vehicles against a loadout, in one game and with Deflection or not.
struct MatchupsRequest {
  std::vector<VehicleRows> vehicles;
  std::vector<LoadoutShell> loadout;
  int gameIndex = 0;
  bool deflection = false;
};

// The matchups to export: the vehicles' names, in the request's order.
struct MatchupsExport {
  MatchupsRequest matchups;
  std::vector<std::string> names;
};

// A CSV file's text.
struct CsvText {
  std::string text;
};

// "Chance by hits": the target's chance of at least one penetration in each
// number of hits from `from` to `to` (1 to kMaxHits), for each of the shell
// types.
struct HitsRequest {
  Target target;
  int from = 1;
  int to = 1;
  std::vector<int> shellTypes;
};

struct HitsChart {
  HitsTable table;
  std::vector<HitsFigures> needed;  // by shell type asked
  std::array<int, kHitsThresholds.size()> thresholds = kHitsThresholds;
  std::string sentence;  // the hits needed of the target's shell type, said
};

// The summary for a chat of the target, named as a saved vehicle if it is
// one, with the page's share link.
struct SummaryRequest {
  Target target;
  std::string vehicleName;
  std::string link;
  std::vector<VolleyLine> volley;
};

struct Summary {
  std::string text;
  std::string situation;
  std::string volley;
};

// A vehicle file's bytes as they are, from the page's import or its stored
// library: a byte-order mark or a byte that is not UTF-8 is the file's.
struct VehicleFile {
  Bytes bytes;
};

// Where a vehicle file is at fault, and why, as the command line says it.
struct VehicleFault {
  int line = 1;
  int column = 1;
  std::string message;
};

// One vehicle of a file: its name if it has one, its inputs (the start
// values with the file's keys over them), and the keys its object gives.
struct FileVehicle {
  std::optional<std::string> name;
  Target target;
  std::vector<std::string> keys;
};

// A saved loadout: its name and its shells, in order.
struct NamedLoadout {
  std::string name;
  std::vector<LoadoutShell> shells;
};

// A vehicle file read: the fault that refuses it, or its vehicles and, in a
// library, its loadouts.
struct VehicleFileRead {
  std::optional<VehicleFault> fault;
  bool library = false;
  std::vector<FileVehicle> vehicles;
  std::vector<NamedLoadout> loadouts;
};

struct NamedVehicle {
  std::string name;
  Target target;
};

// The vehicles and loadouts for a library's text, in its order.
struct VehicleList {
  std::vector<NamedVehicle> vehicles;
  std::vector<NamedLoadout> loadouts;
};

struct LibraryText {
  std::string text;
};

// A vehicle's name as the page was given it.
struct VehicleName {
  std::string name;
};

// What the core's name rules say of a name: why it cannot be saved, if it
// cannot, and its key: two names are one when their keys are.
struct NameRules {
  std::optional<std::string> fault;
  std::string key;
};

// One entry of the page's stored library: its text as stored, and the
// vehicle it holds, or why it is set aside.
struct StoredEntry {
  bool loadout = false;
  int begin = 0;  // in UTF-16 units of the stored text
  int end = 0;
  std::optional<std::string> name;
  std::string key;
  std::optional<std::string> fault;
  Target target;
  std::vector<LoadoutShell> shells;
};

// The page's stored library read entry by entry: the fault of the text as a
// whole, or its entries.
struct StoredLibrary {
  std::optional<VehicleFault> fault;
  std::vector<StoredEntry> entries;
};

// A library's entries, vehicles and loadouts, each as it is to be stored.
struct StoredTexts {
  std::vector<std::string> entries;
  std::vector<std::string> loadouts;
};

// A volley: its lines against the target's rows, kinds, game and Deflection.
struct VolleyRequest {
  Target target;
  std::vector<VolleyLine> lines;
};

// The volley's figures, or why its lines make none.
struct VolleyAnswer {
  std::optional<std::string> fault;
  VolleyFigures figures;
};

// An entry of the library by its name, on the loadouts' shelf or the vehicles'.
struct EntryName {
  bool loadout = false;
  std::string name;
};

struct EntryRename {
  bool loadout = false;
  std::string from;
  std::string to;
};

// What to do with an imported entry whose name is taken: "replace",
// "keepBoth" or "skip".
struct TakenName {
  bool loadout = false;
  std::string name;
  std::string answer;
};

// A vehicle file taken into the library, with an answer for each name taken
// and one for the names not given.
struct LibraryImport {
  Bytes file;
  std::vector<TakenName> answers;
  std::string otherwise;
};

// One edit of the stored library by the core's editor: exactly one of the
// edits is given.
struct LibraryEditRequest {
  std::optional<std::string> stored;
  std::optional<NamedVehicle> saveVehicle;
  std::optional<NamedLoadout> saveLoadout;
  bool replace = false;
  std::optional<EntryRename> rename;
  std::optional<EntryName> remove;
  std::optional<LibraryImport> import;
};

// The library's new text, or the core's refusal.
struct LibraryEditAnswer {
  std::optional<std::string> refusal;
  std::string why;
  std::string takenName;
  std::string text;
  std::vector<std::string> notes;
  std::vector<TakenName> asked;
};

// The page's session (calls.h), which every handler answers on.
struct Session;

// The handlers (calls.cpp): each answers its call's message, or refuses it
// with none.
std::optional<Choices> ChoicesOf(Session&, const NoMessage&);
std::optional<Calculation> CalculationOf(Session&, const Target&);
std::optional<Comparison> Compare(Session&, const Target&);
std::optional<SweepTable> SweepOf(Session&, const SweepRequest&);
std::optional<VehicleFileRead> ReadVehicles(Session&, const VehicleFile&);
std::optional<LibraryText> WriteVehicles(Session&, const VehicleList&);
std::optional<NameRules> NameRulesOf(Session&, const VehicleName&);
std::optional<std::vector<MatchupRow>> MatchupsOf(Session&, const MatchupsRequest&);
std::optional<StoredLibrary> ReadStored(Session&, const VehicleFile&);
std::optional<LibraryText> VehicleTextOf(Session&, const NamedVehicle&);
std::optional<LibraryText> WriteStored(Session&, const StoredTexts&);
std::optional<LibraryText> LoadoutTextOf(Session&, const NamedLoadout&);
std::optional<HitsChart> HitsChartOf(Session&, const HitsRequest&);
std::optional<Summary> SummaryOf(Session&, const SummaryRequest&);
std::optional<CsvText> MatchupsCsvOf(Session&, const MatchupsExport&);
std::optional<VolleyAnswer> VolleyOf(Session&, const VolleyRequest&);
std::optional<LibraryEditAnswer> EditLibraryOf(Session&, const LibraryEditRequest&);

// Each call by its name and its handler, whose types are the call's
// messages; a call's number is its place here.
// clang-format off
inline constexpr auto kCalls = std::tuple{
    Call{"choices", &ChoicesOf},
    Call{"calculate", &CalculationOf},
    Call{"compare", &Compare},
    Call{"sweep", &SweepOf},
    Call{"readVehicles", &ReadVehicles},
    Call{"writeVehicles", &WriteVehicles},
    Call{"nameRules", &NameRulesOf},
    Call{"matchups", &MatchupsOf},
    Call{"readStored", &ReadStored},
    Call{"vehicleText", &VehicleTextOf},
    Call{"writeStored", &WriteStored},
    Call{"loadoutText", &LoadoutTextOf},
    Call{"hits", &HitsChartOf},
    Call{"summary", &SummaryOf},
    Call{"matchupsCsv", &MatchupsCsvOf},
    Call{"volley", &VolleyOf},
    Call{"editLibrary", &EditLibraryOf},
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
      Field{"hitsThresholds", &Choices::hitsThresholds, "the hits-needed choice's items"},
      Field{"maxHits", &Choices::maxHits, "the most hits a figure is given for"},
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
      Field{"hint", &RowResult::hint,
            "what the rules make of the row where it surprises, or empty"},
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
struct Message<HitsFigure> {
  static constexpr std::string_view kName = "HitsFigure";
  static constexpr std::tuple kFields{
      Field{"hits", &HitsFigure::hits, "null where no count up to the most reaches it"},
      Field{"text", &HitsFigure::text, "as the page shows it"},
  };
};

template <>
struct Message<ComparedShell> {
  static constexpr std::string_view kName = "ComparedShell";
  static constexpr std::tuple kFields{
      Field{"shell", &ComparedShell::shell},
      Field{"plainHits", &ComparedShell::plainHits, "by hitsThresholds"},
      Field{"deflectionHits", &ComparedShell::deflectionHits, "by hitsThresholds"},
  };
};

template <>
struct Message<VehicleRows> {
  static constexpr std::string_view kName = "VehicleRows";
  static constexpr std::tuple kFields{
      Field{"armorText", &VehicleRows::armorText, "by input row"},
      Field{"kindIndex", &VehicleRows::kindIndex, "item indices, by input row"},
  };
};

template <>
struct Message<LoadoutShell> {
  static constexpr std::string_view kName = "LoadoutShell";
  static constexpr std::tuple kFields{
      Field{"shellTypeIndex", &LoadoutShell::shellTypeIndex},
      Field{"penetrationText", &LoadoutShell::penetrationText},
  };
};

template <>
struct Message<MatchupsRequest> {
  static constexpr std::string_view kName = "MatchupsRequest";
  static constexpr std::tuple kFields{
      Field{"vehicles", &MatchupsRequest::vehicles},
      Field{"loadout", &MatchupsRequest::loadout},
      Field{"gameIndex", &MatchupsRequest::gameIndex},
      Field{"deflection", &MatchupsRequest::deflection},
  };
};

template <>
struct Message<MatchupCell> {
  static constexpr std::string_view kName = "MatchupCell";
  static constexpr std::tuple kFields{
      Field{"result", &MatchupCell::result},
      Field{"best", &MatchupCell::best, "the highest of its vehicle's row (ties all best)"},
  };
};

template <>
struct Message<MatchupRow> {
  static constexpr std::string_view kName = "MatchupRow";
  static constexpr std::tuple kFields{
      Field{"cells", &MatchupRow::cells, "by loadout shell"},
  };
};

template <>
struct Message<MatchupsExport> {
  static constexpr std::string_view kName = "MatchupsExport";
  static constexpr std::tuple kFields{
      Field{"matchups", &MatchupsExport::matchups},
      Field{"names", &MatchupsExport::names, "by vehicle"},
  };
};

template <>
struct Message<CsvText> {
  static constexpr std::string_view kName = "CsvText";
  static constexpr std::tuple kFields{
      Field{"text", &CsvText::text, "a header line, then a line for each vehicle and shell"},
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

template <>
struct Message<HitsRequest> {
  static constexpr std::string_view kName = "HitsRequest";
  static constexpr std::tuple kFields{
      Field{"target", &HitsRequest::target},
      Field{"from", &HitsRequest::from},
      Field{"to", &HitsRequest::to},
      Field{"shellTypes", &HitsRequest::shellTypes},
  };
};

template <>
struct Message<HitsTable> {
  static constexpr std::string_view kName = "HitsTable";
  static constexpr std::tuple kFields{
      Field{"from", &HitsTable::from},
      Field{"to", &HitsTable::to},
      Field{"shellTypes", &HitsTable::shellTypes},
      Field{"results", &HitsTable::results, "at (n - from) * shellTypes.length + s"},
  };
};

template <>
struct Message<HitsChart> {
  static constexpr std::string_view kName = "HitsChart";
  static constexpr std::tuple kFields{
      Field{"table", &HitsChart::table},
      Field{"needed", &HitsChart::needed, "by shell type asked, each by thresholds"},
      Field{"thresholds", &HitsChart::thresholds,
            "the chances in percent hits needed is given for"},
      Field{"sentence", &HitsChart::sentence,
            "the hits needed of the target's shell type, or of the first asked, said"},
  };
};

template <>
struct Message<SummaryRequest> {
  static constexpr std::string_view kName = "SummaryRequest";
  static constexpr std::tuple kFields{
      Field{"target", &SummaryRequest::target},
      Field{"vehicleName", &SummaryRequest::vehicleName, "empty for none"},
      Field{"link", &SummaryRequest::link, "empty for none"},
      Field{"volley", &SummaryRequest::volley, "its lines, none for no volley"},
  };
};

template <>
struct Message<Summary> {
  static constexpr std::string_view kName = "Summary";
  static constexpr std::tuple kFields{
      Field{"text", &Summary::text, "plain text, lines ending in a line break"},
      Field{"situation", &Summary::situation, "the game, shell type and penetration, one line"},
      Field{"volley", &Summary::volley, "the volley in one line, empty for none"},
  };
};

template <>
struct Message<VehicleFile> {
  static constexpr std::string_view kName = "VehicleFile";
  static constexpr std::tuple kFields{
      Field{"bytes", &VehicleFile::bytes},
  };
};

template <>
struct Message<VehicleFault> {
  static constexpr std::string_view kName = "VehicleFault";
  static constexpr std::tuple kFields{
      Field{"line", &VehicleFault::line, "from 1"},
      Field{"column", &VehicleFault::column, "in bytes, from 1"},
      Field{"message", &VehicleFault::message},
  };
};

template <>
struct Message<FileVehicle> {
  static constexpr std::string_view kName = "FileVehicle";
  static constexpr std::tuple kFields{
      Field{"name", &FileVehicle::name},
      Field{"target", &FileVehicle::target},
      Field{"keys", &FileVehicle::keys, "the keys its object gives"},
  };
};

template <>
struct Message<VehicleFileRead> {
  static constexpr std::string_view kName = "VehicleFileRead";
  static constexpr std::tuple kFields{
      Field{"fault", &VehicleFileRead::fault, "null for a file that is read"},
      Field{"library", &VehicleFileRead::library,
            "an array of vehicles or an object of vehicles and loadouts, each named"},
      Field{"vehicles", &VehicleFileRead::vehicles},
      Field{"loadouts", &VehicleFileRead::loadouts, "a library's, in its order"},
  };
};

template <>
struct Message<NamedLoadout> {
  static constexpr std::string_view kName = "NamedLoadout";
  static constexpr std::tuple kFields{
      Field{"name", &NamedLoadout::name},
      Field{"shells", &NamedLoadout::shells, "each shell type at most once"},
  };
};

template <>
struct Message<NamedVehicle> {
  static constexpr std::string_view kName = "NamedVehicle";
  static constexpr std::tuple kFields{
      Field{"name", &NamedVehicle::name},
      Field{"target", &NamedVehicle::target},
  };
};

template <>
struct Message<VehicleList> {
  static constexpr std::string_view kName = "VehicleList";
  static constexpr std::tuple kFields{
      Field{"vehicles", &VehicleList::vehicles},
      Field{"loadouts", &VehicleList::loadouts, "none: the text is an array of vehicles"},
  };
};

template <>
struct Message<LibraryText> {
  static constexpr std::string_view kName = "LibraryText";
  static constexpr std::tuple kFields{
      Field{"text", &LibraryText::text, "as the command line writes a library"},
  };
};

template <>
struct Message<VehicleName> {
  static constexpr std::string_view kName = "VehicleName";
  static constexpr std::tuple kFields{
      Field{"name", &VehicleName::name},
  };
};

template <>
struct Message<NameRules> {
  static constexpr std::string_view kName = "NameRules";
  static constexpr std::tuple kFields{
      Field{"fault", &NameRules::fault,
            "the end of a sentence: \"holds a control character, U+0009\""},
      Field{"key", &NameRules::key, "the same for names that are one in any letter case or form"},
  };
};

template <>
struct Message<StoredEntry> {
  static constexpr std::string_view kName = "StoredEntry";
  static constexpr std::tuple kFields{
      Field{"loadout", &StoredEntry::loadout, "an entry of the loadouts, else a vehicle"},
      Field{"begin", &StoredEntry::begin, "where it is in the stored text, in UTF-16 units"},
      Field{"end", &StoredEntry::end, "where it ends there, as the page's strings count"},
      Field{"name", &StoredEntry::name, "its \"name\", where that is a text"},
      Field{"key", &StoredEntry::key, "the name's key, as nameRules gives it"},
      Field{"fault", &StoredEntry::fault, "why it is set aside; null for a vehicle"},
      Field{"target", &StoredEntry::target, "its inputs, for a vehicle"},
      Field{"shells", &StoredEntry::shells, "its shells, for a loadout"},
  };
};

template <>
struct Message<StoredLibrary> {
  static constexpr std::string_view kName = "StoredLibrary";
  static constexpr std::tuple kFields{
      Field{"fault", &StoredLibrary::fault, "null for a text that is read"},
      Field{"entries", &StoredLibrary::entries},
  };
};

template <>
struct Message<StoredTexts> {
  static constexpr std::string_view kName = "StoredTexts";
  static constexpr std::tuple kFields{
      Field{"entries", &StoredTexts::entries, "the vehicles'"},
      Field{"loadouts", &StoredTexts::loadouts, "none: the text is an array of vehicles"},
  };
};

template <>
struct Message<VolleyLine> {
  static constexpr std::string_view kName = "VolleyLine";
  static constexpr std::tuple kFields{
      Field{"shellTypeIndex", &VolleyLine::shellTypeIndex},
      Field{"penetrationText", &VolleyLine::penetrationText},
      Field{"hits", &VolleyLine::hits, "1 or more; 1 to 1000 in all"},
      Field{"toHitPercent", &VolleyLine::toHitPercent, "the player's chance to hit, 0 to 100"},
  };
};

template <>
struct Message<VolleyRequest> {
  static constexpr std::string_view kName = "VolleyRequest";
  static constexpr std::tuple kFields{
      Field{"target", &VolleyRequest::target, "its shell type and penetration are the lines'"},
      Field{"lines", &VolleyRequest::lines},
  };
};

template <>
struct Message<VolleyFigures> {
  static constexpr std::string_view kName = "VolleyFigures";
  static constexpr std::tuple kFields{
      Field{"lineResults", &VolleyFigures::lineResults, "by line"},
      Field{"exactly", &VolleyFigures::exactly, "by k from 0 to the number of shots"},
      Field{"atLeast", &VolleyFigures::atLeast, "by k from 0 to the number of shots"},
      Field{"expected", &VolleyFigures::expected, "the expected number of penetrations"},
      Field{"expectedText", &VolleyFigures::expectedText, "two digits, rounded half up"},
  };
};

template <>
struct Message<VolleyAnswer> {
  static constexpr std::string_view kName = "VolleyAnswer";
  static constexpr std::tuple kFields{
      Field{"fault", &VolleyAnswer::fault, "null for lines that make a volley"},
      Field{"figures", &VolleyAnswer::figures, "empty where there is a fault"},
  };
};

template <>
struct Message<EntryName> {
  static constexpr std::string_view kName = "EntryName";
  static constexpr std::tuple kFields{
      Field{"loadout", &EntryName::loadout, "a loadout, else a vehicle"},
      Field{"name", &EntryName::name, "found exactly, else in any letter case or form"},
  };
};

template <>
struct Message<EntryRename> {
  static constexpr std::string_view kName = "EntryRename";
  static constexpr std::tuple kFields{
      Field{"loadout", &EntryRename::loadout, "a loadout, else a vehicle"},
      Field{"from", &EntryRename::from},
      Field{"to", &EntryRename::to},
  };
};

template <>
struct Message<TakenName> {
  static constexpr std::string_view kName = "TakenName";
  static constexpr std::tuple kFields{
      Field{"loadout", &TakenName::loadout, "a loadout, else a vehicle"},
      Field{"name", &TakenName::name, "as the imported file has it"},
      Field{"answer", &TakenName::answer, "\"replace\", \"keepBoth\" or \"skip\""},
  };
};

template <>
struct Message<LibraryImport> {
  static constexpr std::string_view kName = "LibraryImport";
  static constexpr std::tuple kFields{
      Field{"file", &LibraryImport::file, "the vehicle file's bytes as they are"},
      Field{"answers", &LibraryImport::answers, "by imported name"},
      Field{"otherwise", &LibraryImport::otherwise, "the answer for a taken name not in answers"},
  };
};

template <>
struct Message<LibraryEditRequest> {
  static constexpr std::string_view kName = "LibraryEditRequest";
  static constexpr std::tuple kFields{
      Field{"stored", &LibraryEditRequest::stored, "the stored text; null while none is"},
      Field{"saveVehicle", &LibraryEditRequest::saveVehicle},
      Field{"saveLoadout", &LibraryEditRequest::saveLoadout},
      Field{"replace", &LibraryEditRequest::replace, "a save may replace the entry of its name"},
      Field{"rename", &LibraryEditRequest::rename},
      Field{"remove", &LibraryEditRequest::remove},
      Field{"import", &LibraryEditRequest::import},
  };
};

template <>
struct Message<LibraryEditAnswer> {
  static constexpr std::string_view kName = "LibraryEditAnswer";
  static constexpr std::tuple kFields{
      Field{"refusal", &LibraryEditAnswer::refusal,
            "why nothing was changed, the end of a sentence; null for an edit made"},
      Field{"why", &LibraryEditAnswer::why, "a stable name of the refusal, such as \"taken\""},
      Field{"takenName", &LibraryEditAnswer::takenName, "\"taken\": the stored name"},
      Field{"text", &LibraryEditAnswer::text, "the library's new text, to be stored"},
      Field{"notes", &LibraryEditAnswer::notes, "what the edit passed over or set aside"},
      Field{"asked", &LibraryEditAnswer::asked, "an import's taken names, each as answered"},
  };
};

inline constexpr std::uint32_t kMessageFormat = FormatChecksum(kCalls);

}  // namespace armorchance::web
