#pragma once
#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QStringList>
#include <vector>

namespace armorchance {

// Where a group's caption starts on its frame; the frame's corner on the
// right keeps the same distance.
inline constexpr int kGroupCaptionLeft = 8;

// A framed group of radio buttons, one of which is the selected item: an
// optional caption on the frame, the items in equal columns filled top to
// bottom (4 columns with 3 items leave the last column empty), and the
// selection read back as a position. The group is one stop of the tab
// order, on its selected item; the arrow keys move among the items.
class TRadioGroup : public QGroupBox {
  Q_OBJECT

 public:
  TRadioGroup(const QString& caption, const QStringList& items, int columns,
              QWidget* parent = nullptr);

  QString Caption() const { return caption_; }
  const QStringList& Items() const { return items_; }
  int Columns() const { return columns_; }

  // The position of the selected item; -1 with none.
  int ItemIndex() const { return buttonGroup_->checkedId(); }
  // Selects the item at this position; any other value clears the selection.
  void SetItemIndex(int index);

  QRadioButton* Button(int index) const;
  int ButtonCount() const { return static_cast<int>(buttons_.size()); }

  // Lays the items out in the group's size. Done on every resize and font
  // change; a group not shown yet has its resize announced only when shown,
  // so whoever places it lays it out at once.
  void ArrangeButtons();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  int FrameTop() const;
  void MoveTabStop();

  QString caption_;
  QStringList items_;
  int columns_;
  std::vector<QRadioButton*> buttons_;
  // Exclusive, each button's id its position.
  QButtonGroup* buttonGroup_;
};

}  // namespace armorchance
