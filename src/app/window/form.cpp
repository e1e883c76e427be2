/*
 * TForm sets up a fixed-size dialog frame, keeps one default button that Enter presses, and emits
 * Activated on its first WindowActivate event only. Every event and every key it does not take
 * still goes on to QWidget.
 */
#include "app/window/form.h"

#include <QEvent>
#include <QKeyEvent>

namespace armorchance {

TForm::TForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {}

void TForm::SetDialogFrame(const QString& caption, QSize clientSize, QPoint position) {
  setWindowTitle(caption);
  setFixedSize(clientSize);
  move(position);
}

void TForm::SetDefaultButton(QPushButton* button) {
  // Only one button holds the default flag: the old one loses it before the new one, which may be
  // null, takes it.
  if (defaultButton_ != nullptr) defaultButton_->setDefault(false);
  defaultButton_ = button;
  if (defaultButton_ != nullptr) defaultButton_->setDefault(true);
}

bool TForm::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate && !wasActivated_) {
    wasActivated_ = true;
    emit Activated();
  }
  return QWidget::event(event);
}

void TForm::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // Keypad Enter carries KeypadModifier, which is masked out so it counts as plain; Shift+Enter or
  // Ctrl+Enter goes on to QWidget.
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (enter && plain && defaultButton_ != nullptr && defaultButton_->isEnabled() &&
      defaultButton_->isVisible()) {
    defaultButton_->click();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace armorchance
