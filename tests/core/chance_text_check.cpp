// Holds FormatChanceText's fast path to the exact one: writes how many
// doubles gave the same text both ways, or the first that did not.
//   chance_text_check [COUNT [SEED]]
// The doubles are drawn in turns from where the fast path could go wrong:
// next to every kind of tie x.x5, at the edges of the band around a tie
// that goes the exact way, any double of any size, and sums of the rules'
// own fractions as a result holds them; half of them negative.

#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "services/format_chance_text.h"

namespace {

using armorchance::ExactChanceText;
using armorchance::FormatChanceText;

// A double `steps` units in the last place from x, which is positive.
double Ulps(double x, std::int64_t steps) {
  return std::bit_cast<double>(std::bit_cast<std::int64_t>(x) + steps);
}

class Draw {
 public:
  explicit Draw(std::uint64_t seed) : rng_(seed) {}

  double Next(std::uint64_t i) {
    const double x = Positive(i % 4);
    return (i / 4) % 2 ? -x : x;
  }

 private:
  std::uint64_t Below(std::uint64_t n) { return rng_() % n; }
  std::int64_t Around(std::int64_t most) {
    return static_cast<std::int64_t>(Below(static_cast<std::uint64_t>(2 * most + 1))) - most;
  }
  // A tie between two tenths below the fast path's limit.
  double Tie() {
    const auto limit = static_cast<std::uint64_t>(armorchance::kFastChanceTextBelow * 10);
    // Small values half the time: the results live there.
    const std::uint64_t k = Below(2) ? Below(1001) : Below(limit);
    return (static_cast<double>(k) + 0.5) / 10;
  }

  double Positive(std::uint64_t family) {
    switch (family) {
      case 0:
        return Ulps(Tie(), Around(40));
      case 1: {
        const double edge = armorchance::kFastChanceTextTie / 10 * (Below(2) ? 1 : -1);
        return Ulps(Tie() + edge, Around(40));
      }
      case 2: {
        // Any bits with an exponent from 2^-40 to 2^21, past the limit.
        const std::uint64_t exponent = 1023 - 40 + Below(62);
        const std::uint64_t mantissa = rng_() & ((std::uint64_t{1} << 52) - 1);
        return std::bit_cast<double>(exponent << 52 | mantissa);
      }
      default: {
        // 100 × (a sum of 36ths, 72ths and their thirds, blended by tenths) / 8.
        const std::uint64_t denominator = std::uint64_t{36} << Below(2);
        const double sum = static_cast<double>(Below(8 * denominator * 30 + 1)) /
                           static_cast<double>(denominator * 30);
        return Ulps(100 * sum / 8, Around(2));
      }
    }
  }

  std::mt19937_64 rng_;
};

}  // namespace

int main(int argc, char** argv) {
  const std::uint64_t count = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000000;
  const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20261217;
  Draw draw(seed);
  std::uint64_t exact = 0;
  for (std::uint64_t i = 0; i < count; ++i) {
    const double x = draw.Next(i);
    const std::string fast = FormatChanceText(x);
    const std::string slow = ExactChanceText(x);
    if (fast != slow) {
      std::printf("%a (%.17g): the fast path gives %s, the exact one %s\n", x, x, fast.c_str(),
                  slow.c_str());
      return 1;
    }
    // How many of them the fast path left to the exact one.
    if (!(std::fabs(x) < armorchance::kFastChanceTextBelow) ||
        std::fabs(std::fabs(x) * 10 - std::floor(std::fabs(x) * 10) - 0.5) <
            armorchance::kFastChanceTextTie) {
      ++exact;
    }
  }
  std::printf("%" PRIu64 " doubles (seed %" PRIu64 "), none differing; %" PRIu64
              " of them by the exact path\n",
              count, seed, exact);
  return 0;
}
