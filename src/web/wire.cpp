#include "wire.h"

namespace armorchance::web {

// Out of line: every field of every message writes through here.
void WireWriter::Raw(const void* p, std::size_t n) {
  const auto* b = static_cast<const unsigned char*>(p);
  bytes_.insert(bytes_.end(), b, b + n);
}

}  // namespace armorchance::web
