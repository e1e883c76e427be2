/*
 * Gives screen readers a view of the main window and its result box through a factory that Qt's
 * accessibility consults for each object. For an object whose class is armorchance::TForm1, the
 * factory returns a dialog interface. Its children are the window's shown, non-window direct child
 * widgets, sorted into reading order afresh on every question. For a TEdit that is read-only at
 * that moment, it returns a text interface over the box's text, caret and selection. Any other
 * object gets nullptr, so Qt builds its own interface.
 */
#include "window/form1_accessible.h"

#include <QAccessible>
#include <QFontMetrics>
#include <algorithm>

namespace armorchance {
namespace {

// Controls whose middles lie this close stand on one line: a row's label,
// box and kind group, and the help line beside them, are drawn up to 6
// pixels apart, while the help lines are 16 pixels from one another.
constexpr int kLineTolerance = 6;

// The key is the class name with its namespace. A box asked about while still editable falls
// through to nullptr and keeps Qt's usual line-edit interface until that interface is dropped and
// asked for again.
QAccessibleInterface* Factory(const QString& key, QObject* object) {
  if (key == QLatin1String("armorchance::TForm1") && object->isWidgetType()) {
    return new TForm1Accessible(static_cast<QWidget*>(object));
  }
  if (key == QLatin1String("armorchance::TEdit")) {
    auto* box = static_cast<QLineEdit*>(object);
    if (box->isReadOnly()) return new TReadOnlyBoxAccessible(box);
  }
  return nullptr;
}

}  // namespace

// Example: middles 10, 14, 17. The 14 joins the line of 10 (4 ≤ 6), but 17 is 7 from that line's
// first middle and starts a new line, though only 3 from 14. Measuring from the first control
// keeps small steps from chaining many lines into one.
QWidgetList ReadingOrder(const QWidgetList& controls) {
  QWidgetList order = controls;
  const auto middle = [](const QWidget* w) { return w->y() + w->height() / 2; };
  // Stable sorts keep controls with equal middles, and then equal x, in the order they were
  // passed, which is the window's child order.
  std::stable_sort(order.begin(), order.end(),
                   [&](const QWidget* a, const QWidget* b) { return middle(a) < middle(b); });
  QWidgetList lines;
  QWidgetList line;
  const auto flush = [&] {
    std::stable_sort(line.begin(), line.end(),
                     [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
    lines += line;
    line.clear();
  };
  for (QWidget* control : order) {
    if (!line.isEmpty() && middle(control) - middle(line.front()) > kLineTolerance) flush();
    line.push_back(control);
  }
  flush();
  return lines;
}

TForm1Accessible::TForm1Accessible(QWidget* form) : QAccessibleWidget(form, QAccessible::Dialog) {}

QWidgetList TForm1Accessible::ReadingOrder() const {
  QWidgetList controls;
  for (QObject* child : widget()->children()) {
    auto* control = qobject_cast<QWidget*>(child);
    if (control != nullptr && !control->isWindow() && !control->isHidden()) controls << control;
  }
  return armorchance::ReadingOrder(controls);
}

// Each call rebuilds the order, so indices from childCount, child and indexOfChild agree only
// while no control moves, shows or hides between the calls.
int TForm1Accessible::childCount() const { return static_cast<int>(ReadingOrder().size()); }

QAccessibleInterface* TForm1Accessible::child(int index) const {
  const QWidgetList order = ReadingOrder();
  if (index < 0 || index >= order.size()) return nullptr;
  return QAccessible::queryAccessibleInterface(order.at(index));
}

int TForm1Accessible::indexOfChild(const QAccessibleInterface* child) const {
  if (child == nullptr) return -1;
  // A child that is not among the listed controls, or not a widget, gives indexOf's -1.
  return static_cast<int>(ReadingOrder().indexOf(qobject_cast<QWidget*>(child->object())));
}

TReadOnlyBoxAccessible::TReadOnlyBoxAccessible(QLineEdit* box)
    : QAccessibleWidget(box, QAccessible::EditableText) {}

QLineEdit* TReadOnlyBoxAccessible::Box() const { return static_cast<QLineEdit*>(widget()); }

void* TReadOnlyBoxAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QAccessible::State TReadOnlyBoxAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  // Announced as read-only and not editable, while its text stays selectable so it can still be
  // read and copied.
  state.readOnly = true;
  state.editable = false;
  state.selectableText = true;
  return state;
}

QString TReadOnlyBoxAccessible::text(QAccessible::Text t) const {
  if (t == QAccessible::Value) return Box()->text();
  return QAccessibleWidget::text(t);
}

// With no selected text, or for any index but 0, both offsets are 0.
void TReadOnlyBoxAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = 0;
  if (selectionIndex != 0 || !Box()->hasSelectedText()) return;
  *startOffset = Box()->selectionStart();
  *endOffset = *startOffset + Box()->selectionLength();
}

int TReadOnlyBoxAccessible::selectionCount() const { return Box()->hasSelectedText() ? 1 : 0; }

void TReadOnlyBoxAccessible::addSelection(int startOffset, int endOffset) {
  setSelection(0, startOffset, endOffset);
}

void TReadOnlyBoxAccessible::removeSelection(int selectionIndex) {
  if (selectionIndex == 0) Box()->deselect();
}

void TReadOnlyBoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
  // QLineEdit takes a start and a length, hence end minus start.
  if (selectionIndex == 0) Box()->setSelection(startOffset, endOffset - startOffset);
}

int TReadOnlyBoxAccessible::cursorPosition() const { return Box()->cursorPosition(); }

void TReadOnlyBoxAccessible::setCursorPosition(int position) { Box()->setCursorPosition(position); }

QString TReadOnlyBoxAccessible::text(int startOffset, int endOffset) const {
  // Reversed offsets give empty text; mid stops at the text's end when endOffset runs past it.
  if (startOffset > endOffset) return {};
  return Box()->text().mid(startOffset, endOffset - startOffset);
}

int TReadOnlyBoxAccessible::characterCount() const {
  return static_cast<int>(Box()->text().size());
}

QRect TReadOnlyBoxAccessible::characterRect(int offset) const {
  const QString text = Box()->text();
  if (offset < 0 || offset >= text.size()) return {};
  // Where the text is drawn when the box shows its start, as a result does.
  const QFontMetrics metrics = Box()->fontMetrics();
  const QRect contents = Box()->contentsRect();
  // Offsets are measured from the contents' left edge, so these rectangles do not follow a box
  // scrolled past its start.
  const int left = contents.left() + 2 + metrics.horizontalAdvance(text.left(offset));
  const QRect local(left, contents.top(), metrics.horizontalAdvance(text.at(offset)),
                    contents.height());
  return QRect(Box()->mapToGlobal(local.topLeft()), local.size());
}

int TReadOnlyBoxAccessible::offsetAtPoint(const QPoint& point) const {
  return Box()->cursorPositionAt(Box()->mapFromGlobal(point));
}

void TReadOnlyBoxAccessible::scrollToSubstring(int startIndex, int /*endIndex*/) {
  Box()->setCursorPosition(startIndex);
}

QString TReadOnlyBoxAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = offset;
  // No text attributes: an empty run at the offset.
  return {};
}

void InstallForm1Accessibility() {
  // The function-local static runs the lambda once, however many windows call this, so the factory
  // is installed a single time.
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
}

}  // namespace armorchance
