/*
 * Turns UTF-8 into code points and back, and normalizes and case-folds code points by binary
 * search in the generated tables, which must be sorted by code point. Nfd decomposes each code
 * point fully, recursing through the decomposition table or splitting a Hangul syllable by
 * arithmetic, then puts combining marks in canonical order. Nfc runs Nfd and composes again in
 * place. CaseFold looks a code point up among the full folds first and the folding runs second,
 * and CaselessKey chains them with a shortcut for ASCII.
 */
#include "text/unicode.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <span>
#include <vector>

#include "text/utf8.h"

namespace armorchance {
namespace {

// Consecutive code points from `first`, `count` of them, that share one combining class; a code
// point in no run is class 0.
struct CombiningRun {
  std::uint32_t first;
  std::uint16_t count;
  std::uint8_t ccc;
};

struct Decomposition {
  // 21 bits hold any code point up to U+10FFFF, so the whole entry packs into 64 bits.
  std::uint64_t cp : 21;
  std::uint64_t first : 21;
  std::uint64_t second : 21;   // 0 for a single code point
  std::uint64_t composes : 1;  // NFC composes the two again
};

// Maps each code point from `first` to `last` whose offset from `first` is a multiple of `step` by
// adding `delta`. With first 0x100, step 2 and delta 1, 0x102 becomes 0x103 while 0x101 stays.
struct FoldRun {
  std::uint32_t first;
  std::uint32_t last;
  std::uint32_t step;  // 1, or 2 where upper and lower case alternate
  std::int32_t delta;
};

struct FullFold {
  std::uint32_t cp;
  std::uint32_t to[3];  // ended by 0 when shorter
};

#include "unicode_tables.inc"

// The Hangul syllables compose and decompose by arithmetic (section 3.12).
constexpr char32_t kSBase = 0xAC00, kLBase = 0x1100, kVBase = 0x1161, kTBase = 0x11A7;
// kNCount comes to 588 and kSCount to 11172, the number of syllables from kSBase.
constexpr char32_t kLCount = 19, kVCount = 21, kTCount = 28, kNCount = kVCount * kTCount,
                   kSCount = kLCount * kNCount;

unsigned CombiningClass(char32_t c) {
  const auto* end = std::end(kCombiningRuns);
  // upper_bound finds the first run that starts after c, so only the run before it can hold c.
  const auto* it = std::upper_bound(std::begin(kCombiningRuns), end, c,
                                    [](char32_t v, const CombiningRun& r) { return v < r.first; });
  if (it == std::begin(kCombiningRuns)) return 0;
  --it;
  return c < it->first + it->count ? it->ccc : 0;
}

const Decomposition* DecompositionOf(char32_t c) {
  const auto* end = std::end(kDecompositions);
  const auto* it = std::lower_bound(std::begin(kDecompositions), end, c,
                                    [](const Decomposition& d, char32_t v) { return d.cp < v; });
  return it != end && it->cp == c ? it : nullptr;
}

void Decompose(char32_t c, std::u32string& out) {
  // A syllable splits into its parts. 0xAC01 gives s = 1, so it yields 0x1100, then 0x1161 + 0,
  // then 0x11A8 because 1 % 28 is 1. A syllable with s % 28 == 0 has no trailing part.
  if (c >= kSBase && c < kSBase + kSCount) {
    const char32_t s = c - kSBase;
    out.push_back(kLBase + s / kNCount);
    out.push_back(kVBase + (s % kNCount) / kTCount);
    if (s % kTCount != 0) out.push_back(kTBase + s % kTCount);
    return;
  }
  if (const Decomposition* d = DecompositionOf(c)) {
    // Both parts are decomposed again, since a part may have a decomposition of its own.
    Decompose(static_cast<char32_t>(d->first), out);
    if (d->second != 0) Decompose(static_cast<char32_t>(d->second), out);
    return;
  }
  out.push_back(c);
}

// The pairs NFC composes, by their two parts.
struct Composition {
  std::uint64_t pair;
  char32_t composite;
};

// Both code points are below 2^21, so each (a, b) gives its own pair.
std::uint64_t PairOf(char32_t a, char32_t b) { return (std::uint64_t{a} << 21) | b; }

const std::vector<Composition>& Compositions() {
  // Built once, on first use, from the entries marked to compose, then sorted by pair so that
  // Compose can search it.
  static const std::vector<Composition> table = [] {
    std::vector<Composition> t;
    for (const Decomposition& d : kDecompositions) {
      if (d.composes) {
        t.push_back({PairOf(static_cast<char32_t>(d.first), static_cast<char32_t>(d.second)),
                     static_cast<char32_t>(d.cp)});
      }
    }
    std::sort(t.begin(), t.end(),
              [](const Composition& x, const Composition& y) { return x.pair < y.pair; });
    return t;
  }();
  return table;
}

// The primary composite of two code points; 0 for none.
char32_t Compose(char32_t a, char32_t b) {
  // A leading jamo and a vowel jamo make the syllable with no trailing part: 0x1100 and 0x1161
  // give 0xAC00.
  if (a >= kLBase && a < kLBase + kLCount && b >= kVBase && b < kVBase + kVCount) {
    return kSBase + ((a - kLBase) * kVCount + (b - kVBase)) * kTCount;
  }
  // Such a syllable and a trailing jamo above kTBase add the trailing index: 0xAC00 and 0x11A8
  // give 0xAC01. kTBase itself stands for no trailing part and is not matched.
  if (a >= kSBase && a < kSBase + kSCount && (a - kSBase) % kTCount == 0 && b > kTBase &&
      b < kTBase + kTCount) {
    return a + (b - kTBase);
  }
  const std::vector<Composition>& t = Compositions();
  const std::uint64_t pair = PairOf(a, b);
  const auto it = std::lower_bound(
      t.begin(), t.end(), pair, [](const Composition& c, std::uint64_t p) { return c.pair < p; });
  return it != t.end() && it->pair == pair ? it->composite : 0;
}

// Canonical order: each run of non-starters sorted by class, stably.
void Reorder(std::u32string& s) {
  for (std::size_t i = 0; i < s.size();) {
    // Starters stay where they are and bound each run, and stable_sort keeps marks of one class in
    // their order.
    if (CombiningClass(s[i]) == 0) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < s.size() && CombiningClass(s[j]) != 0) ++j;
    std::stable_sort(s.begin() + static_cast<std::ptrdiff_t>(i),
                     s.begin() + static_cast<std::ptrdiff_t>(j),
                     [](char32_t a, char32_t b) { return CombiningClass(a) < CombiningClass(b); });
    i = j;
  }
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t n = Utf8SequenceLength(text, i);
    // Each byte that is not part of a well-formed sequence becomes one U+FFFD.
    if (n == 0) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    const auto b = [&](std::size_t k) {
      return static_cast<char32_t>(static_cast<unsigned char>(text[i + k]));
    };
    // The lead byte gives its payload bits by the length, and each continuation byte adds six
    // more: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    char32_t c = n == 1 ? b(0) : n == 2 ? b(0) & 0x1F : n == 3 ? b(0) & 0x0F : b(0) & 0x07;
    for (std::size_t k = 1; k < n; ++k) c = (c << 6) | (b(k) & 0x3F);
    out.push_back(c);
    i += n;
  }
  return out;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) AppendUtf8(out, c);
  return out;
}

