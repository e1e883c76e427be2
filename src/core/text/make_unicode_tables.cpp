// Writes the tables of Unicode normalization and case folding that
// text/unicode.cpp uses, from the Unicode Character Database files that
// Debian's unicode-data package installs:
//
//   make_unicode_tables UCD_FOLDER OUT.inc
//
// UnicodeData.txt gives the canonical combining classes and decompositions,
// CompositionExclusions.txt the compositions that NFC leaves out, and
// CaseFolding.txt the full case folding (its C and F mappings). Run at build
// time, so that every build of the core, native or WebAssembly, folds alike.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line.substr(0, line.find('#')));
  while (std::getline(in, field, ';')) {
    const std::size_t a = field.find_first_not_of(' ');
    const std::size_t b = field.find_last_not_of(' ');
    fields.push_back(a == std::string::npos ? "" : field.substr(a, b - a + 1));
  }
  return fields;
}

std::vector<std::uint32_t> CodePoints(const std::string& text) {
  std::vector<std::uint32_t> cps;
  std::istringstream in(text);
  for (std::string hex; in >> hex;)
    cps.push_back(static_cast<std::uint32_t>(std::stoul(hex, nullptr, 16)));
  return cps;
}

bool ReadLines(const std::string& path, std::vector<std::vector<std::string>>& rows) {
  std::ifstream in(path);
  if (!in) {
    std::cerr << "make_unicode_tables: cannot read " << path << "\n";
    return false;
  }
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    rows.push_back(Fields(line));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_unicode_tables UCD_FOLDER OUT.inc\n";
    return 2;
  }
  const std::string folder = argv[1];
  std::vector<std::vector<std::string>> data, exclusions, folding;
  if (!ReadLines(folder + "/UnicodeData.txt", data) ||
      !ReadLines(folder + "/CompositionExclusions.txt", exclusions) ||
      !ReadLines(folder + "/CaseFolding.txt", folding)) {
    return 1;
  }

  // Combining classes, as runs of one class.
  std::map<std::uint32_t, unsigned> ccc;
  std::map<std::uint32_t, std::vector<std::uint32_t>> decomposition;
  for (const auto& f : data) {
    if (f.size() < 6) continue;
    const std::uint32_t cp = static_cast<std::uint32_t>(std::stoul(f[0], nullptr, 16));
    if (const unsigned c = static_cast<unsigned>(std::stoul(f[3])); c != 0) ccc[cp] = c;
    // Canonical decompositions only: compatibility ones carry a <tag>.
    if (!f[5].empty() && f[5][0] != '<') decomposition[cp] = CodePoints(f[5]);
  }
  std::set<std::uint32_t> excluded;
  for (const auto& f : exclusions) {
    if (!f.empty() && !f[0].empty()) excluded.insert(CodePoints(f[0]).front());
  }
  // Full composition exclusion: the listed ones, singletons, and whatever
  // decomposes from a non-starter or starts with one.
  for (const auto& [cp, to] : decomposition) {
    if (to.size() == 1 || ccc.count(cp) || ccc.count(to[0])) excluded.insert(cp);
  }

  struct Fold {
    std::uint32_t cp;
    std::vector<std::uint32_t> to;
  };
  std::vector<Fold> simple, full;
  for (const auto& f : folding) {
    if (f.size() < 3 || (f[1] != "C" && f[1] != "F")) continue;
    Fold fold{CodePoints(f[0]).front(), CodePoints(f[2])};
    (f[1] == "C" ? simple : full).push_back(fold);
  }

  std::ofstream out(argv[2]);
  out << "// Made by make_unicode_tables from the Unicode Character Database; not\n"
         "// edited by hand.\n\n";
  // Runs of one combining class: first, how many, class.
  out << "constexpr CombiningRun kCombiningRuns[] = {\n";
  for (auto it = ccc.begin(); it != ccc.end();) {
    const std::uint32_t first = it->first;
    std::uint32_t last = first;
    const unsigned c = it->second;
    ++it;
    while (it != ccc.end() && it->first == last + 1 && it->second == c) {
      last = it->first;
      ++it;
    }
    out << "    {0x" << std::hex << first << std::dec << ", " << last - first + 1 << ", " << c
        << "},\n";
  }
  out << "};\n\n";
  // Decompositions: the code point, its one or two parts, and whether NFC
  // composes it again.
  out << "constexpr Decomposition kDecompositions[] = {\n" << std::hex;
  for (const auto& [cp, to] : decomposition) {
    out << "    {0x" << cp << ", 0x" << to[0] << ", 0x" << (to.size() > 1 ? to[1] : 0) << ", "
        << (excluded.count(cp) ? "false" : "true") << "},\n";
  }
  out << std::dec << "};\n\n";
  // Simple foldings as runs: first, last, step between folded code points,
  // and what is added to each.
  out << "constexpr FoldRun kFoldRuns[] = {\n";
  for (std::size_t i = 0; i < simple.size();) {
    const std::uint32_t first = simple[i].cp;
    const std::int64_t delta = static_cast<std::int64_t>(simple[i].to[0]) - first;
    std::uint32_t step = 1;
    std::size_t j = i + 1;
    if (j < simple.size() && static_cast<std::int64_t>(simple[j].to[0]) - simple[j].cp == delta &&
        (simple[j].cp - first == 1 || simple[j].cp - first == 2)) {
      step = simple[j].cp - first;
      while (j < simple.size() && simple[j].cp == simple[j - 1].cp + step &&
             static_cast<std::int64_t>(simple[j].to[0]) - simple[j].cp == delta) {
        ++j;
      }
    }
    out << "    {0x" << std::hex << first << ", 0x" << simple[j - 1].cp << std::dec << ", " << step
        << ", " << delta << "},\n";
    i = j;
  }
  out << "};\n\n";
  // Foldings to more than one code point.
  out << "constexpr FullFold kFullFolds[] = {\n" << std::hex;
  for (const Fold& f : full) {
    out << "    {0x" << f.cp << ", {";
    for (std::size_t k = 0; k < 3; ++k)
      out << (k ? ", " : "") << "0x" << (k < f.to.size() ? f.to[k] : 0);
    out << "}},\n";
  }
  out << std::dec << "};\n";
  return out ? 0 : 1;
}
