#pragma once
// What a screen reader is told of the window beyond each control's own
// name: the window as a window, its controls in reading order, and the
// result box as text that can be read but not edited.

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QWidget>

namespace armorchance {

// The window: a dialog, named by its caption, its controls as children
// from top to bottom and, on one line, from left to right. Neither the
// order the controls were made in (which is their stacking order) nor the
// tab order changes.
class TForm1Accessible : public QAccessibleWidget {
 public:
  explicit TForm1Accessible(QWidget* form);

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;

 private:
  QWidgetList ReadingOrder() const;
};

// A read-only box: its text, its caret and selection, read-only and never
// editable.
class TReadOnlyBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit TReadOnlyBoxAccessible(QLineEdit* box);

  void* interface_cast(QAccessible::InterfaceType type) override;
  QAccessible::State state() const override;
  QString text(QAccessible::Text t) const override;

  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  int selectionCount() const override;
  void addSelection(int startOffset, int endOffset) override;
  void removeSelection(int selectionIndex) override;
  void setSelection(int selectionIndex, int startOffset, int endOffset) override;
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  QString text(int startOffset, int endOffset) const override;
  int characterCount() const override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int startIndex, int endIndex) override;
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

 private:
  QLineEdit* Box() const;
};

// The window's controls in reading order: by the lines they stand on, top
// to bottom, each line left to right. A control stands on the line whose
// first control's middle is within 6 pixels of its own.
QWidgetList ReadingOrder(const QWidgetList& controls);

// Registers the interfaces above with Qt's accessibility, once.
void InstallForm1Accessibility();

// Drops an interface that Qt made for a control before it had its final
// class or became read-only, so that the next question about it is answered
// by the interface it should have.
template <class Wanted>
void RenewAccessibleInterface(QObject* control) {
  QAccessibleInterface* made = QAccessible::queryAccessibleInterface(control);
  if (made != nullptr && dynamic_cast<Wanted*>(made) == nullptr) {
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
  }
}

}  // namespace armorchance
