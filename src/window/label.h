#pragma once
#include <QLabel>

namespace armorchance {

// A one-line caption, drawn exactly as given (blanks included) with its ink
// centred in the label's height.
class TLabel : public QLabel {
  Q_OBJECT

 public:
  explicit TLabel(const QString& caption, QWidget* parent = nullptr);

  QString Caption() const { return text(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace armorchance
