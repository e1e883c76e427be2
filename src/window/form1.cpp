#include "window/form1.h"

#include <QFont>
#include <initializer_list>

#include "armor/input_rows.h"
#include "rules/choices.h"
#include "services/calculate.h"
#include "services/start_values.h"
#include "window/caption_rooms.h"
#include "window/choice_items.h"
#include "window/form1_accessible.h"
#include "window/window_font.h"
#include "window/window_icon.h"

namespace armorchance {
namespace {

template <class Control>
Control* Place(Control* control, const char* name, QRect geometry) {
  control->setObjectName(QString::fromLatin1(name));
  control->setGeometry(geometry);
  return control;
}

TLabel* NewLabel(QWidget* window, const char* name, QRect geometry, const char* caption) {
  return Place(new TLabel(QString::fromLatin1(caption), window), name, geometry);
}

TEdit* NewEdit(QWidget* window, const char* name, QRect geometry, const std::string& text) {
  return Place(new TEdit(QString::fromStdString(text), window), name, geometry);
}

TRadioGroup* NewRadioGroup(QWidget* window, const char* name, QRect geometry, const char* caption,
                           const QStringList& items, int columns, int itemIndex) {
  auto* group = new TRadioGroup(QString::fromLatin1(caption), items, columns, window);
  group->SetItemIndex(itemIndex);
  Place(group, name, geometry);
  group->ArrangeButtons();
  return group;
}

// A row's armor kinds: no caption, the items in 4 columns.
TRadioGroup* NewKindGroup(QWidget* window, const char* name, QRect geometry,
                          const QStringList& items, int itemIndex) {
  return NewRadioGroup(window, name, geometry, "", items, 4, itemIndex);
}

void Bold(QWidget* control) {
  // Bold and nothing else: family, size and stretch stay the window's.
  QFont bold;
  bold.setBold(true);
  control->setFont(bold);
}

QString ArmorRowName(const char* prefix, int row) {
  return QString::fromLatin1(prefix) +
         QString::fromLatin1(kRowLabels[static_cast<std::size_t>(row)]);
}

}  // namespace

TForm1::TForm1(CalcState& state, QWidget* parent) : TForm(parent), state_(state) {
  InstallForm1Accessibility();
  setObjectName(QStringLiteral("Form1"));
  // The same start values as the command line's.
  const Target start = StartInputs();
  const auto& text = start.armorText;
  const auto& kind = start.kindIndex;
  // The controls are made in the window's own font: a font the window never
  // shows costs a font to load all the same.
  const QFont design = DesignFont();
  setFont(design);
  const QStringList hitRowKinds = ChoiceItems(kHitRowKindNames);
  const QStringList cupolaKinds = ChoiceItems(kCupolaKindNames);

  // Created bottom to top: where two controls overlap, the later one lies
  // above (neighbouring kind groups share a few pixels).
  Label1 = NewLabel(this, "Label1", {16, 110, 12, 13}, "10");
  Label2 = NewLabel(this, "Label2", {24, 132, 6, 13}, "9");
  Label3 = NewLabel(this, "Label3", {24, 158, 6, 13}, "8");
  Label4 = NewLabel(this, "Label4", {24, 186, 6, 13}, "7");
  Label5 = NewLabel(this, "Label5", {24, 212, 6, 13}, "6");
  Label6 = NewLabel(this, "Label6", {24, 236, 6, 13}, "5");
  Label7 = NewLabel(this, "Label7", {24, 275, 6, 13}, "3");
  Label8 = NewLabel(this, "Label8", {24, 300, 6, 13}, "2");
  Label9 = NewLabel(this, "Label9", {32, 8, 66, 13}, "Penetration");
  Label10 = NewLabel(this, "Label10", {3, 78, 33, 13}, "Cupola");
  Label11 = NewLabel(this, "Label11", {328, 168, 159, 13}, "Enter armor values without blanks");
  Label12 = NewLabel(this, "Label12", {328, 184, 169, 13}, "If two A/B values separated with '/'.");
  Label13 = NewLabel(this, "Label13", {328, 200, 152, 13}, "Click radio button for armor type.");
  Label14 = NewLabel(this, "Label14", {328, 216, 163, 13}, "If one of two values is rounded put");
  Label15 = NewLabel(this, "Label15", {328, 232, 171, 13}, "normal value first and rounded value");
  Label16 = NewLabel(this, "Label16", {328, 248, 162, 13}, "second.  Select normal button but ");
  Label17 = NewLabel(this, "Label17", {328, 264, 145, 13}, "place 'r' next to rounded value.");
  Label18 = NewLabel(this, "Label18", {328, 280, 151, 13}, "Bolted on armor - A+B  Where A");
  Label19 = NewLabel(this, "Label19", {328, 296, 168, 13}, "the base armor and B is tha add-on.");
  Label21 = NewLabel(this, "Label21", {0, 333, 44, 13}, "Chance");
  RadioGroup6 = NewKindGroup(this, "RadioGroup6", {104, 224, 217, 33}, hitRowKinds, kind[5]);
  RadioGroup3 = NewKindGroup(this, "RadioGroup3", {104, 144, 217, 33}, hitRowKinds, kind[2]);
  RadioGroup2 = NewKindGroup(this, "RadioGroup2", {104, 120, 217, 33}, hitRowKinds, kind[1]);
  Button1 =
      Place(new QPushButton(QStringLiteral("Calculate"), this), "Button1", {112, 328, 57, 25});
  Edit1 = NewEdit(this, "Edit1", {40, 104, 57, 21}, text[0]);
  Edit2 = NewEdit(this, "Edit2", {40, 128, 57, 21}, text[1]);
  Edit3 = NewEdit(this, "Edit3", {40, 152, 57, 21}, text[2]);
  Edit4 = NewEdit(this, "Edit4", {40, 184, 57, 21}, text[3]);
  Edit5 = NewEdit(this, "Edit5", {40, 208, 57, 21}, text[4]);
  Edit6 = NewEdit(this, "Edit6", {40, 232, 57, 21}, text[5]);
  Edit7 = NewEdit(this, "Edit7", {40, 272, 57, 21}, text[6]);
  Edit8 = NewEdit(this, "Edit8", {40, 296, 57, 21}, text[7]);
  Edit9 = NewEdit(this, "Edit9", {48, 328, 49, 21}, kStartResultText);
  RadioGroup1 = NewKindGroup(this, "RadioGroup1", {104, 96, 217, 33}, hitRowKinds, kind[0]);
  Edit10 = NewEdit(this, "Edit10", {40, 24, 57, 21}, start.penetrationText);
  RadioGroup9 = NewRadioGroup(this, "RadioGroup9", {104, 16, 393, 33}, "Shell Type",
                              ChoiceItems(kShellTypeNames), 7, start.shellTypeIndex);
  RadioGroup8 = NewKindGroup(this, "RadioGroup8", {104, 288, 217, 33}, hitRowKinds, kind[7]);
  RadioGroup5 = NewKindGroup(this, "RadioGroup5", {104, 200, 217, 33}, hitRowKinds, kind[4]);
  RadioGroup4 = NewKindGroup(this, "RadioGroup4", {104, 176, 217, 33}, hitRowKinds, kind[3]);
  RadioGroup7 = NewKindGroup(this, "RadioGroup7", {104, 264, 217, 33}, hitRowKinds, kind[6]);
  Edit11 = NewEdit(this, "Edit11", {40, 72, 57, 21}, text[8]);
  RadioGroup10 = NewKindGroup(this, "RadioGroup10", {104, 64, 217, 33}, cupolaKinds, kind[8]);
  RadioGroup11 = NewRadioGroup(this, "RadioGroup11", {336, 72, 97, 81}, "Game",
                               ChoiceItems(kGameNames), 1, start.gameIndex);
  CheckBox1 =
      Place(new QCheckBox(QStringLiteral("Deflection"), this), "CheckBox1", {184, 336, 97, 17});

  Edit9->setReadOnly(true);
  CheckBox1->setChecked(false);
  Bold(Label9);
  Bold(Label21);
  SetDefaultButton(Button1);
  SetTabOrder();
  NameForScreenReaders();

  setFont(WindowFont(design, CaptionRooms(*this)));
  setWindowIcon(WindowIcon());
  SetDialogFrame(QStringLiteral("Armor Penetration Chance"), {509, 366}, {235, 104});

  connect(this, &TForm::Activated, this, &TForm1::FormActivate);
  // The check box's Checked changes only by a click of it; any change
  // counts as one.
  connect(CheckBox1, &QCheckBox::toggled, this, &TForm1::CheckBox1Click);
  connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
}

void TForm1::Button1Click() {
  Target in;
  for (std::size_t i = 0; i < kArmorRowControls.size(); ++i) {
    in.armorText[i] = (this->*kArmorRowControls[i].box)->Text();
    in.kindIndex[i] = (this->*kArmorRowControls[i].kinds)->ItemIndex();
  }
  in.penetrationText = Edit10->Text();
  in.gameIndex = RadioGroup11->ItemIndex();
  in.shellTypeIndex = RadioGroup9->ItemIndex();
  // Deflection is the state's, kept by the check box's handlers.
  in.deflection = state_.Deflection;
  // The box tells assistive technology of its new text as it changes (over
  // AT-SPI, text-changed on "Chance"), so the result is heard while the
  // focus stays where it was.
  Edit9->SetText(Calculate(state_, in));
}

void TForm1::FormActivate() { state_.Deflection = false; }

void TForm1::CheckBox1Click() { state_.Deflection = CheckBox1->isChecked(); }

void TForm1::SetTabOrder() {
  // A radio group is one stop, on its selected item (TRadioGroup keeps the
  // others out of the tab chain): chaining all of its items puts that item
  // in the group's place.
  const std::initializer_list<QWidget*> stops = {
      Button1,     Edit1,       Edit2,       Edit3,        Edit4,        Edit5,
      Edit6,       Edit7,       Edit8,       Edit9,        RadioGroup1,  Edit10,
      RadioGroup9, RadioGroup2, RadioGroup3, RadioGroup4,  RadioGroup5,  RadioGroup6,
      RadioGroup7, RadioGroup8, Edit11,      RadioGroup10, RadioGroup11, CheckBox1};
  QWidget* previous = nullptr;
  const auto chain = [&previous](QWidget* next) {
    if (previous != nullptr) QWidget::setTabOrder(previous, next);
    previous = next;
  };
  for (QWidget* stop : stops) {
    if (auto* group = qobject_cast<TRadioGroup*>(stop)) {
      for (int i = 0; i < group->ButtonCount(); ++i) chain(group->Button(i));
    } else {
      chain(stop);
    }
  }
  // The first stop has the focus when the window opens.
  Button1->setFocus();
}

void TForm1::NameForScreenReaders() {
  for (int row = 0; row < kInputRows; ++row) {
    const ArmorRowControls& controls = kArmorRowControls[static_cast<std::size_t>(row)];
    TEdit* box = this->*controls.box;
    const bool cupola = row == kCupolaInput;
    box->setAccessibleName(cupola ? QStringLiteral("Cupola armor")
                                  : ArmorRowName("Armor row ", row));
    (this->*controls.kinds)
        ->setAccessibleName(cupola ? QStringLiteral("Cupola armor kind")
                                   : ArmorRowName("Armor kind row ", row));
    (this->*controls.label)->setBuddy(box);
  }
  Edit10->setAccessibleName(QStringLiteral("Penetration"));
  Label9->setBuddy(Edit10);
  // The help text on the right, read top to bottom as one text, tells how
  // to enter armor: every armor box and the penetration box carry it.
  QStringList helpLines;
  for (const TLabel* line :
       {Label11, Label12, Label13, Label14, Label15, Label16, Label17, Label18, Label19}) {
    helpLines << line->Caption();
  }
  const QString help = helpLines.join(QLatin1Char(' ')).simplified();
  for (const ArmorRowControls& controls : kArmorRowControls) {
    (this->*controls.box)->setAccessibleDescription(help);
  }
  Edit10->setAccessibleDescription(help);
  Edit9->setAccessibleName(QStringLiteral("Chance"));
  Label21->setBuddy(Edit9);
  // Interfaces asked for while the window was being made know neither the
  // window's class nor that the result box is read-only.
  RenewAccessibleInterface<TForm1Accessible>(this);
  RenewAccessibleInterface<TReadOnlyBoxAccessible>(Edit9);
}

}  // namespace armorchance
