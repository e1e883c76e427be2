#include "window/form1.h"

#include <QFont>
#include <algorithm>
#include <string_view>
#include <vector>

#include "armor/input_rows.h"
#include "form1_layout/form1_layout.h"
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

QString Latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

template <class Control>
Control* Place(Control* control, const form1::ControlRow& entry) {
  control->setObjectName(Latin1(entry.name));
  control->setGeometry(entry.place.left, entry.place.top, entry.place.width, entry.place.height);
  return control;
}

void Bold(QWidget* control) {
  // Bold and nothing else: family, size and stretch stay the window's.
  QFont bold;
  bold.setBold(true);
  control->setFont(bold);
}

// A box's or group's name for screen readers, as every edition gives it.
void NameAsTheTableDoes(QWidget* control) {
  const std::string name = control->objectName().toStdString();
  control->setAccessibleName(QString::fromStdString(form1::AccessibleName(form1::Control(name))));
}

}  // namespace

TForm1::TForm1(CalcState& state, QWidget* parent) : TForm(parent), state_(state) {
  InstallForm1Accessibility();
  setObjectName(QStringLiteral("Form1"));
  // The same start values as the command line's.
  const Target start = StartInputs();
  // The controls are made in the window's own font: a font the window never
  // shows costs a font to load all the same.
  const QFont design = DesignFont();
  setFont(design);

  // Made in the table's order, bottom to top: where two controls overlap,
  // the later one lies above (neighbouring kind groups share a few pixels).
  for (const form1::ControlRow& entry : form1::kControls) MakeControl(entry, start);
  Bind(Button1, "Button1");
  Bind(Edit1, "Edit1");
  Bind(Edit2, "Edit2");
  Bind(Edit3, "Edit3");
  Bind(Edit4, "Edit4");
  Bind(Edit5, "Edit5");
  Bind(Edit6, "Edit6");
  Bind(Edit7, "Edit7");
  Bind(Edit8, "Edit8");
  Bind(Label1, "Label1");
  Bind(Label2, "Label2");
  Bind(Label3, "Label3");
  Bind(Label4, "Label4");
  Bind(Label5, "Label5");
  Bind(Label6, "Label6");
  Bind(Label7, "Label7");
  Bind(Label8, "Label8");
  Bind(Edit9, "Edit9");
  Bind(RadioGroup1, "RadioGroup1");
  Bind(Edit10, "Edit10");
  Bind(Label9, "Label9");
  Bind(RadioGroup9, "RadioGroup9");
  Bind(RadioGroup2, "RadioGroup2");
  Bind(RadioGroup3, "RadioGroup3");
  Bind(RadioGroup4, "RadioGroup4");
  Bind(RadioGroup5, "RadioGroup5");
  Bind(RadioGroup6, "RadioGroup6");
  Bind(RadioGroup7, "RadioGroup7");
  Bind(RadioGroup8, "RadioGroup8");
  Bind(Edit11, "Edit11");
  Bind(RadioGroup10, "RadioGroup10");
  Bind(Label10, "Label10");
  Bind(RadioGroup11, "RadioGroup11");
  Bind(Label11, "Label11");
  Bind(Label12, "Label12");
  Bind(Label13, "Label13");
  Bind(Label14, "Label14");
  Bind(Label15, "Label15");
  Bind(Label16, "Label16");
  Bind(Label17, "Label17");
  Bind(CheckBox1, "CheckBox1");
  Bind(Label18, "Label18");
  Bind(Label19, "Label19");
  Bind(Label21, "Label21");

  SetDefaultButton(Button1);
  SetTabOrder();
  NameForScreenReaders();

  setFont(WindowFont(design, CaptionRooms(*this)));
  setWindowIcon(WindowIcon());
  SetDialogFrame(Latin1(form1::kCaption), {form1::kClientWidth, form1::kClientHeight},
                 {form1::kLeft, form1::kTop});

  connect(this, &TForm::Activated, this, &TForm1::FormActivate);
  // The check box's Checked changes only by a click of it; any change
  // counts as one.
  connect(CheckBox1, &QCheckBox::toggled, this, &TForm1::CheckBox1Click);
  connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
}

void TForm1::MakeControl(const form1::ControlRow& entry, const Target& start) {
  using form1::ControlClass;
  const QString caption = Latin1(entry.caption);
  switch (entry.controlClass) {
    case ControlClass::kLabel: {
      TLabel* label = Place(new TLabel(caption, this), entry);
      if (entry.bold) Bold(label);
      break;
    }
    case ControlClass::kEdit: {
      TEdit* edit =
          Place(new TEdit(QString::fromStdString(form1::StartText(entry, start)), this), entry);
      edit->setReadOnly(entry.role == form1::Role::kResult);
      break;
    }
    case ControlClass::kRadioGroup: {
      auto* group =
          new TRadioGroup(caption, ChoiceItems(form1::ItemNames(entry)), entry.columns, this);
      group->SetItemIndex(form1::StartItemIndex(entry, start));
      Place(group, entry);
      group->ArrangeButtons();
      break;
    }
    case ControlClass::kButton:
      Place(new QPushButton(caption, this), entry);
      break;
    case ControlClass::kCheckBox:
      // "Deflection" starts unchecked.
      Place(new QCheckBox(caption, this), entry)->setChecked(false);
      break;
  }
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
  std::vector<const form1::ControlRow*> inOrder;
  for (const form1::ControlRow& entry : form1::kControls) {
    if (entry.tabOrder != form1::kNoTab) inOrder.push_back(&entry);
  }
  std::sort(inOrder.begin(), inOrder.end(),
            [](const auto* a, const auto* b) { return a->tabOrder < b->tabOrder; });
  std::vector<QWidget*> stops;
  for (const form1::ControlRow* entry : inOrder) {
    stops.push_back(findChild<QWidget*>(Latin1(entry->name), Qt::FindDirectChildrenOnly));
  }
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
  for (const ArmorRowControls& controls : kArmorRowControls) {
    TEdit* box = this->*controls.box;
    NameAsTheTableDoes(box);
    NameAsTheTableDoes(this->*controls.kinds);
    (this->*controls.label)->setBuddy(box);
  }
  NameAsTheTableDoes(Edit10);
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
  NameAsTheTableDoes(Edit9);
  Label21->setBuddy(Edit9);
  // Interfaces asked for while the window was being made know neither the
  // window's class nor that the result box is read-only.
  RenewAccessibleInterface<TForm1Accessible>(this);
  RenewAccessibleInterface<TReadOnlyBoxAccessible>(Edit9);
}

}  // namespace armorchance
