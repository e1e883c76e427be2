// The page's calls as the page makes them: a message into the session's
// input area, a call by its number, the answer in the output area. A message
// that does not read as the call's is refused whole, and the session calls on.

#include "calls.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "messages.h"
#include "services/chance_result.h"
#include "services/compare_shells.h"
#include "services/hits.h"
#include "services/matchups.h"
#include "services/matchups_csv.h"
#include "services/start_values.h"
#include "services/summary_wording.h"
#include "services/volley.h"
#include "services/volley_wording.h"
#include "text/unicode.h"
#include "vehicles/vehicle_reader.h"
#include "wire.h"

namespace armorchance::web {
namespace {

// A call's number: its place in kCalls.
constexpr int CallNumber(std::string_view name) {
  // Folds over every element of kCalls from left to right, with the comma operator keeping that
  // order: at is the element's place when its name is compared, and number keeps the last place
  // that matched, or -1 if no name matched. Being constexpr, it can be used in constant
  // initializers and the static_assert below.
  int number = -1;
  int at = 0;
  std::apply([&](const auto&... call) { ((number = call.name == name ? at : number, ++at), ...); },
             kCalls);
  return number;
}

constexpr int kChoicesCall = CallNumber("choices");
constexpr int kCalculateCall = CallNumber("calculate");
constexpr int kCompareCall = CallNumber("compare");
constexpr int kSweepCall = CallNumber("sweep");
constexpr int kMatchupsCall = CallNumber("matchups");
constexpr int kMatchupsCsvCall = CallNumber("matchupsCsv");
constexpr int kReadVehiclesCall = CallNumber("readVehicles");
constexpr int kWriteVehiclesCall = CallNumber("writeVehicles");
constexpr int kHitsCall = CallNumber("hits");
constexpr int kSummaryCall = CallNumber("summary");
constexpr int kReadStoredCall = CallNumber("readStored");
constexpr int kVolleyCall = CallNumber("volley");
constexpr int kEditLibraryCall = CallNumber("editLibrary");
// The build stops if any call named in this assert is missing from kCalls.
static_assert(kMatchupsCall >= 0 && kMatchupsCsvCall >= 0 && kReadVehiclesCall >= 0 &&
              kWriteVehiclesCall >= 0 && kHitsCall >= 0 && kSummaryCall >= 0 && kVolleyCall >= 0 &&
              kEditLibraryCall >= 0);
// One past the last call number; the refused case "a call after the last" uses it.
constexpr int kCallCount = static_cast<int>(std::tuple_size_v<decltype(kCalls)>);

template <class T>
std::vector<unsigned char> Bytes(const T& message) {
  WireWriter w;
  Write(w, message);
  return w.Bytes();
}

int Call(Session& s, int number, std::vector<unsigned char> input) {
  // Replaces the session's input with the message, then runs the call by its number. The tests
  // treat a positive return as the answer's size in the output, and -1 as a refusal.
  s.input = std::move(input);
  return RunCall(s, number);
}

std::string_view Output(const Session& s, int size) {
  // A view of the first size bytes of the session's output, where size is what Call returned.
  return {reinterpret_cast<const char*>(s.output.Bytes().data()), static_cast<std::size_t>(size)};
}

Target OddTarget() {
  // A target that the calls must still answer: a penetration of "12+3", an empty row, "5/5r", a
  // row outside ASCII, a row of a thousand digits, and a kind, game and shell type outside their
  // usual ranges.
  Target t = StartInputs();
  t.penetrationText = "12+3";
  t.armorText[0] = "";
  t.armorText[1] = "5/5r";
  // The literal is split after the first escape because a hex escape takes every hex digit that
  // follows it; written as one literal, the 9 would join the escape.
  t.armorText[2] =
      "\xC3\xA9"
      "9 \xE2\x80\x9C";
  // A thousand nines, far beyond the range of int.
  t.armorText[3] = std::string(1000, '9');
  t.kindIndex[4] = -1;
  t.gameIndex = 7;
  t.shellTypeIndex = -3;
  t.deflection = true;
  return t;
}

TEST(MessagesTest, ATargetReadsBackAsWritten) {
  const Target t = OddTarget();
  const std::vector<unsigned char> bytes = Bytes(t);
  WireReader in({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  Target back;
  Read(in, back);
  // Not failed and at the end means the read took exactly the bytes that were written, no fewer
  // and no more.
  EXPECT_FALSE(in.Failed());
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(back.armorText, t.armorText);
  EXPECT_EQ(back.kindIndex, t.kindIndex);
  EXPECT_EQ(back.penetrationText, t.penetrationText);
  EXPECT_EQ(back.gameIndex, t.gameIndex);
  EXPECT_EQ(back.shellTypeIndex, t.shellTypeIndex);
  EXPECT_EQ(back.deflection, t.deflection);
}

TEST(CallsTest, CalculateAnswersWithWhatCalculateGives) {
  for (const Target& t : {StartInputs(), OddTarget()}) {
    Session s;
    const int size = Call(s, kCalculateCall, Bytes(t));
    ASSERT_GT(size, 0);
    // The answer begins with the result's text and percent.
    WireReader out(Output(s, size));
    const ChanceResult want = CalculateOnFreshState(t);
    EXPECT_EQ(out.Text(), want.text);
    const double percent = out.Double();
    // memcmp compares the bits, so 0 against -0.0 fails and a NaN equal to itself passes, where
    // EXPECT_EQ on doubles would do the opposite in both cases.
    EXPECT_EQ(std::memcmp(&percent, &want.percent, sizeof percent), 0);
  }
}

// A message of the start values, spoiled one way.
struct Spoiled {
  // Names the case when the test prints it.
  const char* what;
  // The call number the spoiled message is sent to.
  int call;
  // Changes the message's bytes in place before they are sent.
  std::function<void(std::vector<unsigned char>&)> spoil;
};

void PrintTo(const Spoiled& s, std::ostream* os) { *os << s.what; }

void PutInt(std::vector<unsigned char>& b, std::size_t at, std::int32_t v) {
  // Copies v's four bytes over the message at at, as the host lays them out. memcpy is used
  // because at need not be aligned.
  std::memcpy(b.data() + at, &v, sizeof v);
}

// Where the fields of the start values' message lie: gameIndex, shellTypeIndex,
// the deflection flag, then the penetration text's count.
constexpr std::size_t kDeflectionAt = 8;
// gameIndex and shellTypeIndex take four bytes each, at 0 and 4, and the flag one byte at 8, so
// the text's count starts at 9.
constexpr std::size_t kPenetrationAt = 9;
// 9 + 4 bytes of count + 1 byte of "8" = 14. This holds only while the start penetration is "8",
// which the test asserts first.
constexpr std::size_t kArmorCountAt = kPenetrationAt + 4 + 1;  // after "8"

class RefusedMessageTest : public testing::TestWithParam<Spoiled> {};

TEST_P(RefusedMessageTest, IsRefusedAndTheSessionCallsOn) {
  ASSERT_EQ(StartInputs().penetrationText, "8");
  Session s;
  std::vector<unsigned char> bytes = Bytes(StartInputs());
  GetParam().spoil(bytes);
  // A refused message gives -1 and no answer.
  EXPECT_EQ(Call(s, GetParam().call, bytes), -1) << GetParam().what;
  // The same session must then calculate the start values to "27.1%", so a refusal leaves the
  // session able to take the next call.
  const int size = Call(s, kCalculateCall, Bytes(StartInputs()));
  ASSERT_GT(size, 0);
  EXPECT_EQ(WireReader(Output(s, size)).Text(), "27.1%");
}

// The start message carries nine armor texts, so eight or ten is a wrong count. Choices is sent
// the start target's bytes as its input and must refuse them. Call numbers -1 and kCallCount fall
// just outside kCalls.
INSTANTIATE_TEST_SUITE_P(
    Messages, RefusedMessageTest,
    testing::Values(
        Spoiled{"one byte short", kCalculateCall, [](auto& b) { b.pop_back(); }},
        Spoiled{"one byte more", kCalculateCall, [](auto& b) { b.push_back(0); }},
        Spoiled{"empty", kCalculateCall, [](auto& b) { b.clear(); }},
        Spoiled{"a flag of 2", kCalculateCall, [](auto& b) { b[kDeflectionAt] = 2; }},
        Spoiled{"a text of negative length", kCalculateCall,
                [](auto& b) { PutInt(b, kPenetrationAt, -1); }},
        Spoiled{"a text longer than the message", kCalculateCall,
                [](auto& b) { PutInt(b, kPenetrationAt, 1 << 30); }},
        Spoiled{"eight armor texts", kCalculateCall, [](auto& b) { PutInt(b, kArmorCountAt, 8); }},
        Spoiled{"ten armor texts", kCalculateCall, [](auto& b) { PutInt(b, kArmorCountAt, 10); }},
        Spoiled{"a target where choices takes nothing", kChoicesCall, [](auto&) {}},
        Spoiled{"a call before the first", -1, [](auto&) {}},
        Spoiled{"a call after the last", kCallCount, [](auto&) {}}));

// Reads an answer whole, as the page does.
template <class T>
T Answer(const Session& s, int size) {
  // Reads the answer as the page does and expects it to fill the reader exactly: a short answer or
  // one with bytes left over fails the test. answer is value-initialised, so a field that is never
  // read still has a set value.
  WireReader in(Output(s, size));
  T answer{};
  Read(in, answer);
  EXPECT_FALSE(in.Failed());
  EXPECT_TRUE(in.AtEnd());
  return answer;
}

TEST(CallsTest, CompareGivesEachResultWithItsHitsNeeded) {
  for (const Target& t : {StartInputs(), OddTarget()}) {
    Session s;
    const int size = Call(s, kCompareCall, Bytes(t));
    ASSERT_GT(size, 0);
    const auto got = Answer<Comparison>(s, size);
    // For each shell, the answer's plain text and best deflection must match CompareShells. Both
    // the plain and the deflection hits-needed figures must equal HitsNeededOf of their percent.
    const auto want = CompareShells(t);
    for (std::size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(got[i].shell.plain.text, want[i].plain.text);
      EXPECT_EQ(got[i].shell.bestDeflection, want[i].bestDeflection);
      for (const auto& [figures, percent] :
           {std::pair{got[i].plainHits, want[i].plain.percent},
            std::pair{got[i].deflectionHits, want[i].deflection.percent}}) {
        const HitsNeeded needed = HitsNeededOf(percent);
        for (std::size_t k = 0; k < needed.size(); ++k) EXPECT_EQ(figures[k].hits, needed[k]);
      }
    }
  }
}

TEST(CallsTest, MatchupsAnswerWithWhatMatchupsGives) {
  MatchupsRequest r;
  const Target odd = OddTarget();
  // Two vehicles, one with the start rows and one with the odd rows; the loadout mixes a plain
  // penetration, "12+3" and an empty one.
  r.vehicles = {{StartInputs().armorText, StartInputs().kindIndex}, {odd.armorText, odd.kindIndex}};
  r.loadout = {{0, "8"}, {6, "12+3"}, {3, ""}};
  r.gameIndex = 1;
  r.deflection = true;
  Session s;
  const int size = Call(s, kMatchupsCall, Bytes(r));
  ASSERT_GT(size, 0);
  const auto got = Answer<std::vector<MatchupRow>>(s, size);
  const Target vehicles[] = {StartInputs(), odd};
  // The figures are worked out again in the test from the same vehicles, loadout, game and
  // deflection, and compared cell by cell.
  const auto want = Matchups(vehicles, r.loadout, r.gameIndex, r.deflection);
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t v = 0; v < want.size(); ++v) {
    ASSERT_EQ(got[v].cells.size(), r.loadout.size());
    for (std::size_t c = 0; c < r.loadout.size(); ++c) {
      EXPECT_EQ(got[v].cells[c].result.text, want[v].cells[c].result.text);
      EXPECT_EQ(got[v].cells[c].best, want[v].cells[c].best);
    }
  }

  // The export: the same rows as CSV, with a name for each vehicle.
  MatchupsExport e{r, {"Tiger", "A \"long\", name"}};
  // The second name holds a quote and a comma. The expected text is whatever AppendMatchupsCsv
  // makes of the same names, loadout and rows.
  int csvSize = Call(s, kMatchupsCsvCall, Bytes(e));
  ASSERT_GT(csvSize, 0);
  std::string csv;
  AppendMatchupsCsv(csv, e.names, r.loadout, want);
  EXPECT_EQ(Answer<CsvText>(s, csvSize).text, csv);
  // Without its last name, the export has one name for two vehicles and is refused.
  e.names.pop_back();
  EXPECT_EQ(Call(s, kMatchupsCsvCall, Bytes(e)), -1) << "a name for each vehicle";

  // More shells than there are shell types is no loadout of the page's.
  r.loadout.resize(static_cast<std::size_t>(kShellTypeCount) + 1);
  EXPECT_EQ(Call(s, kMatchupsCall, Bytes(r)), -1);
}

// The page's library with its loadouts: written by the core, read back the
// same; an array of vehicles while it holds no loadout.
TEST(CallsTest, ALibraryKeepsItsLoadouts) {
  Session s;
  VehicleList list;
  list.vehicles = {{"Tiger", StartInputs()}};
  // With no loadouts the library is written as an array, so its text begins with '['.
  int size = Call(s, kWriteVehiclesCall, Bytes(list));
  ASSERT_GT(size, 0);
  EXPECT_EQ(Answer<LibraryText>(s, size).text.front(), '[');

  // With loadouts, one of them with a name outside ASCII, the text begins with '{' instead.
  list.loadouts = {{"75mm", {{0, "8"}, {6, "12"}}}, {"\xC3\x84", {{3, "11+1"}}}};
  size = Call(s, kWriteVehiclesCall, Bytes(list));
  ASSERT_GT(size, 0);
  const std::string text = Answer<LibraryText>(s, size).text;
  EXPECT_EQ(text.front(), '{');

  VehicleFile file;
  file.bytes.data = text;
  // The written text is read back through readVehicles. The library flag, the vehicle's name, and
  // each loadout's name, shell types and penetrations must come back as written.
  size = Call(s, kReadVehiclesCall, Bytes(file));
  ASSERT_GT(size, 0);
  const VehicleFileRead read = Answer<VehicleFileRead>(s, size);
  EXPECT_FALSE(read.fault);
  EXPECT_TRUE(read.library);
  ASSERT_EQ(read.vehicles.size(), 1u);
  EXPECT_EQ(read.vehicles[0].name, "Tiger");
  ASSERT_EQ(read.loadouts.size(), list.loadouts.size());
  for (std::size_t l = 0; l < list.loadouts.size(); ++l) {
    EXPECT_EQ(read.loadouts[l].name, list.loadouts[l].name);
    ASSERT_EQ(read.loadouts[l].shells.size(), list.loadouts[l].shells.size());
    for (std::size_t i = 0; i < list.loadouts[l].shells.size(); ++i) {
      EXPECT_EQ(read.loadouts[l].shells[i].shellTypeIndex,
                list.loadouts[l].shells[i].shellTypeIndex);
      EXPECT_EQ(read.loadouts[l].shells[i].penetrationText,
                list.loadouts[l].shells[i].penetrationText);
    }
  }

  // A loadout the reader would refuse is not written.
  for (const std::vector<LoadoutShell>& bad : std::vector<std::vector<LoadoutShell>>{
           {}, {{kShellTypeCount, "8"}}, {{-1, "8"}}, {{2, "8"}, {2, "9"}}}) {
    list.loadouts[0].shells = bad;
    EXPECT_EQ(Call(s, kWriteVehiclesCall, Bytes(list)), -1);
  }
  list.loadouts[0] = {"", {{0, "8"}}};
  EXPECT_EQ(Call(s, kWriteVehiclesCall, Bytes(list)), -1);
}

// The page slices each stored entry out of its string of the text: the
// entry's place is counted in UTF-16 units, a character beyond U+FFFF two,
// whatever order the shelves come in, and whether every entry is read or one
// is set aside.
TEST(CallsTest, AStoredEntryIsPlacedAsThePagesStringCountsIt) {
  // Counts the code points in the UTF-8 text before at, two for each one above U+FFFF. A four-byte
  // sequence such as the one in face's name counts 2; a two-byte sequence counts 1.
  const auto unitsBefore = [](std::string_view text, std::size_t at) {
    std::size_t units = 0;
    for (const char32_t c : DecodeUtf8(text.substr(0, at))) units += c > 0xFFFF ? 2 : 1;
    return static_cast<int>(units);
  };
  const std::string loadout =
      "{\"name\":\"\xC3\x84\xF0\x9D\x84\x9E\",\"shells\":[{\"shell\":\"AP\",\"penetration\":\"8\"}]"
      "}";
  const std::string euro = "{\"name\":\"\xE2\x82\xAC\",\"armor\":{\"10\":\"7\"}}";
  const std::string face = "{\"name\":\"\xF0\x9F\x98\x80x\"}";
  // The middle entry is either a well-formed vehicle or one whose armor is true. The second must
  // be set aside with a fault, yet its place is still given.
  for (const std::string& middle : {euro, std::string("{\"name\":\"\xC3\xA9\",\"armor\":true}")}) {
    const std::vector<std::string> entries = {face, middle, loadout};
    const std::string text =
        "{\"loadouts\": [" + loadout + "], \"vehicles\": [\n  " + face + ",\n  " + middle + "\n]}";
    VehicleFile file;
    file.bytes.data = text;
    Session s;
    const int size = Call(s, kReadStoredCall, Bytes(file));
    ASSERT_GT(size, 0);
    const StoredLibrary read = Answer<StoredLibrary>(s, size);
    ASSERT_FALSE(read.fault);
    // Places are gathered as sets of begin and end, so the order of the answer's entries does not
    // matter. Each entry occurs once in the text, so find locates it.
    std::set<std::pair<int, int>> places;
    for (const std::string& entry : entries) {
      const std::size_t at = text.find(entry);
      places.insert({unitsBefore(text, at), unitsBefore(text, at + entry.size())});
    }
    std::set<std::pair<int, int>> given;
    int setAside = 0;
    for (const StoredEntry& e : read.entries) {
      given.insert({e.begin, e.end});
      setAside += e.fault ? 1 : 0;
    }
    EXPECT_EQ(given, places);
    EXPECT_EQ(setAside, middle == euro ? 0 : 1);
  }
}

TEST(CallsTest, HitsAnswerWithHitsChanceOfEachShellsResult) {
  for (const Target& t : {StartInputs(), OddTarget()}) {
    HitsRequest r{t, 1, 20, {0, 6, 2}};
    Session s;
    const int size = Call(s, kHitsCall, Bytes(r));
    ASSERT_GT(size, 0);
    const auto got = Answer<HitsChart>(s, size);
    // The table is laid out by hit count first, then by shell: for hit count n and the shell at k,
    // the cell is at (n - 1) * 3 + k, so n = 2 at k = 1 is cell 4.
    ASSERT_EQ(got.table.results.size(), 20u * r.shellTypes.size());
    ASSERT_EQ(got.needed.size(), r.shellTypes.size());
    EXPECT_EQ(got.thresholds, kHitsThresholds);
    for (std::size_t k = 0; k < r.shellTypes.size(); ++k) {
      Target in = t;
      in.shellTypeIndex = r.shellTypes[k];
      const ChanceResult result = CalculateOnFreshState(in);
      for (int n = 1; n <= 20; ++n) {
        const ChanceResult& cell =
            got.table.results[static_cast<std::size_t>(n - 1) * r.shellTypes.size() + k];
        const ChanceResult want = HitsChance(result, n);
        EXPECT_EQ(cell.text, want.text);
        // Each cell must equal HitsChance of that shell's single result, to the bit.
        EXPECT_EQ(std::memcmp(&cell.percent, &want.percent, sizeof(double)), 0);
      }
      const HitsNeeded needed = HitsNeededOf(result.percent);
      for (std::size_t i = 0; i < needed.size(); ++i) EXPECT_EQ(got.needed[k][i].hits, needed[i]);
    }
  }
  // The start values' "AP": 27.1%, 46.8%, 61.2% and hits needed 3, 8, 15.
  Session s;
  // Hits 1 to 3 for shell 0 alone, so results 0, 1 and 2 are one, two and three hits.
  const auto got =
      Answer<HitsChart>(s, Call(s, kHitsCall, Bytes(HitsRequest{StartInputs(), 1, 3, {0}})));
  EXPECT_EQ(got.table.results[0].text, "27.1%");
  EXPECT_EQ(got.table.results[1].text, "46.8%");
  EXPECT_EQ(got.table.results[2].text, "61.2%");
  EXPECT_EQ(got.needed[0][0].text, "3 hits");
  EXPECT_EQ(got.needed[0][2].hits, 15);
}

// The volley's answer carries the core's figures to the bit, and the core's
// wording where the lines make no volley.
TEST(CallsTest, VolleyAnswersWithTheCoresFigures) {
  // The third line has a chance to hit of 0; the lines together still make a volley, so no fault
  // comes back.
  const std::vector<VolleyLine> lines = {{0, "8", 2}, {6, "12", 1, 33.3}, {3, "11", 4, 0}};
  for (const Target& t : {StartInputs(), OddTarget()}) {
    Session s;
    const int size = Call(s, kVolleyCall, Bytes(VolleyRequest{t, lines}));
    ASSERT_GT(size, 0);
    const auto got = Answer<VolleyAnswer>(s, size);
    const VolleyFigures want = Volley(t, lines);
    EXPECT_EQ(got.fault, std::nullopt);
    // The answer's exactly, atLeast and lineResults are compared with the core's, text and bits,
    // element by element.
    for (const auto& [g, w] : {std::pair{&got.figures.exactly, &want.exactly},
                               std::pair{&got.figures.atLeast, &want.atLeast},
                               std::pair{&got.figures.lineResults, &want.lineResults}}) {
      ASSERT_EQ(g->size(), w->size());
      for (std::size_t k = 0; k < g->size(); ++k) {
        EXPECT_EQ((*g)[k].text, (*w)[k].text);
        EXPECT_EQ(std::memcmp(&(*g)[k].percent, &(*w)[k].percent, sizeof(double)), 0);
      }
    }
    EXPECT_EQ(std::memcmp(&got.figures.expected, &want.expected, sizeof(double)), 0);
    EXPECT_EQ(got.figures.expectedText, want.expectedText);
  }
  Session s;
  // 1000 + 1 = 1001 hits in all. The refusal comes as an answer carrying the fault and no figures,
  // not as -1 the way a malformed message does.
  const std::vector<VolleyLine> tooMany = {{0, "8", 1000}, {6, "12", 1}};
  const auto refused =
      Answer<VolleyAnswer>(s, Call(s, kVolleyCall, Bytes(VolleyRequest{StartInputs(), tooMany})));
  EXPECT_EQ(refused.fault, "a volley has 1 to 1000 hits in all, not 1001 or more");
  EXPECT_TRUE(refused.figures.exactly.empty());
}

TEST(CallsTest, HitsRefuseARangeOutsideOneToTheMost) {
  Session s;
  // From 0, to one past kMaxHits, from above to, and one more shell type than exists. The shell
  // list is filled with zeros, so only its length is wrong.
  for (const auto& [from, to, shells] :
       {std::tuple{0, 20, 1}, std::tuple{1, kMaxHits + 1, 1}, std::tuple{5, 4, 1},
        std::tuple{1, 20, kShellTypeCount + 1}}) {
    HitsRequest r{StartInputs(), from, to, std::vector<int>(static_cast<std::size_t>(shells))};
    EXPECT_EQ(Call(s, kHitsCall, Bytes(r)), -1) << from << ".." << to;
  }
  // Every shell type over the whole range from 1 to kMaxHits is answered.
  HitsRequest most{StartInputs(), 1, kMaxHits, {0, 1, 2, 3, 4, 5, 6}};
  EXPECT_GT(Call(s, kHitsCall, Bytes(most)), 0);
}

TEST(CallsTest, SummaryIsTheCoresWording) {
  SummaryRequest r{OddTarget(), "Tiger", "https://example.org/#1", {{0, "8", 2, 50}, {6, "12"}}};
  Session s;
  const int size = Call(s, kSummaryCall, Bytes(r));
  ASSERT_GT(size, 0);
  const auto got = Answer<Summary>(s, size);
  // The summary must be the core's SummaryText over the same target, name, link and volley, with
  // IsolatedText passed as the function it uses.
  EXPECT_EQ(got.text, SummaryText(r.target, r.vehicleName, r.link, IsolatedText, r.volley));
  // The volley's lines cross to the core whole: their line is in the text.
  EXPECT_EQ(got.volley, VolleyLineText(r.target, r.volley));
  EXPECT_TRUE(got.volley.starts_with("Volley of AP 8 x2 (50% to hit), HEAT 12: ")) << got.volley;
  EXPECT_NE(got.text.find(got.volley + "\n"), std::string::npos);
  // The first line is the vehicle's name, between the bytes given here.
  EXPECT_EQ(got.text.substr(0, got.text.find('\n')), "\xE2\x81\xA8Tiger\xE2\x81\xA9");
  // The situation as the summary's second line begins it.
  EXPECT_EQ(got.text.substr(got.text.find('\n') + 1, got.situation.size() + 1),
            got.situation + ":");
}

struct SweepCase {
  int from;
  int to;
  int shellTypes;
  bool answered;
};

void PrintTo(const SweepCase& c, std::ostream* os) {
  *os << c.from << " to " << c.to << ", " << c.shellTypes << " shell types";
}

class SweepLimitsTest : public testing::TestWithParam<SweepCase> {};

TEST_P(SweepLimitsTest, AnswersOnlyARangeItCanSweep) {
  const SweepCase& c = GetParam();
  Session s;
  // The shell list holds zeros; only its length and the range decide the answer.
  SweepRequest r{StartInputs(), c.from, c.to,
                 std::vector<int>(static_cast<std::size_t>(c.shellTypes))};
  EXPECT_EQ(Call(s, kSweepCall, Bytes(r)) > 0, c.answered);
}

// 5 to 5 is a single point and is answered; 5 to 4 is an empty range and is refused.
INSTANTIATE_TEST_SUITE_P(Ranges, SweepLimitsTest,
                         testing::Values(SweepCase{1, 20, kShellTypeCount, true},
                                         SweepCase{5, 5, 1, true}, SweepCase{5, 4, 1, false},
                                         // The limit, with no shell type to calculate.
                                         SweepCase{1, static_cast<int>(kMaxSweepPoints), 0, true},
                                         SweepCase{0, static_cast<int>(kMaxSweepPoints), 0, false},
                                         SweepCase{1, 20, kShellTypeCount + 1, false}));

// The page's edits go through the core's one editor: a refusal comes back in
// its words with its stable name, an import asks about each taken name and
// takes the page's answer, and a request of no edit or two is refused whole.
TEST(CallsTest, EditLibraryIsTheCoresEditor) {
  // Each edit runs on a fresh session. A malformed request gives nullopt, while a refused edit
  // still comes back as an answer carrying its refusal.
  const auto edit = [](LibraryEditRequest r) -> std::optional<LibraryEditAnswer> {
    Session s;
    const int size = Call(s, kEditLibraryCall, Bytes(r));
    if (size < 0) return std::nullopt;
    return Answer<LibraryEditAnswer>(s, size);
  };
  LibraryEditRequest save;
  save.saveVehicle = NamedVehicle{"Tiger", StartInputs()};
  const auto first = edit(save);
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->refusal);
  // The second save is made against the library that already holds "Tiger". "TIGER" is refused as
  // taken, and the taken name comes back as stored, so names are matched without regard to case
  // here.
  save.stored = first->text;
  save.saveVehicle->name = "TIGER";
  const auto again = edit(save);
  ASSERT_TRUE(again && again->refusal);
  EXPECT_EQ(again->why, "taken");
  EXPECT_EQ(again->takenName, "Tiger");
  EXPECT_NE(again->refusal->find("is there already"), std::string::npos);

  // A name holding the byte 1 is refused with why "name", and the refusal names U+0001.
  save.saveVehicle->name = "bad\x01name";
  const auto bad = edit(save);
  ASSERT_TRUE(bad && bad->refusal);
  EXPECT_EQ(bad->why, "name");
  EXPECT_NE(bad->refusal->find("U+0001"), std::string::npos);

  struct Case {
    std::string_view otherwise;
    std::vector<std::string> names;  // of the vehicles after the import
  };
  // The import brings "tiger" and "Maus" into a library holding "Tiger", so only "tiger" is asked
  // about, and the answer given is the request's. Skip keeps "Tiger"; keepBoth adds "tiger (2)"
  // after it; replace puts "tiger" in Tiger's place. "Maus" is added last each time.
  for (const Case& c :
       {Case{"skip", {"Tiger", "Maus"}}, Case{"keepBoth", {"Tiger", "tiger (2)", "Maus"}},
        Case{"replace", {"tiger", "Maus"}}}) {
    LibraryEditRequest import;
    import.stored = first->text;
    import.import = LibraryImport{
        {R"([{"name":"tiger","armor":{"10":"3"}},{"name":"Maus"}])"}, {}, std::string(c.otherwise)};
    const auto got = edit(import);
    ASSERT_TRUE(got && !got->refusal) << c.otherwise;
    ASSERT_EQ(got->asked.size(), 1u);
    EXPECT_EQ(got->asked[0].name, "tiger");
    EXPECT_EQ(got->asked[0].answer, c.otherwise);
    // std::get throws if the text reads as the other alternative of the variant, and the test then
    // fails.
    const auto read = std::get<vehicles::VehicleText>(vehicles::ReadVehicleText(got->text));
    std::vector<std::string> names;
    for (const auto& v : read.vehicles) names.push_back(*v.name);
    EXPECT_EQ(names, c.names) << c.otherwise;
  }

  LibraryEditRequest none;
  // No edit, a save together with a remove, and an import whose answer is "merge" are each refused
  // whole as messages, with -1.
  EXPECT_FALSE(edit(none));
  LibraryEditRequest two = save;
  two.remove = EntryName{false, "Tiger"};
  EXPECT_FALSE(edit(two));
  LibraryEditRequest unknown;
  unknown.import = LibraryImport{{"[]"}, {}, "merge"};
  EXPECT_FALSE(edit(unknown));
}

}  // namespace
}  // namespace armorchance::web
