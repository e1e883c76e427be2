// The window as a user meets it: what it shows at start-up, where the Tab
// key goes, and what "Calculate" shows after clicks and typing.

#include "window/form1.h"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMap>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <memory>
#include <utility>

#include "rules/choices.h"
#include "services/calculate.h"
#include "services/start_values.h"
#include "window/application.h"
#include "window/caption_rooms.h"
#include "window/choice_items.h"
#include "window_test_support.h"

using armorchance::CalcState;
using armorchance::ChoiceItems;
using armorchance::TEdit;
using armorchance::TForm1;
using armorchance::TLabel;
using armorchance::TRadioGroup;
using armorchance::testing::ClickIndicator;
using armorchance::testing::ClickItem;

// Each private slot is run by QtTest as one test, and each gets a new CalcState and window from
// init, which cleanup destroys afterwards, so clicks and typing in one test never carry over into
// the next.
class TForm1Test : public QObject {
  Q_OBJECT

 private slots:
  // QtTest calls init before and cleanup after every test function, not once per class, which is
  // why the data-driven tests see the start-up values on every row.
  void init();
  void cleanup();

  void WindowFrame();
  void ControlsAsDrawn_data();
  void ControlsAsDrawn();
  void KindGroupsAsDrawn_data();
  void KindGroupsAsDrawn();
  void ControlsLieInCreationOrder();
  void FontAndCaptionsFit();
  void KindGroupsLineUpWithTheirBoxes();
  void TabOrder();
  void AccessibleNames_data();
  void AccessibleNames();
  void AccessibleWindowInReadingOrder();
  void HelpTextDescribesTheArmorBoxes();
  void ResultBoxReadOnlyForScreenReaders();

  void CalculateAfterStartUp();
  void DeflectionFollowsTheCheckBox();
  void FirstActivationClearsDeflection();
  void LaterActivationKeepsDeflection();
  void ResultBoxTakesNoTyping();
  void RoundCupola();
  void LongPastedText();
  void SecondGameAtStartValues();
  void ShellTypeButtons_data();
  void ShellTypeButtons();
  void EnterCalculates_data();
  void EnterCalculates();

 private:
  // The data-driven tests use a control's object name as the row tag, so the tag alone finds the
  // control; only the window's direct children are searched, and a name with no such child gives
  // nullptr.
  QWidget* Control(const char* name) const;
  // The button is clicked with the mouse, so the test goes through the same path a user takes, not
  // a direct call.
  void Calculate() { QTest::mouseClick(form_->Button1, Qt::LeftButton); }
  QString Result() const { return form_->Edit9->text(); }

  // The window is built on *state_, and cleanup resets form_ before state_, so the window is
  // always destroyed before the state it was given.
  std::unique_ptr<CalcState> state_;
  std::unique_ptr<TForm1> form_;
};

QWidget* TForm1Test::Control(const char* name) const {
  return form_->findChild<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

void TForm1Test::init() {
  state_ = std::make_unique<CalcState>();
  form_ = std::make_unique<TForm1>(*state_);
  form_->show();
  // Tests that send keys or watch focus need the window active, and its first activation changes
  // the state (see FirstActivationClearsDeflection), so each test starts only after that has
  // happened.
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void TForm1Test::cleanup() {
  form_.reset();
  state_.reset();
}

void TForm1Test::WindowFrame() {
  QCOMPARE(form_->windowTitle(), QStringLiteral("Armor Penetration Chance"));
  QCOMPARE(form_->size(), QSize(509, 366));
  // A dialog frame: the client area keeps its size.
  QCOMPARE(form_->minimumSize(), QSize(509, 366));
  QCOMPARE(form_->maximumSize(), QSize(509, 366));
  // Minimum and maximum equal to the size, with no maximize button, keep the window at 509 x 366.
  QVERIFY(!(form_->windowFlags() & Qt::WindowMaximizeButtonHint));
  QCOMPARE(form_->pos(), QPoint(235, 104));

  const QIcon icon = form_->windowIcon();
  QVERIFY(!icon.isNull());
  QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
  const QImage picture = icon.pixmap(QSize(32, 32)).toImage();
  // Every pixel of the 32 x 32 picture is put into a set, so the set's size is the number of
  // distinct colours, which must be 16 or fewer.
  QSet<QRgb> colours;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) colours.insert(picture.pixel(x, y));
  }
  QVERIFY2(colours.size() <= 16, qPrintable(QString::number(colours.size())));
}

