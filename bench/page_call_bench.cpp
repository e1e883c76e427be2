// The page's call of one calculation run natively: the same message in, the
// same answer out, as the page's benchmark (web/bench/bench.ts) makes it over
// the same 16 targets, so that web/bench/bench.mjs can put the two side by
// side in turns. Prints the microseconds a call, the best of its rounds.
// Usage: bench_page_call [CALLS_A_ROUND]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "calls.h"
#include "messages.h"
#include "rules/choices.h"
#include "services/start_values.h"
#include "wire.h"

namespace armorchance::web {
namespace {

// The number of the call named `name` in kCalls.
int CallNumber(std::string_view name) {
  int number = -1;
  ForEachCall(kCalls, [&](const auto& call, auto n) {
    if (call.name == name) number = n.value;
  });
  return number;
}

// The messages of the page's benchmark: the start values, each shell type
// and game in turn, penetrations 4 to 19.
std::vector<std::vector<unsigned char>> Messages() {
  std::vector<std::vector<unsigned char>> messages;
  for (int i = 0; i < 16; ++i) {
    Target t = StartInputs();
    t.shellTypeIndex = i % kShellTypeCount;
    t.gameIndex = i % kGameCount;
    t.penetrationText = std::to_string(4 + i);
    WireWriter out;
    Write(out, t);
    messages.push_back(out.Bytes());
  }
  return messages;
}

int Main(int argc, char** argv) {
  const long calls = argc > 1 ? std::atol(argv[1]) : 5000;
  const int number = CallNumber("calculate");
  const auto messages = Messages();
  Session session;
  long answered = 0;
  const auto round = [&] {
    const auto t0 = std::chrono::steady_clock::now();
    for (long i = 0; i < calls; ++i) {
      session.input = messages[static_cast<std::size_t>(i % 16)];
      answered += RunCall(session, number) > 0;
    }
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
               .count() /
           static_cast<double>(calls);
  };
  round();
  double best = round();
  for (int r = 0; r < 4; ++r) best = std::min(best, round());
  if (answered != 6 * calls) {
    std::fprintf(stderr, "the call refused a message\n");
    return 1;
  }
  std::printf("%.3f\n", best);
  return 0;
}

}  // namespace
}  // namespace armorchance::web

int main(int argc, char** argv) { return armorchance::web::Main(argc, argv); }
