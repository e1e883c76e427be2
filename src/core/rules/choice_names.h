#pragma once
// The names that files, batch lines and the command line's options give the
// window's choices: games, shell types, armor kinds and the armor rows.
// Names are matched in any letter case; each choice's item index is its
// position in the window's group.

#include <optional>
#include <string>
#include <string_view>

#include "armor/input_rows.h"

namespace armorchance {

// The core's input rows are named as the window labels them,
// the cupola as "cupola": "10", "9", "8", "7", "6", "5", "3", "2", "cupola".

// The item index of a game ("Steelmarch", "TVK"), of a shell type ("AP" to
// "HEAT"), or of a row's armor kind ("normal", "sloped", "round" for a hit
// row; "normal", "round" for the cupola); none for an unknown name.
std::optional<int> FindGame(std::string_view name);
std::optional<int> FindShell(std::string_view name);
std::optional<int> FindKind(int rowInput, std::string_view name);

// The place of a row among the command line's rows (0 for "10" ... 8 for
// "cupola"); none for an unknown row.
std::optional<int> FindRow(std::string_view name);

// The window's caption of an item index; none for an index that names no
// item of that group.
std::optional<std::string_view> GameName(int index);
std::optional<std::string_view> ShellName(int index);
std::optional<std::string_view> KindName(int rowInput, int index);

// A name, or the item index that names no item, as output writes them.
std::string NameOrIndex(std::optional<std::string_view> name, int index);

// A row's name on the command line ("10" ... "2", "cupola").
std::string_view RowName(int rowInput);

// The names that a message offers in place of a bad one, comma-separated.
std::string GameList();
std::string ShellList();
std::string KindList(int rowInput);
std::string RowList();

}  // namespace armorchance