// One row per control, tagged with its object name; ControlsAsDrawn finds the control through that
// tag, so a renamed control fails as a missing control rather than as a wrong value.
void TForm1Test::ControlsAsDrawn_data() {
  QTest::addColumn<QString>("className");
  QTest::addColumn<QRect>("geometry");
  QTest::addColumn<QString>("text");
  const char* const edit = "armorchance::TEdit";
  const char* const label = "armorchance::TLabel";
  const struct {
    const char* name;
    const char* className;
    QRect geometry;
    const char* text;
  } rows[] = {
      {"Button1", "QPushButton", {112, 328, 57, 25}, "Calculate"},
      {"Edit1", edit, {40, 104, 57, 21}, "5"},
      {"Edit2", edit, {40, 128, 57, 21}, "5/5r"},
      {"Edit3", edit, {40, 152, 57, 21}, "7"},
      {"Edit4", edit, {40, 184, 57, 21}, "9"},
      {"Edit5", edit, {40, 208, 57, 21}, "9"},
      {"Edit6", edit, {40, 232, 57, 21}, "9"},
      {"Edit7", edit, {40, 272, 57, 21}, "9"},
      {"Edit8", edit, {40, 296, 57, 21}, "8"},
      {"Edit9", edit, {48, 328, 49, 21}, "0"},
      {"Edit10", edit, {40, 24, 57, 21}, "8"},
      {"Edit11", edit, {40, 72, 57, 21}, "0"},
      {"CheckBox1", "QCheckBox", {184, 336, 97, 17}, "Deflection"},
      {"Label1", label, {16, 110, 12, 13}, "10"},
      {"Label2", label, {24, 132, 6, 13}, "9"},
      {"Label3", label, {24, 158, 6, 13}, "8"},
      {"Label4", label, {24, 186, 6, 13}, "7"},
      {"Label5", label, {24, 212, 6, 13}, "6"},
      {"Label6", label, {24, 236, 6, 13}, "5"},
      {"Label7", label, {24, 275, 6, 13}, "3"},
      {"Label8", label, {24, 300, 6, 13}, "2"},
      {"Label9", label, {32, 8, 66, 13}, "Penetration"},
      {"Label10", label, {3, 78, 33, 13}, "Cupola"},
      {"Label11", label, {328, 168, 159, 13}, "Enter armor values without blanks"},
      {"Label12", label, {328, 184, 169, 13}, "If two A/B values separated with '/'."},
      {"Label13", label, {328, 200, 152, 13}, "Click radio button for armor type."},
      {"Label14", label, {328, 216, 163, 13}, "If one of two values is rounded put"},
      {"Label15", label, {328, 232, 171, 13}, "normal value first and rounded value"},
      {"Label16", label, {328, 248, 162, 13}, "second.  Select normal button but "},
      {"Label17", label, {328, 264, 145, 13}, "place 'r' next to rounded value."},
      {"Label18", label, {328, 280, 151, 13}, "Bolted on armor - A+B  Where A"},
      {"Label19", label, {328, 296, 168, 13}, "the base armor and B is tha add-on."},
      {"Label21", label, {0, 333, 44, 13}, "Chance"},
  };
  for (const auto& row : rows) {
    // Values go in the order the columns were added (class name, geometry, text), which QFETCH
    // relies on.
    QTest::newRow(row.name) << QString::fromLatin1(row.className) << row.geometry
                            << QString::fromLatin1(row.text);
  }
}

void TForm1Test::ControlsAsDrawn() {
  QFETCH(QString, className);
  QFETCH(QRect, geometry);
  QFETCH(QString, text);
  QWidget* control = Control(QTest::currentDataTag());
  QVERIFY(control != nullptr);
  // The class name comes from the meta-object, so it is namespace-qualified, as in
  // "armorchance::TEdit", and a plain QLineEdit in the same place would fail.
  QCOMPARE(QString::fromLatin1(control->metaObject()->className()), className);
  QCOMPARE(control->geometry(), geometry);
  if (auto* edit = qobject_cast<TEdit*>(control)) {
    QCOMPARE(edit->text(), text);
    // Only the result box is read-only; every other edit must take typing.
    QCOMPARE(edit->isReadOnly(), control == form_->Edit9);
  } else if (auto* label = qobject_cast<TLabel*>(control)) {
    QCOMPARE(label->Caption(), text);
    // Label9 ("Penetration") and Label21 ("Chance") are the only bold labels.
    const bool bold = control == form_->Label9 || control == form_->Label21;
    QCOMPARE(label->font().bold(), bold);
  } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    QCOMPARE(button->text(), text);
    QVERIFY(!button->isChecked());
  }
}

