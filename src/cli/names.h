#pragma once
// The command line names the window's choices as the core does.

#include "rules/choice_names.h"

namespace armorchance::cli {

using armorchance::FindGame;
using armorchance::FindKind;
using armorchance::FindRow;
using armorchance::FindShell;
using armorchance::GameList;
using armorchance::GameName;
using armorchance::KindList;
using armorchance::KindName;
using armorchance::NameOrIndex;
using armorchance::RowList;
using armorchance::RowName;
using armorchance::ShellList;
using armorchance::ShellName;

// A comma list of shell types as -s takes it with --sweep: "ap,apcr,heat".
std::string ShellListExample();

}  // namespace armorchance::cli
