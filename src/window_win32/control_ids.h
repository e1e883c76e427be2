#pragma once
// The Win32 window's control identifiers, made from the one table of
// controls: a control's is its place in the table, a radio group's item's
// its group's and the item's position. The window's test driver finds the
// controls by them.

#include <cstddef>
#include <string_view>

#include "form1_layout/form1_layout.h"

namespace armorchance::win32 {

inline constexpr int kFirstControlId = 1000;
inline constexpr int kFirstItemId = 2000;
inline constexpr int kItemsPerGroup = 16;

constexpr int IndexOf(std::string_view name) {
  for (std::size_t i = 0; i < form1::kControls.size(); ++i) {
    if (form1::kControls[i].name == name) return static_cast<int>(i);
  }
  throw "no control of that name";
}

constexpr int ControlId(int index) { return kFirstControlId + index; }
constexpr int ControlId(std::string_view name) { return ControlId(IndexOf(name)); }

constexpr int ItemId(int index, int item) { return kFirstItemId + index * kItemsPerGroup + item; }
constexpr int ItemId(std::string_view name, int item) { return ItemId(IndexOf(name), item); }

}  // namespace armorchance::win32