void TForm1Test::KindGroupsAsDrawn_data() {
  QTest::addColumn<QRect>("geometry");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QStringList>("items");
  QTest::addColumn<int>("columns");
  QTest::addColumn<int>("itemIndex");
  // The eight armor-row groups share one item list and four columns; only their place and their
  // starting item differ.
  const QStringList kinds = ChoiceItems(armorchance::kHitRowKindNames);
  QTest::newRow("RadioGroup1") << QRect(104, 96, 217, 33) << "" << kinds << 4 << 2;
  QTest::newRow("RadioGroup2") << QRect(104, 120, 217, 33) << "" << kinds << 4 << 0;
  QTest::newRow("RadioGroup3") << QRect(104, 144, 217, 33) << "" << kinds << 4 << 2;
  QTest::newRow("RadioGroup4") << QRect(104, 176, 217, 33) << "" << kinds << 4 << 1;
  QTest::newRow("RadioGroup5") << QRect(104, 200, 217, 33) << "" << kinds << 4 << 1;
  QTest::newRow("RadioGroup6") << QRect(104, 224, 217, 33) << "" << kinds << 4 << 1;
  QTest::newRow("RadioGroup7") << QRect(104, 264, 217, 33) << "" << kinds << 4 << 1;
  QTest::newRow("RadioGroup8") << QRect(104, 288, 217, 33) << "" << kinds << 4 << 1;
  QTest::newRow("RadioGroup9") << QRect(104, 16, 393, 33) << "Shell Type"
                               << ChoiceItems(armorchance::kShellTypeNames) << 7 << 0;
  QTest::newRow("RadioGroup10") << QRect(104, 64, 217, 33) << ""
                                << ChoiceItems(armorchance::kCupolaKindNames) << 4 << 0;
  QTest::newRow("RadioGroup11") << QRect(336, 72, 97, 81) << "Game"
                                << ChoiceItems(armorchance::kGameNames) << 1 << 0;
}

void TForm1Test::KindGroupsAsDrawn() {
  QFETCH(QRect, geometry);
  QFETCH(QString, caption);
  QFETCH(QStringList, items);
  QFETCH(int, columns);
  QFETCH(int, itemIndex);
  auto* group = qobject_cast<TRadioGroup*>(Control(QTest::currentDataTag()));
  QVERIFY(group != nullptr);
  QCOMPARE(group->geometry(), geometry);
  QCOMPARE(group->Caption(), caption);
  QCOMPARE(group->Items(), items);
  QCOMPARE(group->Columns(), columns);
  QCOMPARE(group->ItemIndex(), itemIndex);
  // Each radio button must carry the item text at its own index, so the buttons match Items() one
  // for one.
  for (int i = 0; i < group->ButtonCount(); ++i) QCOMPARE(group->Button(i)->text(), items[i]);
}

void TForm1Test::ControlsLieInCreationOrder() {
  const QStringList creationOrder{
      "Label1",       "Label2",      "Label3",      "Label4",      "Label5",      "Label6",
      "Label7",       "Label8",      "Label9",      "Label10",     "Label11",     "Label12",
      "Label13",      "Label14",     "Label15",     "Label16",     "Label17",     "Label18",
      "Label19",      "Label21",     "RadioGroup6", "RadioGroup3", "RadioGroup2", "Button1",
      "Edit1",        "Edit2",       "Edit3",       "Edit4",       "Edit5",       "Edit6",
      "Edit7",        "Edit8",       "Edit9",       "RadioGroup1", "Edit10",      "RadioGroup9",
      "RadioGroup8",  "RadioGroup5", "RadioGroup4", "RadioGroup7", "Edit11",      "RadioGroup10",
      "RadioGroup11", "CheckBox1"};
  // A window's children are painted in this order, each above the ones before.
  QStringList stacking;
  // children() lists objects in creation order, and isWidgetType skips non-widget children such as
  // layouts, so the list holds only the controls that are painted.
  for (QObject* child : form_->children()) {
    if (child->isWidgetType()) stacking << child->objectName();
  }
  QCOMPARE(stacking, creationOrder);
  // Where row 10's group overlaps row 9's, row 10's is on top.
  const QPoint shared = form_->RadioGroup1->geometry().bottomLeft() + QPoint(50, 0);
  QVERIFY(form_->RadioGroup2->geometry().contains(shared));
  QCOMPARE(form_->childAt(shared), form_->RadioGroup1);
}

