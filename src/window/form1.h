#pragma once
// The program's one window: the penetration and shell type, eight hit rows
// and the cupola with their armor kinds, the game, "Deflection", the
// "Calculate" button and the result box, with the help text on the right.

#include <QCheckBox>
#include <QPushButton>
#include <array>

#include "armor/input_rows.h"
#include "form1_layout/form1_layout.h"
#include "rules/calc_state.h"
#include "services/target.h"
#include "window/edit.h"
#include "window/form.h"
#include "window/label.h"
#include "window/radio_group.h"

namespace armorchance {

class TForm1 : public TForm {
  Q_OBJECT

 public:
  // The window works on the program's one state for its whole life.
  explicit TForm1(CalcState& state, QWidget* parent = nullptr);

  // The controls, by their designer names and in their designer order
  // (owned by the window).
  QPushButton* Button1;       // "Calculate"
  TEdit* Edit1;               // armor of hit row "10"
  TEdit* Edit2;               // armor of hit row "9"
  TEdit* Edit3;               // armor of hit row "8"
  TEdit* Edit4;               // armor of hit row "7"
  TEdit* Edit5;               // armor of hit row "6"
  TEdit* Edit6;               // armor of hit row "5"
  TEdit* Edit7;               // armor of hit row "3"
  TEdit* Edit8;               // armor of hit row "2"
  TLabel* Label1;             // row label "10"
  TLabel* Label2;             // row label "9"
  TLabel* Label3;             // row label "8"
  TLabel* Label4;             // row label "7"
  TLabel* Label5;             // row label "6"
  TLabel* Label6;             // row label "5"
  TLabel* Label7;             // row label "3"
  TLabel* Label8;             // row label "2"
  TEdit* Edit9;               // the result box, read-only
  TRadioGroup* RadioGroup1;   // armor kind of hit row "10"
  TEdit* Edit10;              // the penetration
  TLabel* Label9;             // heading "Penetration"
  TRadioGroup* RadioGroup9;   // the shell type
  TRadioGroup* RadioGroup2;   // armor kind of hit row "9"
  TRadioGroup* RadioGroup3;   // armor kind of hit row "8"
  TRadioGroup* RadioGroup4;   // armor kind of hit row "7"
  TRadioGroup* RadioGroup5;   // armor kind of hit row "6"
  TRadioGroup* RadioGroup6;   // armor kind of hit row "5"
  TRadioGroup* RadioGroup7;   // armor kind of hit row "3"
  TRadioGroup* RadioGroup8;   // armor kind of hit row "2"
  TEdit* Edit11;              // armor of the cupola
  TRadioGroup* RadioGroup10;  // armor kind of the cupola
  TLabel* Label10;            // row label "Cupola"
  TRadioGroup* RadioGroup11;  // the game
  TLabel* Label11;            // help text, line 1
  TLabel* Label12;            // help text, line 2
  TLabel* Label13;            // help text, line 3
  TLabel* Label14;            // help text, line 4
  TLabel* Label15;            // help text, line 5
  TLabel* Label16;            // help text, line 6
  TLabel* Label17;            // help text, line 7
  QCheckBox* CheckBox1;       // "Deflection"
  TLabel* Label18;            // help text, line 8
  TLabel* Label19;            // help text, line 9
  TLabel* Label21;            // heading "Chance" of the result box

 public slots:
  // The Calculate command: the controls' values in, the result text into
  // Edit9.
  void Button1Click();
  // The window's first activation: the rules start without deflection.
  void FormActivate();
  // "Deflection" follows the check box on every change of it.
  void CheckBox1Click();

 private:
  void MakeControl(const form1::ControlRow& entry, const Target& start);
  // A field holds its control, found by its designer name.
  template <class Control>
  void Bind(Control*& field, const char* name) {
    field = findChild<Control*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
  }
  void SetTabOrder();
  void NameForScreenReaders();

  CalcState& state_;
};

// One armor row of the window: its label, its armor box and its kind group.
struct ArmorRowControls {
  TLabel* TForm1::*label;
  TEdit* TForm1::*box;
  TRadioGroup* TForm1::*kinds;
};

// The nine armor rows in the order of the armor table's rows 1 to 9: the
// eight hit rows "10" to "2", then the cupola.
inline constexpr std::array<ArmorRowControls, kInputRows> kArmorRowControls = {{
    {&TForm1::Label1, &TForm1::Edit1, &TForm1::RadioGroup1},
    {&TForm1::Label2, &TForm1::Edit2, &TForm1::RadioGroup2},
    {&TForm1::Label3, &TForm1::Edit3, &TForm1::RadioGroup3},
    {&TForm1::Label4, &TForm1::Edit4, &TForm1::RadioGroup4},
    {&TForm1::Label5, &TForm1::Edit5, &TForm1::RadioGroup5},
    {&TForm1::Label6, &TForm1::Edit6, &TForm1::RadioGroup6},
    {&TForm1::Label7, &TForm1::Edit7, &TForm1::RadioGroup7},
    {&TForm1::Label8, &TForm1::Edit8, &TForm1::RadioGroup8},
    {&TForm1::Label10, &TForm1::Edit11, &TForm1::RadioGroup10},
}};

}  // namespace armorchance
