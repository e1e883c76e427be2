/*
 * Maps the names of games, shell types, kinds and rows to their indices and back, each through a
 * fixed list of names. Lookups ignore letter case and return the first match. A name's index is
 * its place in its list, and an index outside the list gives no name.
 */
#include "rules/choice_names.h"

#include <array>
#include <cstddef>
#include <span>

#include "rules/choices.h"
#include "text/letter_case.h"

namespace armorchance {
namespace {

// The hit rows by the window's labels, then "cupola".
constexpr std::array<std::string_view, kInputRows> kRows = [] {
  // Copies the window's labels and renames only the cupola, so hit rows are found by "10", "9" and
  // so on.
  std::array<std::string_view, kInputRows> rows = kRowLabels;
  rows[kCupolaInput] = "cupola";
  return rows;
}();

std::optional<int> Find(std::span<const std::string_view> items, std::string_view name) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The first entry that matches ignoring case wins, so if two names differ only in case, the
    // later one is never found.
    if (SameIgnoringCase(items[i], name)) return static_cast<int>(i);
  }
  return std::nullopt;
}

std::optional<std::string_view> Name(std::span<const std::string_view> items, int index) {
  // A negative or too-large index gives no name instead of reading past the list.
  if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return std::nullopt;
  return items[static_cast<std::size_t>(index)];
}

// Lists the names as the command line takes them, in lower case.
std::string List(std::span<const std::string_view> items) {
  std::string list;
  for (std::string_view item : items) {
    if (!list.empty()) list += ", ";
    list += Lowered(item);
  }
  return list;
}

std::span<const std::string_view> KindsOf(int rowInput) {
  // Only the cupola row has its own kinds. Every other row number, including one out of range,
  // gets the hit-row kinds.
  if (rowInput == kCupolaInput) return kCupolaKindNames;
  return kHitRowKindNames;
}

}  // namespace

std::optional<int> FindGame(std::string_view name) { return Find(kGameNames, name); }
std::optional<int> FindShell(std::string_view name) { return Find(kShellTypeNames, name); }
std::optional<int> FindKind(int rowInput, std::string_view name) {
  return Find(KindsOf(rowInput), name);
}
std::optional<int> FindRow(std::string_view name) { return Find(kRows, name); }

std::optional<std::string_view> GameName(int index) { return Name(kGameNames, index); }
std::optional<std::string_view> ShellName(int index) { return Name(kShellTypeNames, index); }
std::optional<std::string_view> KindName(int rowInput, int index) {
  return Name(KindsOf(rowInput), index);
}

std::string NameOrIndex(std::optional<std::string_view> name, int index) {
  // An index with no name prints as its number, e.g. 7 gives "7".
  return name ? std::string(*name) : std::to_string(index);
}

// Unlike the other lookups, this checks no range, so rowInput must be 0 to 8.
std::string_view RowName(int rowInput) { return kRows[static_cast<std::size_t>(rowInput)]; }

std::string GameList() { return List(kGameNames); }
std::string ShellList() {
  // Shell types are written in capitals, as the window shows them.
  std::string list;
  for (std::string_view item : kShellTypeNames) {
    if (!list.empty()) list += ", ";
    list += item;
  }
  return list;
}
std::string KindList(int rowInput) { return List(KindsOf(rowInput)); }
std::string RowList() { return List(kRows); }

}  // namespace armorchance
