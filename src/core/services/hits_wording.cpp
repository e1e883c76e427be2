/*
 * Turns the hits needed into the strings the front ends show, always walking kHitsThresholds in
 * order so text and threshold stay paired.
 */
#include "services/hits_wording.h"

#include "services/hits.h"

namespace armorchance {

std::string HitsThresholdText(int threshold) { return std::to_string(threshold) + "%"; }

std::string HitsNeededText(const std::optional<int>& hits) {
  // An empty count means no count up to kMaxHits reached the threshold.
  if (!hits) return "over " + std::to_string(kMaxHits);
  // The count 1 takes the singular: "1 hit", but "2 hits".
  return std::to_string(*hits) + (*hits == 1 ? " hit" : " hits");
}

std::string HitsNeededCell(const HitsNeeded& needed) {
  std::string text;
  for (std::size_t t = 0; t < needed.size(); ++t) {
    if (t > 0) text.push_back('/');
    // A missing count becomes "-", so {3, 8, none} gives "3/8/-".
    text += needed[t] ? std::to_string(*needed[t]) : "-";
  }
  return text;
}

std::string HitsNeededCellHeading() {
  std::string text = "hits";
  for (std::size_t t = 0; t < kHitsThresholds.size(); ++t) {
    // The first threshold follows a space and the rest follow "/", giving "hits 50/90/99".
    text += (t == 0 ? " " : "/") + std::to_string(kHitsThresholds[t]);
  }
  return text;
}

std::string HitsNeededSentence(std::string_view shell, const HitsNeeded& needed) {
  std::string out = "Hits needed with " + std::string(shell) + ":";
  for (std::size_t t = 0; t < needed.size(); ++t) {
    out += t == 0 ? " " : ", ";
    out += HitsNeededText(needed[t]) + " for " + HitsThresholdText(kHitsThresholds[t]);
  }
  return out + ".";
}

}  // namespace armorchance
