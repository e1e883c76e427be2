#pragma once
#include <QString>
#include <QStringList>
#include <span>
#include <string_view>

namespace armorchance {

// A radio group's items from one of the core's lists of choices, in its
// order: an item's position is its index.
inline QStringList ChoiceItems(std::span<const std::string_view> names) {
  QStringList items;
  for (const std::string_view name : names) {
    items << QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
  }
  return items;
}

}  // namespace armorchance
