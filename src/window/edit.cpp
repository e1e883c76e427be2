#include "window/edit.h"

#include <limits>

namespace armorchance {

// A box holds whatever is typed or pasted into it, however long: nothing of
// an entry is cut off before the rules read it.
TEdit::TEdit(const QString& text, QWidget* parent) : QLineEdit(text, parent) {
  setMaxLength(std::numeric_limits<int>::max());
}

}  // namespace armorchance