void TForm1Test::FontAndCaptionsFit() {
  const QFont font = form_->font();
  // Captions are measured against an 11-pixel, non-bold window font; a different size would change
  // every fit below.
  QCOMPARE(font.pixelSize(), 11);
  QVERIFY(!font.bold());
  // CaptionRooms gives each caption with the width it has to fit into, and the font used is the
  // control's own, so bold captions are measured bold.
  for (const armorchance::CaptionRoom& room : armorchance::CaptionRooms(*form_)) {
    const QFontMetricsF metrics(room.control->font());
    QVERIFY2(metrics.horizontalAdvance(room.text) <= room.width,
             qPrintable(QStringLiteral("%1 \"%2\": %3 > %4")
                            .arg(room.control->objectName(), room.text)
                            .arg(metrics.horizontalAdvance(room.text))
                            .arg(room.width)));
  }
  // And no narrower than that needs: one step wider, some caption overflows.
  if (font.stretch() < 100) {
    QFont wider = font;
    wider.setStretch(font.stretch() + 1);
    QFont widerBold = wider;
    widerBold.setBold(true);
    bool overflows = false;
    for (const armorchance::CaptionRoom& room : armorchance::CaptionRooms(*form_)) {
      // Bold controls are measured with the wider bold font and the rest with the wider plain one,
      // so each caption is checked as it would be drawn.
      const QFontMetricsF metrics(room.control->font().bold() ? widerBold : wider);
      overflows = overflows || metrics.horizontalAdvance(room.text) > room.width;
    }
    QVERIFY2(overflows, qPrintable(QString::number(font.stretch())));
  }
  // The labels' text is drawn whole, not just measured: ink inside the box.
  for (TLabel* label : form_->findChildren<TLabel*>()) {
    const QFontMetrics metrics(label->font());
    // LabelBaseline puts the text's baseline where the label draws it, so the tight ink box is
    // moved to its drawn place before it is checked against the label's height.
    const int baseline = armorchance::LabelBaseline(metrics, label->height());
    const QRect ink = metrics.tightBoundingRect(label->Caption()).translated(0, baseline);
    QVERIFY2(ink.top() >= 0 && ink.bottom() < label->height(), qPrintable(label->objectName()));
  }
}

void TForm1Test::KindGroupsLineUpWithTheirBoxes() {
  const std::pair<TEdit*, TRadioGroup*> rows[] = {
      {form_->Edit11, form_->RadioGroup10}, {form_->Edit1, form_->RadioGroup1},
      {form_->Edit2, form_->RadioGroup2},   {form_->Edit3, form_->RadioGroup3},
      {form_->Edit4, form_->RadioGroup4},   {form_->Edit5, form_->RadioGroup5},
      {form_->Edit6, form_->RadioGroup6},   {form_->Edit7, form_->RadioGroup7},
      {form_->Edit8, form_->RadioGroup8}};
  for (const auto& [box, group] : rows) {
    // Each group sits 8 pixels above its box; for Edit1 at y 104, RadioGroup1 is at y 96.
    QCOMPARE(group->y(), box->y() - 8);
    for (int i = 0; i < group->ButtonCount(); ++i) {
      const QRadioButton* item = group->Button(i);
      const int itemMiddle = item->mapTo(form_.get(), item->rect().center()).y();
      const int boxMiddle = box->geometry().center().y();
      // The middle of each radio button and the middle of the box must be within 2 pixels. For
      // Edit1 (y 104, height 21) the box middle is (104 + 124) / 2 = 114.
      QVERIFY2(std::abs(itemMiddle - boxMiddle) <= 2, qPrintable(group->objectName()));
      // And wholly visible: no neighbour covers it.
      const QPoint middle = item->mapTo(form_.get(), item->rect().center());
      // The groups overlap (row 10's lies over row 9's), so childAt at the button's middle must
      // return the button itself and not a group painted above it.
      QCOMPARE(form_->childAt(middle), item);
    }
  }
}

