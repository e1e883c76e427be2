#pragma once
// The program's one window on the Win32 API's own controls, built from the
// one table of controls: EDIT boxes, BUTTON group boxes with auto radio
// buttons, a check box and a push button, and STATIC labels.

#include <windows.h>

#include <array>
#include <string>
#include <vector>

#include "form1_layout/form1_layout.h"
#include "rules/calc_state.h"

namespace armorchance::win32 {

class TForm1 {
 public:
  // Makes the window and its controls at their start values and shows it.
  // The window works on the program's one state for its whole life.
  TForm1(HINSTANCE instance, CalcState& state);
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;
  ~TForm1();

  HWND Handle() const { return window_; }

  // The Calculate command: the controls' values in, the result text into
  // Edit9.
  void Button1Click();
  // The window's first activation: the rules start without deflection.
  void FormActivate();
  // "Deflection" follows the check box on every click of it.
  void CheckBox1Click();

  // Tab and Shift+Tab move along the table's tab order; true when the
  // message was one of them and is done.
  bool TabKey(const MSG& message);

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void CreateControls(HINSTANCE instance);
  void StackAsCreated();
  void Layout(int dpi);
  void MakeFonts(int dpi);
  void NameForScreenReaders();
  int ItemIndex(std::size_t control) const;
  std::string Text(std::size_t control) const;
  void FocusStop(std::size_t control);

  HWND window_ = nullptr;
  CalcState& state_;
  bool wasActivated_ = false;
  HWND lastFocus_ = nullptr;
  int dpi_ = form1::kDesignDpi;
  HFONT font_ = nullptr;
  HFONT boldFont_ = nullptr;
  // By place in the table; a radio group's items beside it.
  std::array<HWND, form1::kControls.size()> controls_{};
  std::array<std::vector<HWND>, form1::kControls.size()> items_{};
};

}  // namespace armorchance::win32
