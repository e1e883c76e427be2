// The window program for Windows: the one window, made with its start
// values, and the message loop until it is closed.

// clang-format off
// First: the other system headers need its types.
#include <windows.h>
// clang-format on
#include <commctrl.h>
#include <objbase.h>

#include "rules/calc_state.h"
#include "window_win32/form1.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int /*show*/) {
  // The application: the system's own controls in their current look (the
  // manifest asks for them), and COM for the screen readers' names.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

  armorchance::CalcState state;
  armorchance::win32::TForm1 form1(instance, state);

  // Tab moves along the window's own tab order; the rest of the keys of a
  // dialog (the arrows among a group's items, Enter for "Calculate") as a
  // dialog's.
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (form1.TabKey(message)) continue;
    if (IsDialogMessageW(form1.Handle(), &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return static_cast<int>(message.wParam);
}
