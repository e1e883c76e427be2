#pragma once
#include <QPushButton>
#include <QWidget>

namespace armorchance {

// A top-level window in a fixed-size dialog frame. Enter anywhere in it
// presses its default button. It emits Activated once, the first time it
// becomes the active window, and never again. It opens at its place where
// its frame lies wholly on the screen there, else moved just enough to lie
// on it.
class TForm : public QWidget {
  Q_OBJECT

 public:
  explicit TForm(QWidget* parent = nullptr);

  // The caption, the size of the client area and where the frame goes on
  // the screen, if it fits there.
  void SetDialogFrame(const QString& caption, QSize clientSize, QPoint position);
  void SetDefaultButton(QPushButton* button);
  QPushButton* DefaultButton() const { return defaultButton_; }

 signals:
  void Activated();

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Moves the window onto the screen that holds it, if it lies off it.
  void KeepOnScreen();

  QPushButton* defaultButton_ = nullptr;
  bool wasShown_ = false;
  bool wasActivated_ = false;
};

}  // namespace armorchance
