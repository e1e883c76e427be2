#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>
#include <string_view>

namespace armorchance {

// A radio group's items from one of the core's lists of choices, in its
// order: an item's position is its index.
template <std::size_t N>
QStringList ChoiceItems(const std::array<std::string_view, N>& names) {
  QStringList items;
  for (const std::string_view name : names) {
    items << QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
  }
  return items;
}

}  // namespace armorchance
