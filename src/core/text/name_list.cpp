/*
 * Joins the names with ", ", each quoted by MessageQuoted, up to kMaxListedNames of them. For
 * example, 25 names list the first 20 followed by " and 5 more".
 */
#include "text/name_list.h"

#include "text/json_string.h"

namespace armorchance {

std::string QuotedNameList(std::span<const std::string> names) {
  if (names.empty()) return "(none)";
  std::string list;
  for (std::size_t i = 0; i < names.size() && i < kMaxListedNames; ++i) {
    if (i > 0) list += ", ";
    list += MessageQuoted(names[i]);
  }
  if (names.size() > kMaxListedNames) {
    list += " and " + std::to_string(names.size() - kMaxListedNames) + " more";
  }
  return list;
}

}  // namespace armorchance
