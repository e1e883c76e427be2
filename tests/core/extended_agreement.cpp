// Writes the exact bits of ChancePercent for a grid of inputs, one line each.
// The two Extended configurations must write the same lines.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "services/calculate.h"
#include "services/start_values.h"

int main() {
  using namespace armorchance;
#ifdef _WIN32
  // Lines end in LF alone, so that the output is the same bytes everywhere.
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  const char* const armors[] = {"5",    "5/5r", "9+3", "117",   "53",
                                "63/7", "0",    "4+2", "116r5", "13/-3"};
  CalcState state;
  for (int game = 0; game <= 1; ++game) {
    for (int shell = 0; shell <= 6; ++shell) {
      for (int deflection = 0; deflection <= 1; ++deflection) {
        for (int p = 0; p <= 240; ++p) {
          for (int a = 0; a < 10; ++a) {
            for (int kind = 0; kind <= 2; ++kind) {
              Target in = StartInputs();
              in.gameIndex = game;
              in.shellTypeIndex = shell;
              in.penetrationText = std::to_string(p);
              in.armorText[static_cast<std::size_t>(a % 9)] = armors[a];
              in.armorText[8] = a % 2 ? "6" : "0";
              in.kindIndex[static_cast<std::size_t>(a % 8)] = kind;
              in.deflection = deflection != 0;
              const std::string text = Calculate(state, in);
              std::uint64_t bits = 0;
              std::memcpy(&bits, &state.ChancePercent, sizeof bits);
              std::printf("%d %d %d %d %d %d %016llx %s\n", game, shell, deflection, p, a, kind,
                          static_cast<unsigned long long>(bits), text.c_str());
            }
          }
        }
      }
    }
  }
  return 0;
}