void TForm1Test::TabOrder() {
  // The rules' table of the controls that take focus, each with its tab order.
  const struct {
    const char* control;
    int tabOrder;
  } rules[] = {
      {"Button1", 0},      {"Edit1", 1},         {"Edit2", 2},         {"Edit3", 3},
      {"Edit4", 4},        {"Edit5", 5},         {"Edit6", 6},         {"Edit7", 7},
      {"Edit8", 8},        {"Edit9", 9},         {"RadioGroup1", 10},  {"Edit10", 11},
      {"RadioGroup9", 12}, {"RadioGroup2", 13},  {"RadioGroup3", 14},  {"RadioGroup4", 15},
      {"RadioGroup5", 16}, {"RadioGroup6", 17},  {"RadioGroup7", 18},  {"RadioGroup8", 19},
      {"Edit11", 20},      {"RadioGroup10", 21}, {"RadioGroup11", 22}, {"CheckBox1", 23},
  };
  QMap<int, QString> byOrder;
  // QMap keeps its keys sorted, so values() gives the control names in tab order whatever order
  // the table lists them in.
  for (const auto& row : rules) byOrder.insert(row.tabOrder, QString::fromLatin1(row.control));
  QStringList want = byOrder.values();
  // After the last stop Tab comes round to the first.
  want << want.front();

  // The first stop has the focus when the window opens; Tab goes on from each
  // stop, a radio group's stop being its selected item.
  QStringList stops;
  // One pass per expected stop, including the wrap-around, so with 24 stops Tab is pressed 25
  // times; each pass records where the focus is and then moves it on.
  for (qsizetype i = 0; i < want.size(); ++i) {
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus != nullptr);
    // Inside a radio group the focus is on one of its buttons, and that button must be the
    // selected item; the group's name is recorded so the list can be compared with the table.
    if (auto* group = qobject_cast<TRadioGroup*>(focus->parentWidget())) {
      QCOMPARE(focus, group->Button(group->ItemIndex()));
      stops << group->objectName();
    } else {
      stops << focus->objectName();
    }
    QTest::keyClick(focus, Qt::Key_Tab);
  }
  QCOMPARE(stops, want);
}

void TForm1Test::AccessibleNames_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("role");
  // Roles are stored as int because the column type is int; the fetched value is compared against
  // the role cast the same way.
  const int text = QAccessible::EditableText;
  const int grouping = QAccessible::Grouping;
  QTest::newRow("Edit10") << "Penetration" << text;
  QTest::newRow("Edit11") << "Cupola armor" << text;
  QTest::newRow("Edit1") << "Armor row 10" << text;
  QTest::newRow("Edit2") << "Armor row 9" << text;
  QTest::newRow("Edit6") << "Armor row 5" << text;
  QTest::newRow("Edit7") << "Armor row 3" << text;
  QTest::newRow("Edit8") << "Armor row 2" << text;
  QTest::newRow("Edit9") << "Chance" << text;
  QTest::newRow("RadioGroup9") << "Shell Type" << grouping;
  QTest::newRow("RadioGroup10") << "Cupola armor kind" << grouping;
  QTest::newRow("RadioGroup1") << "Armor kind row 10" << grouping;
  QTest::newRow("RadioGroup8") << "Armor kind row 2" << grouping;
  QTest::newRow("RadioGroup11") << "Game" << grouping;
  QTest::newRow("CheckBox1") << "Deflection" << static_cast<int>(QAccessible::CheckBox);
  QTest::newRow("Button1") << "Calculate" << static_cast<int>(QAccessible::Button);
}

void TForm1Test::AccessibleNames() {
  QFETCH(QString, name);
  QFETCH(int, role);
  QAccessibleInterface* accessible =
      QAccessible::queryAccessibleInterface(Control(QTest::currentDataTag()));
  QVERIFY(accessible != nullptr);
  QCOMPARE(accessible->text(QAccessible::Name), name);
  QCOMPARE(static_cast<int>(accessible->role()), role);
}

void TForm1Test::AccessibleWindowInReadingOrder() {
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form_.get());
  QVERIFY(window != nullptr);
  // The window is offered as a dialog, and its name is the window title.
  QCOMPARE(window->role(), QAccessible::Dialog);
  QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Armor Penetration Chance"));
  // Top to bottom, on a line left to right: each row's label, box and kinds,
  // with the help line beside them where there is one.
  const QStringList reading{"Label9",       "Edit10",  "RadioGroup9", "Label10",     "Edit11",
                            "RadioGroup10", "Label1",  "Edit1",       "RadioGroup1", "RadioGroup11",
                            "Label2",       "Edit2",   "RadioGroup2", "Label3",      "Edit3",
                            "RadioGroup3",  "Label11", "Label4",      "Edit4",       "RadioGroup4",
                            "Label12",      "Label13", "Label5",      "Edit5",       "RadioGroup5",
                            "Label14",      "Label6",  "Edit6",       "RadioGroup6", "Label15",
                            "Label16",      "Label17", "Label7",      "Edit7",       "RadioGroup7",
                            "Label18",      "Label8",  "Edit8",       "RadioGroup8", "Label19",
                            "Label21",      "Edit9",   "Button1",     "CheckBox1"};
  QStringList seen;
  // Besides the order, each child must report its own index and the window as its parent, so a
  // reader moving up or down the tree finds the same children.
  for (int i = 0; i < window->childCount(); ++i) {
    QAccessibleInterface* child = window->child(i);
    QVERIFY(child != nullptr);
    seen << child->object()->objectName();
    QCOMPARE(window->indexOfChild(child), i);
    QCOMPARE(child->parent(), window);
  }
  QCOMPARE(seen, reading);
}

