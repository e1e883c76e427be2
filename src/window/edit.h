#pragma once
#include <QLineEdit>
#include <string>

namespace armorchance {

// A one-line text box whose text the rules read as bytes.
class TEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit TEdit(const QString& text, QWidget* parent = nullptr);

  std::string Text() const { return text().toStdString(); }
  void SetText(const std::string& text) { setText(QString::fromStdString(text)); }
};

}  // namespace armorchance
