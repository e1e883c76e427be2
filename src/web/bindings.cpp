// The page's calls into the core, as a C interface over bytes (see wire.h):
// the page writes one message of inputs into the session's input area, calls
// one function, and reads the answer from the session's output area. The
// page computes nothing itself; every name it shows comes from here too.

#include <emscripten/emscripten.h>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "armor/input_rows.h"
#include "rules/calc_state.h"
#include "rules/choices.h"
#include "services/breakdown.h"
#include "services/calculate.h"
#include "services/compare_shells.h"
#include "services/format_chance_text.h"
#include "services/reading_notes.h"
#include "services/start_values.h"
#include "services/sweep_penetration.h"
#include "services/target.h"
#include "vehicles/vehicle_reader.h"
#include "vehicles/vehicle_writer.h"
#include "wire.h"

namespace armorchance::web {
namespace {

// One page's calculator: the state it owns and its two message areas.
struct Session {
  CalcState state;
  std::vector<unsigned char> input;
  WireWriter output;
};

// A target as the page writes it: game, shell type, deflection, the nine
// kind indices, then the penetration text and the nine armor texts.
Target ReadTarget(WireReader& in) {
  Target t;
  t.gameIndex = in.Int();
  t.shellTypeIndex = in.Int();
  t.deflection = in.Int() != 0;
  for (int& kind : t.kindIndex) kind = in.Int();
  t.penetrationText = in.Text();
  for (std::string& text : t.armorText) text = in.Text();
  return t;
}

void WriteTarget(WireWriter& out, const Target& in) {
  out.Int(in.gameIndex);
  out.Int(in.shellTypeIndex);
  out.Int(in.deflection ? 1 : 0);
  for (int kind : in.kindIndex) out.Int(kind);
  out.Text(in.penetrationText);
  for (const std::string& text : in.armorText) out.Text(text);
}

void WriteNames(WireWriter& out, const auto& names) {
  out.Int(static_cast<std::int32_t>(names.size()));
  for (std::string_view name : names) out.Text(name);
}

void WriteNotes(WireWriter& out, std::string_view text, EntryRole role) {
  const std::vector<ReadingNote> notes = ReadingNotes(text, role);
  out.Int(static_cast<std::int32_t>(notes.size()));
  for (const ReadingNote& note : notes) {
    out.Text(ReadingNoteKindName(note.kind));
    out.Text(note.text);
    out.Text(note.readAs);
  }
}

void WriteResult(WireWriter& out, const ChanceResult& r) {
  out.Text(r.text);
  out.Double(r.percent);
}

std::string_view InputBytes(const Session& s) {
  return {reinterpret_cast<const char*>(s.input.data()), s.input.size()};
}

}  // namespace
}  // namespace armorchance::web

using armorchance::web::Session;
using armorchance::web::WireReader;

