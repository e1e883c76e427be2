#pragma once
#include <QPushButton>
#include <QWidget>

namespace armorchance {

// A top-level window in a fixed-size dialog frame. Enter anywhere in it
// presses its default button. It emits Activated once, the first time it
// becomes the active window, and never again.
class TForm : public QWidget {
  Q_OBJECT

 public:
  explicit TForm(QWidget* parent = nullptr);

  // The caption, the size of the client area and where the frame goes on
  // the screen.
  void SetDialogFrame(const QString& caption, QSize clientSize, QPoint position);
  void SetDefaultButton(QPushButton* button);
  QPushButton* DefaultButton() const { return defaultButton_; }

 signals:
  void Activated();

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QPushButton* defaultButton_ = nullptr;
  bool wasActivated_ = false;
};

}  // namespace armorchance