std::u32string Nfd(std::u32string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (char32_t c : text) Decompose(c, out);
  Reorder(out);
  return out;
}

std::u32string Nfc(std::u32string_view text) {
  std::u32string s = Nfd(text);
  // Each character joins the last starter when nothing between them of its
  // class or higher blocks it (section 3.11, D117).
  std::size_t starter = 0;
  // `starter` is the output index of the last starter, `out` the output length and `lastClass` the
  // class of the last code point kept. Marks before the first starter have nothing to join and are
  // kept as they are. `out` never passes `i`, so writing s[out] only overwrites what has been
  // read.
  bool haveStarter = false;
  unsigned lastClass = 0;
  std::size_t out = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char32_t c = s[i];
    const unsigned cc = CombiningClass(c);
    // Nothing blocks a code point right next to the starter. Otherwise, with marks already in
    // class order, the last kept mark has the highest class between, so a nonzero class below cc
    // means nothing blocks. A starter that is not next to the last one never composes. With
    // 0x1100, 0x1161, 0x11A8, each joins the starter in turn to leave 0xAC01.
    if (haveStarter && (out == starter + 1 || (lastClass != 0 && lastClass < cc))) {
      if (const char32_t composite = Compose(s[starter], c)) {
        // The composite replaces the starter and c is dropped, so lastClass keeps the class of the
        // last code point kept.
        s[starter] = composite;
        continue;
      }
    }
    if (cc == 0) {
      starter = out;
      haveStarter = true;
    }
    lastClass = cc;
    s[out++] = c;
  }
  s.resize(out);
  return s;
}

std::u32string CaseFold(std::u32string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    // The full folds, which may give up to three code points, take precedence over the runs.
    const auto* full = std::lower_bound(std::begin(kFullFolds), std::end(kFullFolds), c,
                                        [](const FullFold& f, char32_t v) { return f.cp < v; });
    if (full != std::end(kFullFolds) && full->cp == c) {
      for (std::uint32_t to : full->to) {
        if (to != 0) out.push_back(static_cast<char32_t>(to));
      }
      continue;
    }
    const auto* run = std::upper_bound(std::begin(kFoldRuns), std::end(kFoldRuns), c,
                                       [](char32_t v, const FoldRun& r) { return v < r.first; });
    if (run != std::begin(kFoldRuns)) {
      --run;
      if (c <= run->last && (c - run->first) % run->step == 0) {
        // The delta may be negative, and adding in 64 bits keeps the sum exact before the cast.
        out.push_back(static_cast<char32_t>(static_cast<std::int64_t>(c) + run->delta));
        continue;
      }
    }
    out.push_back(c);
  }
  return out;
}

std::string CaselessKey(std::string_view utf8) {
  // ASCII is its own normal form, and folds to its lower case alone.
  bool ascii = true;
  for (const char c : utf8) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  // ASCII is its own NFC and folds by letter alone, so A to Z are lowered in place and everything
  // else is copied.
  if (ascii) {
    std::string key(utf8);
    for (char& c : key) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
  }
  // A byte that is not UTF-8 becomes U+FFFD on the way in, so texts that differ only in such
  // bytes, say FE and FF, share a key.
  return EncodeUtf8(Nfc(CaseFold(Nfd(DecodeUtf8(utf8)))));
}

}  // namespace armorchance