extern "C" {

EMSCRIPTEN_KEEPALIVE Session* ac_session_new() { return new Session; }

EMSCRIPTEN_KEEPALIVE void ac_session_delete(Session* s) { delete s; }

// Where the page writes its next message of `size` bytes.
EMSCRIPTEN_KEEPALIVE unsigned char* ac_input(Session* s, int size) {
  s->input.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
  return s->input.data();
}

EMSCRIPTEN_KEEPALIVE const unsigned char* ac_output(const Session* s) {
  return s->output.Bytes().data();
}

EMSCRIPTEN_KEEPALIVE int ac_output_size(const Session* s) {
  return static_cast<int>(s->output.Bytes().size());
}

// The names of the choices, the rows' labels and the start values.
EMSCRIPTEN_KEEPALIVE void ac_choices(Session* s) {
  using namespace armorchance;
  web::WireWriter& out = s->output;
  out.Clear();
  web::WriteNames(out, kGameNames);
  web::WriteNames(out, kShellTypeNames);
  web::WriteNames(out, kHitRowKindNames);
  web::WriteNames(out, kCupolaKindNames);
  web::WriteNames(out, kRowLabels);
  web::WriteTarget(out, StartInputs());
  out.Text(kStartResultText);
}

// One calculation: its text and percent, each row's chance and weight, and
// the reading notes of the penetration and of each armor entry.
EMSCRIPTEN_KEEPALIVE int ac_calculate(Session* s) {
  using namespace armorchance;
  WireReader in(web::InputBytes(*s));
  const Target target = web::ReadTarget(in);
  if (in.Failed()) return 0;
  Calculate(s->state, target);
  const Breakdown b = BreakdownOf(s->state);

  web::WireWriter& out = s->output;
  out.Clear();
  out.Text(b.resultText);
  out.Double(b.chancePercent);
  out.Double(s->state.Penetration);
  out.Flag(b.hasCupola);
  for (const RowBreakdown& row : b.rows) {
    out.Int(row.row);
    out.Flag(row.chance.has_value());
    out.Double(row.chance.value_or(0));
    out.Int(static_cast<std::int32_t>(row.weight));
    // A row's chance in the result's own format, as the command line shows it.
    out.Text(row.chance ? FormatChanceText(*row.chance * 100) : std::string());
  }
  web::WriteNotes(out, target.penetrationText, EntryRole::kPenetration);
  for (const std::string& text : target.armorText) web::WriteNotes(out, text, EntryRole::kArmor);
  return 1;
}

// Every shell type of the inputs' game, without and with Deflection.
EMSCRIPTEN_KEEPALIVE int ac_compare(Session* s) {
  using namespace armorchance;
  WireReader in(web::InputBytes(*s));
  const Target target = web::ReadTarget(in);
  if (in.Failed()) return 0;
  web::WireWriter& out = s->output;
  out.Clear();
  for (const ShellComparison& c : CompareShells(target)) {
    out.Int(c.shellTypeIndex);
    web::WriteResult(out, c.plain);
    web::WriteResult(out, c.deflection);
    out.Flag(c.bestPlain);
    out.Flag(c.bestDeflection);
  }
  return 1;
}

// The whole chart in one call: the inputs, then from, to, and the shell types.
EMSCRIPTEN_KEEPALIVE int ac_sweep(Session* s) {
  using namespace armorchance;
  WireReader in(web::InputBytes(*s));
  const Target target = web::ReadTarget(in);
  const int from = in.Int();
  const int to = in.Int();
  const int count = in.Int();
  if (in.Failed() || from > to || static_cast<long long>(to) - from + 1 > kMaxSweepPoints ||
      count < 0 || count > kShellTypeCount) {
    return 0;
  }
  std::vector<int> shells(static_cast<std::size_t>(count));
  for (int& shell : shells) shell = in.Int();
  if (in.Failed()) return 0;
  const SweepTable table = SweepPenetration(target, shells, from, to);
  web::WireWriter& out = s->output;
  out.Clear();
  out.Int(table.from);
  out.Int(table.to);
  out.Int(static_cast<std::int32_t>(table.shellTypes.size()));
  for (int shell : table.shellTypes) out.Int(shell);
  for (const ChanceResult& r : table.results) web::WriteResult(out, r);
  return 1;
}

// A vehicle file's bytes as they are (the page's import, its stored
// library): 1, whether it is a library, and each vehicle's name (with
// whether it has one), inputs and the keys its object gives; or 0, the
// fault's line and column, and its message.
EMSCRIPTEN_KEEPALIVE int ac_read_vehicles(Session* s) {
  using namespace armorchance;
  std::variant<vehicles::VehicleText, vehicles::ReadFault> read =
      vehicles::ReadVehicleText(web::InputBytes(*s));
  web::WireWriter& out = s->output;
  out.Clear();
  if (const auto* fault = std::get_if<vehicles::ReadFault>(&read)) {
    const vehicles::TextPlace place = vehicles::PlaceOf(web::InputBytes(*s), fault->offset);
    out.Flag(false);
    out.Int(static_cast<std::int32_t>(place.line));
    out.Int(static_cast<std::int32_t>(place.column));
    out.Text(fault->message);
    return 1;
  }
  const vehicles::VehicleText& file = std::get<vehicles::VehicleText>(read);
  out.Flag(true);
  out.Flag(file.library);
  out.Int(static_cast<std::int32_t>(file.vehicles.size()));
  for (const vehicles::VehicleRead& v : file.vehicles) {
    out.Flag(v.name.has_value());
    out.Text(v.name.value_or(""));
    web::WriteTarget(out, v.target);
    std::vector<std::string_view> keys;
    for (int k = 0; k < vehicles::kInputKeyCount; ++k) {
      if (v.keysGiven & (1u << k))
        keys.push_back(vehicles::KeyName(static_cast<vehicles::InputKey>(k)));
    }
    web::WriteNames(out, keys);
  }
  return 1;
}

// A library's text, as the command line writes it, of the vehicles the page
// sends: their count, then each one's name and inputs.
EMSCRIPTEN_KEEPALIVE int ac_write_vehicles(Session* s) {
  using namespace armorchance;
  WireReader in(web::InputBytes(*s));
  const int count = in.Int();
  if (in.Failed() || count < 0) return 0;
  std::vector<std::string> objects;
  for (int i = 0; i < count && !in.Failed(); ++i) {
    const std::string name = in.Text();
    objects.push_back(vehicles::VehicleJson(name, web::ReadTarget(in)));
  }
  if (in.Failed()) return 0;
  web::WireWriter& out = s->output;
  out.Clear();
  out.Text(vehicles::LibraryText(objects));
  return 1;
}

}  // extern "C"