void TForm1Test::HelpTextDescribesTheArmorBoxes() {
  // This is the captions of Label11 to Label19 read in order, with every run of spaces made one,
  // including the double space after "second.".
  const QString help = QStringLiteral(
      "Enter armor values without blanks If two A/B values separated with '/'. Click radio "
      "button for armor type. If one of two values is rounded put normal value first and "
      "rounded value second. Select normal button but place 'r' next to rounded value. Bolted "
      "on armor - A+B Where A the base armor and B is tha add-on.");
  for (const char* box : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8",
                          "Edit10", "Edit11"}) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(Control(box));
    // Every box that takes armor or penetration values carries the same description; only the
    // result box, checked next, has none.
    QCOMPARE(accessible->text(QAccessible::Description), help);
  }
  QVERIFY(QAccessible::queryAccessibleInterface(form_->Edit9)
              ->text(QAccessible::Description)
              .isEmpty());
}

void TForm1Test::ResultBoxReadOnlyForScreenReaders() {
  QAccessibleInterface* result = QAccessible::queryAccessibleInterface(form_->Edit9);
  // The result box is read-only to a screen reader as well, and offers no interface to edit its
  // text; the armor boxes, shown with Edit1, are editable.
  QVERIFY(result->state().readOnly);
  QVERIFY(!result->state().editable);
  QVERIFY(result->editableTextInterface() == nullptr);
  QAccessibleInterface* row = QAccessible::queryAccessibleInterface(form_->Edit1);
  QVERIFY(row->state().editable);
  QVERIFY(!row->state().readOnly);

  Calculate();
  QAccessibleTextInterface* text = result->textInterface();
  QVERIFY(text != nullptr);
  // After a calculation the readable text and the value are both the shown result, not the
  // underlying number.
  QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("27.1%"));
  QCOMPARE(result->text(QAccessible::Value), QStringLiteral("27.1%"));
  // The selection a reader makes is the box's own.
  text->setSelection(0, 0, 4);
  QCOMPARE(form_->Edit9->selectedText(), QStringLiteral("27.1"));
  int start = -1;
  int end = -1;
  text->selection(0, &start, &end);
  QCOMPARE(std::make_pair(start, end), std::make_pair(0, 4));
}

void TForm1Test::CalculateAfterStartUp() {
  QCOMPARE(Result(), QStringLiteral("0"));
  Calculate();
  QCOMPARE(Result(), QStringLiteral("27.1%"));
  // The exact double is 27.083333333333325; the box shows it with one decimal, as 27.1%.
  QCOMPARE(state_->ChancePercent, 27.083333333333325);
  // Nothing but the result box changes.
  QCOMPARE(form_->Edit2->text(), QStringLiteral("5/5r"));
  QCOMPARE(form_->Edit10->text(), QStringLiteral("8"));
  QCOMPARE(form_->RadioGroup1->ItemIndex(), 2);
  QCOMPARE(form_->RadioGroup9->ItemIndex(), 0);
  // A second calculation with nothing changed gives the same result.
  Calculate();
  QCOMPARE(Result(), QStringLiteral("27.1%"));
}

void TForm1Test::DeflectionFollowsTheCheckBox() {
  QVERIFY(!state_->Deflection);
  // ClickIndicator clicks on the check box's indicator area, and the state's Deflection follows
  // the check mark at once, before any calculation.
  ClickIndicator(form_->CheckBox1, QStyle::SE_CheckBoxIndicator);
  QVERIFY(form_->CheckBox1->isChecked());
  QVERIFY(state_->Deflection);
  Calculate();
  QCOMPARE(Result(), QStringLiteral("18.8%"));
  // Unticking brings the result back to the start-up 27.1%.
  ClickIndicator(form_->CheckBox1, QStyle::SE_CheckBoxIndicator);
  QVERIFY(!state_->Deflection);
  Calculate();
  QCOMPARE(Result(), QStringLiteral("27.1%"));
  // The space bar toggles it as well as the mouse.
  form_->CheckBox1->setFocus();
  // The space bar toggles the box from the keyboard, and the state follows as it does for a mouse
  // click.
  QTest::keyClick(form_->CheckBox1, Qt::Key_Space);
  QVERIFY(state_->Deflection);
}

