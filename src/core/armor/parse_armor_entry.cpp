#include "armor/parse_armor_entry.h"

#include "armor/armor_table.h"
#include "armor/entry_scan.h"

namespace armorchance {

bool IsNumberChar(unsigned char c) { return IsNumberByte(static_cast<char>(c)); }

void ParseArmorEntry(std::string_view text, double& First, double& Second, double& Marker) {
  First = 0;
  Second = 0;
  Marker = 0;
  // A leading ";" or blank empties the whole entry, markers included.
  if (EntryStartOf(text) != EntryStart::kRead) return;
  Marker = EntryMarker(text);

  // At most two runs are read; an invalid run still takes its field.
  ForEachNumberRun(text, [&](const NumberRun& run) {
    if (run.whole) {
      (run.field == RunField::kFirst ? First : Second) = static_cast<double>(run.value);
      if (Second > 0 && Marker == kMarkerPlusOnly) Marker = kMarkerBoltedOn;
    }
    return run.field == RunField::kFirst;
  });
}

}  // namespace armorchance
