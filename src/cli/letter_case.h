#pragma once
// The command line takes its own names in any ASCII letter case, as the
// core does.

#include "text/letter_case.h"

namespace armorchance::cli {

using armorchance::Lowered;
using armorchance::SameIgnoringCase;

}  // namespace armorchance::cli
