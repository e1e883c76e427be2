/*
 * A TEdit is built as a plain QLineEdit with its text and parent.
 */
#include "app/window/edit.h"

namespace armorchance {

TEdit::TEdit(const QString& text, QWidget* parent) : QLineEdit(text, parent) {}

}  // namespace armorchance
