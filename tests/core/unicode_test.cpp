// The core's normalization and case folding against the Unicode Character
// Database itself: every line of NormalizationTest.txt, every code point
// that it does not list, and every full case folding of CaseFolding.txt.

#include "text/unicode.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace armorchance {
namespace {

std::u32string CodePoints(const std::string& hex) {
  std::u32string cps;
  std::istringstream in(hex);
  for (std::string h; in >> h;) cps.push_back(static_cast<char32_t>(std::stoul(h, nullptr, 16)));
  return cps;
}

std::string Hex(const std::u32string& s) {
  std::ostringstream out;
  for (char32_t c : s) out << std::hex << std::uppercase << static_cast<unsigned>(c) << ' ';
  return out.str();
}

std::vector<std::vector<std::string>> Rows(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::vector<std::string>> rows;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#' || line[0] == '@') continue;
    std::vector<std::string> fields;
    std::istringstream split(line.substr(0, line.find('#')));
    for (std::string f; std::getline(split, f, ';');) fields.push_back(f);
    rows.push_back(fields);
  }
  return rows;
}

TEST(UnicodeTest, NormalizesAsTheConformanceTestAsks) {
  const auto rows = Rows(ARMORCHANCE_NORMALIZATION_TEST);
  ASSERT_GT(rows.size(), 19000u) << ARMORCHANCE_NORMALIZATION_TEST;
  std::set<char32_t> listed;
  int faults = 0;
  for (const auto& f : rows) {
    std::u32string c[5];
    for (int i = 0; i < 5; ++i) c[i] = CodePoints(f[static_cast<std::size_t>(i)]);
    if (c[0].size() == 1) listed.insert(c[0][0]);
    for (int i = 0; i < 3; ++i) {
      faults += Nfc(c[i]) != c[1];
      faults += Nfd(c[i]) != c[2];
    }
    for (int i = 3; i < 5; ++i) {
      faults += Nfc(c[i]) != c[3];
      faults += Nfd(c[i]) != c[4];
    }
    if (faults > 0 && faults < 5) ADD_FAILURE() << "NFC " << Hex(c[0]) << "-> " << Hex(Nfc(c[0]));
  }
  EXPECT_EQ(faults, 0);
  // A code point the test does not list is its own NFC and NFD.
  for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || listed.count(cp)) continue;
    const std::u32string one(1, cp);
    if (Nfc(one) != one || Nfd(one) != one) {
      ADD_FAILURE() << Hex(one);
      break;
    }
  }
}

TEST(UnicodeTest, FoldsEveryFullCaseFolding) {
  const auto rows = Rows(ARMORCHANCE_UNICODE_DATA "/CaseFolding.txt");
  ASSERT_GT(rows.size(), 1400u);
  std::set<char32_t> folded;
  for (const auto& f : rows) {
    const std::string status = f[1].substr(f[1].find_first_not_of(' '));
    if (status != "C" && status != "F") continue;
    const std::u32string from = CodePoints(f[0]);
    folded.insert(from[0]);
    EXPECT_EQ(Hex(CaseFold(from)), Hex(CodePoints(f[2]))) << Hex(from);
  }
  // Whatever the file does not fold stays as it is.
  for (char32_t cp = 0; cp <= 0x10FFFF; cp += 7) {
    if (!folded.count(cp)) {
      ASSERT_EQ(CaseFold(std::u32string(1, cp)), std::u32string(1, cp));
    }
  }
}

TEST(UnicodeTest, OneKeyForTheSameNameInAnyCaseOrForm) {
  const struct {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"Tiger", "TIGER", true},
      {"\xC3\x84", "\xC3\xA4", true},   // Ä, ä
      {"\xC3\xA4", "a\xCC\x88", true},  // ä, a with a combining diaeresis
      {"\xCE\xA3\xCE\x91\xCE\xA3", "\xCF\x83\xCE\xB1\xCF\x82", true},  // ΣΑΣ, σας
      {"Stra\xC3\x9F"
       "e",
       "STRASSE", true},                                   // ß folds to ss
      {"\xEF\xAC\x81", "fi", true},                        // the ligature ﬁ
      {"\xE1\xBE\x80", "\xE1\xBC\x80\xCE\xB9", true},      // ᾀ, ἀ with iota: the key of U+0345
      {"\xEA\xB0\x80", "\xE1\x84\x80\xE1\x85\xA1", true},  // 가 and its jamo
      {"\xE2\x84\xAB", "\xC3\xA5", true},                  // the Ångström sign, å
      {"I", "\xC4\xB1", false},                            // I and the dotless ı
      {"Tiger", "Tiger ", false},
      {"\xC3\xA4", "a", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CaselessKey(c.a) == CaselessKey(c.b), c.same) << c.a << " | " << c.b;
  }
  EXPECT_EQ(CaselessKey("Tiger"), "tiger");
  EXPECT_EQ(CaselessKey("a\xCC\x88"), "\xC3\xA4");  // composed again
}

}  // namespace
}  // namespace armorchance
