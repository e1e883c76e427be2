// The program's window started exactly as the program starts it, with a
// probe that ends the run at the window's first paint.

#include "first_paint_probe.h"
#include "rules/calc_state.h"
#include "window/application.h"
#include "window/form1.h"

int main(int argc, char** argv) {
  armorchance::CalcState state;
  armorchance::TApplication Application(argc, argv);
  Application.Initialize();
  Application.CreateForm<armorchance::TForm1>(state);
  new armorchance::bench::FirstPaintProbe(Application.MainForm());  // owned by the window
  return Application.Run();
}