void TForm1Test::FirstActivationClearsDeflection() {
  // A state made here, not the test's own, so Deflection can be set before any window sees it.
  CalcState state;
  state.Deflection = true;
  TForm1 form(state);
  QVERIFY(state.Deflection);  // nothing happens before the window opens
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  // The first activation clears Deflection in both the state and the check box, even though the
  // state came in with it set.
  QVERIFY(!state.Deflection);
  QVERIFY(!form.CheckBox1->isChecked());
}

void TForm1Test::LaterActivationKeepsDeflection() {
  ClickIndicator(form_->CheckBox1, QStyle::SE_CheckBoxIndicator);
  QVERIFY(state_->Deflection);
  // Away to another window and back again.
  QWidget elsewhere;
  elsewhere.show();
  elsewhere.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
  QVERIFY(!form_->isActiveWindow());
  form_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  // Only the first activation clears it: a ticked box survives leaving and coming back, and the
  // result is still the deflection one, 18.8%.
  QVERIFY(state_->Deflection);
  Calculate();
  QCOMPARE(Result(), QStringLiteral("18.8%"));
}

void TForm1Test::ResultBoxTakesNoTyping() {
  TEdit* result = form_->Edit9;
  // The read-only box still takes focus from a click, so the keys that follow reach it.
  QTest::mouseClick(result, Qt::LeftButton);
  QCOMPARE(QApplication::focusWidget(), result);
  QTest::keyClick(result, Qt::Key_End);
  QTest::keyClicks(result, "42");
  QTest::keyClick(result, Qt::Key_Backspace);
  QTest::keyClick(result, Qt::Key_Home);
  QTest::keyClick(result, Qt::Key_Delete);
  // Typing, Backspace and Delete leave the read-only box at its start-up "0".
  QCOMPARE(result->text(), QStringLiteral("0"));
  Calculate();
  QTest::keyClicks(result, "99");
  QTest::keyClick(result, Qt::Key_A, Qt::ControlModifier);
  // Ctrl+A then Ctrl+X, a cut, must not remove the shown result from the read-only box.
  QTest::keyClick(result, Qt::Key_X, Qt::ControlModifier);
  QCOMPARE(result->text(), QStringLiteral("27.1%"));
}

