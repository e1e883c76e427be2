// armorchance: the one-window calculator. Nothing is read at start or saved
// at the end; the window's state lives for the run only.

#include "rules/calc_state.h"
#include "window/application.h"
#include "window/form1.h"
#include "window/start_options.h"

int main(int argc, char** argv) {
  if (const auto status = armorchance::AnswerStartOptions(argc, argv)) return *status;
  // Made first so that it outlives the window, which works on it.
  armorchance::CalcState state;
  armorchance::TApplication Application(argc, argv);
  Application.Initialize();
  Application.CreateForm<armorchance::TForm1>(state);
  return Application.Run();
}
