#include "window/form.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include "window/screen_place.h"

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
  if (defaultButton_ != nullptr) defaultButton_->setDefault(false);
  defaultButton_ = button;
  if (defaultButton_ != nullptr) defaultButton_->setDefault(true);
}

bool TForm::event(QEvent* event) {
  // Once before the window is first mapped, and once more when it is first
  // active, by when a window manager has told the size of its frame.
  if (event->type() == QEvent::Show && !wasShown_) {
    wasShown_ = true;
    KeepOnScreen();
  }
  if (event->type() == QEvent::WindowActivate && !wasActivated_) {
    wasActivated_ = true;
    KeepOnScreen();
    emit Activated();
  }
  return QWidget::event(event);
}

void TForm::KeepOnScreen() {
  // Frame margins read while a window manager was still framing the window
  // can be nonsense (a frame smaller than the window); then place the window.
  QRect frame = frameGeometry();
  if (!frame.contains(geometry())) frame = geometry();
  QScreen* screen = QGuiApplication::screenAt(frame.topLeft());
  if (screen == nullptr) screen = this->screen();
  if (screen == nullptr) return;
  const QPoint place = PlaceOnScreen(frame, screen->availableGeometry());
  if (place != frame.topLeft()) move(pos() + (place - frame.topLeft()));
}

void TForm::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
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