void TForm1Test::RoundCupola() {
  QTest::mouseClick(form_->Edit11, Qt::LeftButton);
  // Ctrl+A selects the box's whole text, so the typed 6 replaces it.
  QTest::keyClick(form_->Edit11, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(form_->Edit11, "6");
  QCOMPARE(form_->Edit11->text(), QStringLiteral("6"));
  // Item 1 of the cupola group is the round kind, as the state's cupola row shows after
  // calculating.
  ClickItem(form_->RadioGroup10, 1);
  QCOMPARE(form_->RadioGroup10->ItemIndex(), 1);
  Calculate();
  QCOMPARE(Result(), QStringLiteral("26.5%"));
  QCOMPARE(state_->ArmorTable[armorchance::kCupolaRow].Kind, armorchance::kKindRound);
  QCOMPARE(state_->ArmorTable[armorchance::kCupolaRow].First, 6.0);
}

// A box takes a pasted text whole, however long: its last characters count.
void TForm1Test::LongPastedText() {
  // 99,998 x characters followed by "12" make 100,000 characters in all.
  const QString kHundredThousand = QString(99'998, QLatin1Char('x')) + QStringLiteral("12");
  QGuiApplication::clipboard()->setText(kHundredThousand);
  form_->Edit10->selectAll();
  QTest::keySequence(form_->Edit10, QKeySequence::Paste);
  // Pasting over the selection must keep the whole text, all 100,000 characters, with nothing cut
  // short.
  QCOMPARE(form_->Edit10->text().size(), 100'000);

  Calculate();
  // The result matches a penetration of 12 with the other start values, so the digits at the far
  // end of the long text are the ones read.
  QCOMPARE(Result(), QStringLiteral("72.9%"));  // penetration 12 at the start values

  // The window still answers at once.
  bool answered = false;
  // A zero-delay timer fires on the next pass of the event loop, and QTRY_VERIFY keeps the loop
  // running until it does or the wait runs out, so a blocked loop fails here.
  QTimer::singleShot(0, form_.get(), [&answered] { answered = true; });
  QTRY_VERIFY(answered);
  // Editing the long text goes on as usual: its end is now penetration 1.
  QTest::keyClick(form_->Edit10, Qt::Key_End);
  // End then Backspace removes the final "2", leaving the x characters followed by "1".
  QTest::keyClick(form_->Edit10, Qt::Key_Backspace);
  Calculate();
  CalcState direct;
  armorchance::Target in = armorchance::StartInputs();
  in.penetrationText = std::string(1, '1');
  // The expected text comes from the calculation service itself, run on a fresh state with the
  // start inputs and a penetration text of "1", so the window and a direct call must agree.
  QCOMPARE(Result(), QString::fromStdString(armorchance::Calculate(direct, in)));
}

void TForm1Test::SecondGameAtStartValues() {
  // Item 1 of the game group is the second game; with the other start values it gives 30.2%.
  ClickItem(form_->RadioGroup11, 1);
  QCOMPARE(form_->RadioGroup11->ItemIndex(), 1);
  Calculate();
  QCOMPARE(Result(), QStringLiteral("30.2%"));
}

void TForm1Test::ShellTypeButtons_data() {
  QTest::addColumn<int>("shellType");
  QTest::addColumn<int>("game");
  QTest::addColumn<bool>("deflection");
  QTest::addColumn<QString>("result");
  // Columns are the shell type's index in RadioGroup9, the game's index in RadioGroup11, whether
  // Deflection is ticked, and the text the result box must show.
  QTest::newRow("Steelmarch APBC") << 2 << 0 << false << "35.4%";
  QTest::newRow("Steelmarch APCR") << 3 << 0 << false << "20.8%";
  QTest::newRow("Steelmarch HEAT") << 6 << 0 << false << "29.2%";
  QTest::newRow("Steelmarch HEAT with Deflection") << 6 << 0 << true << "21.9%";
  QTest::newRow("Steelmarch APDS with Deflection") << 5 << 0 << true << "16.7%";
  QTest::newRow("TVK APBC") << 2 << 1 << false << "34.4%";
  QTest::newRow("TVK HVAP with Deflection") << 4 << 1 << true << "25.7%";
  QTest::newRow("TVK HEAT with Deflection") << 6 << 1 << true << "13.2%";
}

void TForm1Test::ShellTypeButtons() {
  QFETCH(int, shellType);
  QFETCH(int, game);
  QFETCH(bool, deflection);
  QFETCH(QString, result);
  ClickItem(form_->RadioGroup9, shellType);
  ClickItem(form_->RadioGroup11, game);
  // The box starts unticked in every test, so it is clicked only on rows that want Deflection.
  if (deflection) ClickIndicator(form_->CheckBox1, QStyle::SE_CheckBoxIndicator);
  QCOMPARE(form_->RadioGroup9->ItemIndex(), shellType);
  Calculate();
  QCOMPARE(Result(), result);
}

void TForm1Test::EnterCalculates_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<int>("key");
  // Return is sent from most controls; the cupola box gets the keypad Enter instead.
  QTest::newRow("penetration box") << "Edit10" << static_cast<int>(Qt::Key_Return);
  QTest::newRow("row box") << "Edit3" << static_cast<int>(Qt::Key_Return);
  QTest::newRow("cupola box, keypad Enter") << "Edit11" << static_cast<int>(Qt::Key_Enter);
  QTest::newRow("result box") << "Edit9" << static_cast<int>(Qt::Key_Return);
  QTest::newRow("kind group") << "RadioGroup4" << static_cast<int>(Qt::Key_Return);
  QTest::newRow("game group") << "RadioGroup11" << static_cast<int>(Qt::Key_Return);
  QTest::newRow("check box") << "CheckBox1" << static_cast<int>(Qt::Key_Return);
  QTest::newRow("button") << "Button1" << static_cast<int>(Qt::Key_Return);
}

void TForm1Test::EnterCalculates() {
  QFETCH(QString, control);
  QFETCH(int, key);
  QWidget* target = Control(qPrintable(control));
  // For a group the focus goes to its selected button, where Tab would put it.
  if (auto* group = qobject_cast<TRadioGroup*>(target)) target = group->Button(group->ItemIndex());
  target->setFocus(Qt::TabFocusReason);
  QCOMPARE(QApplication::focusWidget(), target);
  const Qt::KeyboardModifiers modifiers =
      key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
  // Counts the button's clicked signal, so Enter in any of the listed controls must click
  // "Calculate" exactly once.
  QSignalSpy clicks(form_->Button1, &QPushButton::clicked);
  QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
  QCOMPARE(clicks.count(), 1);
  QCOMPARE(Result(), QStringLiteral("27.1%"));
  // Return on the check box calculates but does not tick the box, so the result stays the start-up
  // 27.1%.
  QVERIFY(!form_->CheckBox1->isChecked());
}

int main(int argc, char** argv) {
  // The application object is made and initialized before the test object, so every test runs with
  // it set up; qExec then runs the slots in order.
  armorchance::TApplication application(argc, argv);
  application.Initialize();
  TForm1Test test;
  return QTest::qExec(&test, argc, argv);
}

#include "form1_test.moc"
