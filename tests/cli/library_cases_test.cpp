// The shared table of library edits (tests/library_cases/cases.json) through
// the core's editor: every case, the edits the command line has no command
// for included. library_cases.py runs the same table through armorchance-cli,
// the page through its own storage.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "rules/choice_names.h"
#include "vehicles/library_editor.h"

namespace armorchance::vehicles {
namespace {

using nlohmann::json;

// The path comes from the ARMORCHANCE_LIBRARY_CASES macro; binary mode keeps the table's bytes as
// written.
json Table() {
  std::ifstream in(ARMORCHANCE_LIBRARY_CASES, std::ios::binary);
  return json::parse(in);
}

// A stored text: a string, or {"parts": [...]} of strings, {"repeat": S,
// "times": N} and {"each": T, "from": A, "to": B, "between": S} with each
// "{n}" of T the number.
std::string Built(const json& stored) {
  // For example
  // {"parts":["a",{"repeat":"x","times":3},{"each":"v{n}","from":1,"to":3,"between":","}]} gives
  // "axxxv1,v2,v3".
  if (stored.is_string()) return stored.get<std::string>();
  std::string out;
  for (const json& part : stored.at("parts")) {
    if (part.is_string()) {
      out += part.get<std::string>();
    } else if (part.contains("repeat")) {
      const std::string s = part.at("repeat").get<std::string>();
      for (int i = 0; i < part.at("times").get<int>(); ++i) out += s;
    } else {
      const std::string each = part.at("each").get<std::string>();
      // Only the first "{n}" of the pattern is replaced by the number.
      const std::size_t at = each.find("{n}");
      for (int n = part.at("from").get<int>(); n <= part.at("to").get<int>(); ++n) {
        // The separator goes before every number but the first, so none follows the last.
        if (n > part.at("from").get<int>()) out += part.at("between").get<std::string>();
        out += each.substr(0, at) + std::to_string(n) + each.substr(at + 3);
      }
    }
  }
  return out;
}

Shelf ShelfOf(const json& edit) {
  // Any shelf other than "loadouts" is taken as the vehicles shelf.
  return edit.at("shelf") == "loadouts" ? Shelf::kLoadouts : Shelf::kVehicles;
}

// The edit of a case; `asked` gathers the names an import asks about that the
// case gives no answer for.
LibraryEdit EditOf(const json& edit, const std::string& importText,
                   std::vector<std::string>& asked) {
  if (edit.contains("save-vehicle")) {
    const json& v = edit.at("save-vehicle");
    Target target;
    for (int r = 0; r < kInputRows; ++r) {
      const std::size_t i = static_cast<std::size_t>(r);
      // The last row is the cupola, read from its own object; every other row takes its armor and
      // kind from the same index of "rows" and "kinds". An unknown kind name makes value() throw,
      // failing the case.
      const json& row = r + 1 < kInputRows ? v.at("rows").at(i) : v.at("cupola").at("armor");
      const json& kind = r + 1 < kInputRows ? v.at("kinds").at(i) : v.at("cupola").at("kind");
      target.armorText[i] = row.get<std::string>();
      target.kindIndex[i] = FindKind(r, kind.get<std::string>()).value();
    }
    return SaveVehicle{v.at("name"), target, v.at("replace")};
  }
  if (edit.contains("save-loadout")) {
    const json& l = edit.at("save-loadout");
    std::vector<LoadoutShell> shells;
    for (const json& s : l.at("shells")) {
      // An unknown shell name makes value() throw.
      shells.push_back({FindShell(s.at("shell").get<std::string>()).value(), s.at("penetration")});
    }
    return SaveLoadout{l.at("name"), shells, l.at("replace")};
  }
  if (edit.contains("rename")) {
    const json& r = edit.at("rename");
    return RenameEntry{ShelfOf(r), r.at("from"), r.at("to")};
  }
  if (edit.contains("delete")) {
    const json& d = edit.at("delete");
    return DeleteEntry{ShelfOf(d), d.at("name")};
  }
  // What is left is an import; any answer other than "replace" or "keep-both" becomes skip.
  std::map<std::string, TakenAnswer> answers;
  for (const auto& [name, answer] : edit.at("import").at("answers").items()) {
    answers[name] = answer == "replace"     ? TakenAnswer::kReplace
                    : answer == "keep-both" ? TakenAnswer::kKeepBoth
                                            : TakenAnswer::kSkip;
  }
  // The answers are copied into the callback, but asked is held by reference and filled while
  // EditLibrary runs, so it must outlive the edit.
  return ImportFile{importText, [answers, &asked](Shelf, std::string_view name) {
                      const auto it = answers.find(std::string(name));
                      if (it != answers.end()) return it->second;
                      asked.emplace_back(name);
                      return TakenAnswer::kSkip;
                    }};
}

TEST(LibraryCasesTest, EachEditGivesTheTableVerdictTextAndNotes) {
  const json table = Table();
  ASSERT_FALSE(table.at("cases").empty());
  for (const json& c : table.at("cases")) {
    SCOPED_TRACE(c.at("name").get<std::string>());
    const json& edit = c.at("edit");
    const std::string importText =
        edit.contains("import") ? edit.at("import").at("text").get<std::string>() : "";
    std::vector<std::string> asked;
    std::optional<std::string> stored;
    // A null stored text stands for no library yet and is passed as an empty optional.
    if (!c.at("stored").is_null()) stored = Built(c.at("stored"));
    const auto edited = EditLibrary(stored, EditOf(edit, importText, asked));
    // The streamed message, and with it asked.front(), is only built when the expectation fails,
    // that is when asked is not empty.
    EXPECT_TRUE(asked.empty()) << "no answer for \"" << asked.front() << "\"";
    if (c.at("verdict") == "refused") {
      ASSERT_TRUE(std::holds_alternative<EditRefusal>(edited));
      EXPECT_EQ(std::get<EditRefusal>(edited).message, c.at("message").get<std::string>());
    } else {
      // The refusal's message is read only on failure, when the result must then be an
      // EditRefusal.
      ASSERT_TRUE(std::holds_alternative<EditedLibrary>(edited))
          << std::get<EditRefusal>(edited).message;
      const EditedLibrary& library = std::get<EditedLibrary>(edited);
      EXPECT_EQ(library.text, c.at("library").get<std::string>());
      // A case without notes expects none.
      EXPECT_EQ(library.notes, c.value("notes", std::vector<std::string>{}));
    }
  }
}

}  // namespace
}  // namespace armorchance::vehicles
