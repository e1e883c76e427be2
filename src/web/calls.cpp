#include "calls.h"

#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "messages.h"
#include "services/blend_wording.h"
#include "services/breakdown.h"
#include "services/calculate.h"
#include "services/note_wording.h"
#include "services/reading_notes.h"
#include "services/start_values.h"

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

std::optional<Choices> ChoicesOf(Session&, const NoMessage&) {
  return Choices{kGameNames, kShellTypeNames, kHitRowKindNames, kCupolaKindNames,
                 kRowLabels, kCupolaInput,    StartInputs()};
}

std::optional<Calculation> CalculationOf(Session& s, const Target& target) {
  Calculate(s.state, target);
  Breakdown b = BreakdownOf(s.state);
  Calculation c;
  c.text = std::move(b.resultText);
  c.percent = b.chancePercent;
  c.penetration = s.state.Penetration;
  for (std::size_t r = 0; r < b.rows.size(); ++r) {
    c.rows[r] = {b.rows[r].chance, RowChanceShortText(b.rows[r])};
    c.armorNotes[r] = NotesOf(target.armorText[r], EntryRole::kArmor);
  }
  c.blend = BlendSentence(b.hasCupola);
  c.penetrationNotes = NotesOf(target.penetrationText, EntryRole::kPenetration);
  return c;
}

// Every shell type of the target's game, without and with Deflection.
std::optional<Comparison> Compare(Session&, const Target& target) { return CompareShells(target); }

// The whole chart in one call.
std::optional<SweepTable> SweepOf(Session&, const SweepRequest& r) {
  if (r.from > r.to || static_cast<long long>(r.to) - r.from + 1 > kMaxSweepPoints ||
      r.shellTypes.size() > static_cast<std::size_t>(kShellTypeCount)) {
    return std::nullopt;
  }
  return SweepPenetration(r.target, r.shellTypes, r.from, r.to);
}

// The handler of each call of kCalls, in its order.
constexpr auto kHandlers = std::tuple{&ChoicesOf, &CalculationOf, &Compare, &SweepOf};
static_assert(std::tuple_size_v<decltype(kHandlers)> == std::tuple_size_v<decltype(kCalls)>);

// Reads the call's message, answers it and writes the answer: its size in
// bytes, or -1 where the message does not read as the call's or the call
// refuses it.
template <class C, int kNumber>
int Run(Session& s) {
  using Request = typename C::RequestType;
  using Answer = typename C::AnswerType;
  const auto& handler = std::get<kNumber>(kHandlers);
  static_assert(std::is_same_v<std::invoke_result_t<decltype(handler), Session&, const Request&>,
                               std::optional<Answer>>,
                "a handler takes its call's message and answers with its call's answer");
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
