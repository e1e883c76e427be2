#include "services/hits_wording.h"

#include "services/hits.h"

namespace armorchance {

std::string HitsThresholdText(int threshold) { return std::to_string(threshold) + "%"; }

std::string HitsNeededText(const std::optional<int>& hits) {
  if (!hits) return "over " + std::to_string(kMaxHits);
  return std::to_string(*hits) + (*hits == 1 ? " hit" : " hits");
}

}  // namespace armorchance
