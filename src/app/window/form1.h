#pragma once
// The program's one window: the penetration and shell type, eight hit rows
// and the cupola with their armor kinds, the game, "Deflection", the
// "Calculate" button and the result box, with the help text on the right.

#include <QCheckBox>
#include <QPushButton>

#include "app/window/edit.h"
#include "app/window/form.h"
#include "app/window/label.h"
#include "app/window/radio_group.h"
#include "rules/calc_state.h"

namespace armorchance {

class TForm1 : public TForm {
  Q_OBJECT

 public:
  // The window works on the program's one state for its whole life.
  explicit TForm1(CalcState& state, QWidget* parent = nullptr);

  // The controls, by their designer names (owned by the window).
  QPushButton* Button1;
  TEdit* Edit1;
  TEdit* Edit2;
  TEdit* Edit3;
  TEdit* Edit4;
  TEdit* Edit5;
  TEdit* Edit6;
  TEdit* Edit7;
  TEdit* Edit8;
  TLabel* Label1;
  TLabel* Label2;
  TLabel* Label3;
  TLabel* Label4;
  TLabel* Label5;
  TLabel* Label6;
  TLabel* Label7;
  TLabel* Label8;
  TEdit* Edit9;
  TRadioGroup* RadioGroup1;
  TEdit* Edit10;
  TLabel* Label9;
  TRadioGroup* RadioGroup9;
  TRadioGroup* RadioGroup2;
  TRadioGroup* RadioGroup3;
  TRadioGroup* RadioGroup4;
  TRadioGroup* RadioGroup5;
  TRadioGroup* RadioGroup6;
  TRadioGroup* RadioGroup7;
  TRadioGroup* RadioGroup8;
  TEdit* Edit11;
  TRadioGroup* RadioGroup10;
  TLabel* Label10;
  TRadioGroup* RadioGroup11;
  TLabel* Label11;
  TLabel* Label12;
  TLabel* Label13;
  TLabel* Label14;
  TLabel* Label15;
  TLabel* Label16;
  TLabel* Label17;
  QCheckBox* CheckBox1;
  TLabel* Label18;
  TLabel* Label19;
  TLabel* Label21;

 public slots:
  // The Calculate command: the controls' values in, the result text into
  // Edit9.
  void Button1Click();
  // The window's first activation: the rules start without deflection.
  void FormActivate();
  // "Deflection" follows the check box on every change of it.
  void CheckBox1Click();

 private:
  void SetTabOrder();
  void NameForScreenReaders();

  CalcState& state_;
};

}  // namespace armorchance
