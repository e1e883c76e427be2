/*
 * Folds only the ASCII letters A to Z; every other byte, UTF-8 included, is kept as it is. Texts
 * of different lengths therefore never compare equal.
 */
#include "text/letter_case.h"

namespace armorchance {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string Lowered(std::string_view text) {
  std::string s(text);
  for (char& c : s) c = Lower(c);
  return s;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

}  // namespace armorchance
