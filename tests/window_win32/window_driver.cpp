// Drives armorchance.exe as a person would, from another process: finds its
// controls by their identifiers, enters texts (WM_SETTEXT), clicks radio
// buttons, the check box and "Calculate" (BM_CLICK), presses Tab, Enter and
// letters (SendInput), and reads the result box.
//
//   window_driver --cases                 the cases as batch lines, for the
//                                         command line to give the results
//   window_driver EXE RESULTS DPI [--hold F]
//                                         every check against those results
//                                         at that resolution;
//                                         with --hold, then shows the start
//                                         values' result, writes the window's
//                                         frame into F and waits until F is
//                                         deleted (for a screenshot)

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "form1_layout/form1_layout.h"
#include "services/start_values.h"
#include "window_win32/control_ids.h"
#include "window_win32/form_font.h"
#include "window_win32/wide_text.h"

namespace armorchance::win32 {
namespace {

using form1::ControlClass;
using form1::kControls;
using form1::Role;

// How long a condition may take before the check fails: Wine under Xvfb on
// a busy machine can be slow to start a program.
constexpr DWORD kPatienceMs = 30000;

struct Case {
  const char* what;
  Target target;
  // Switch to another window and back before "Calculate".
  bool switchAway = false;
  // Press Enter in an armor box instead of clicking "Calculate".
  bool enter = false;
};

Target StartWith(const std::function<void(Target&)>& change) {
  Target t = StartInputs();
  change(t);
  return t;
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  // The start values' results for every shell type and game, with and
  // without Deflection.
  for (int game = 0; game < kGameCount; ++game) {
    for (int shell = 0; shell < kShellTypeCount; ++shell) {
      for (const bool deflection : {false, true}) {
        cases.push_back({"start values", StartWith([&](Target& t) {
                           t.gameIndex = game;
                           t.shellTypeIndex = shell;
                           t.deflection = deflection;
                         })});
      }
    }
  }
  const auto add = [&cases](const char* what, const std::function<void(Target&)>& change) {
    cases.push_back({what, StartWith(change)});
  };
  add("two values", [](Target& t) { t.armorText[3] = "9/5"; });
  add("two values under TVK", [](Target& t) {
    t.armorText[0] = "12/4";
    t.gameIndex = 1;
  });
  add("a rounded second value", [](Target& t) { t.armorText[4] = "6/9r"; });
  add("bolted-on armor", [](Target& t) {
    t.armorText[5] = "9+3";
    t.gameIndex = 1;
  });
  add("bolted-on armor, first game", [](Target& t) { t.armorText[6] = "4+2"; });
  add("a round cupola", [](Target& t) {
    t.armorText[8] = "6";
    t.kindIndex[8] = 1;
  });
  add("a normal cupola", [](Target& t) { t.armorText[8] = "6"; });
  add("every kind changed", [](Target& t) {
    for (int& kind : t.kindIndex) kind = 0;
    t.kindIndex[2] = 1;
  });
  add("penetration 12+3", [](Target& t) { t.penetrationText = "12+3"; });
  add("text read as 0", [](Target& t) { t.armorText[1] = "abc"; });
  add("penetration read as 0", [](Target& t) { t.penetrationText = "x"; });
  add("penetration after a blank", [](Target& t) { t.penetrationText = " 8"; });
  add("empty armor and penetration", [](Target& t) {
    t.armorText[7] = "";
    t.penetrationText = "12";
  });
  add("Deflection checked", [](Target& t) { t.deflection = true; });
  add("Deflection unchecked again", [](Target& t) { t.deflection = false; });
  cases.push_back({"Deflection checked, away and back",
                   StartWith([](Target& t) { t.deflection = true; }), true});
  cases.push_back({"Deflection unchecked, away and back", StartInputs(), true});
  cases.push_back({"Enter presses Calculate", StartWith([](Target& t) {
                     t.shellTypeIndex = 2;
                     t.penetrationText = "10";
                   }),
                   false, true});
  return cases;
}

std::string RowKey(int row) {
  std::string key(kRowLabels[static_cast<std::size_t>(row)]);
  for (char& c : key) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return key;
}

// The command line's batch line of a target: every input given.
std::string BatchLine(const Target& t) {
  std::string armor;
  std::string kind;
  for (int row = 0; row < kInputRows; ++row) {
    const auto i = static_cast<std::size_t>(row);
    const std::string sep = row == 0 ? "" : ",";
    armor += sep + "\"" + RowKey(row) + "\":\"" + t.armorText[i] + "\"";
    kind += sep + "\"" + RowKey(row) + "\":" + std::to_string(t.kindIndex[i]);
  }
  return "{\"game\":" + std::to_string(t.gameIndex) +
         ",\"shell\":" + std::to_string(t.shellTypeIndex) +
         ",\"deflection\":" + (t.deflection ? "true" : "false") + ",\"penetration\":\"" +
         t.penetrationText + "\",\"armor\":{" + armor + "},\"kind\":{" + kind + "}}";
}

bool WaitFor(const std::function<bool()>& condition) {
  const ULONGLONG end = GetTickCount64() + kPatienceMs;
  while (!condition()) {
    if (GetTickCount64() > end) return false;
    // Let the other process run; the condition is what is waited on.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
  return true;
}

class Driver {
 public:
  explicit Driver(HWND form) : form_(form), thread_(GetWindowThreadProcessId(form, nullptr)) {}

  HWND Control(std::string_view name) const { return GetDlgItem(form_, ControlId(name)); }
  HWND Item(std::string_view name, int item) const { return GetDlgItem(form_, ItemId(name, item)); }
  // Asked of the control itself: GetWindowText reads another process's
  // controls' captions, not their texts.
  std::string Text(std::string_view name) const {
    HWND control = Control(name);
    const auto length = SendMessageW(control, WM_GETTEXTLENGTH, 0, 0);
    std::wstring wide(static_cast<std::size_t>(length) + 1, L'\0');
    const auto n = SendMessageW(control, WM_GETTEXT, static_cast<WPARAM>(wide.size()),
                                reinterpret_cast<LPARAM>(wide.data()));
    wide.resize(static_cast<std::size_t>(n));
    return Utf8(wide);
  }

  void Enter(const Target& t) {
    for (std::size_t i = 0; i < kControls.size(); ++i) {
      const form1::ControlRow& entry = kControls[i];
      const auto row = static_cast<std::size_t>(entry.row);
      switch (entry.role) {
        case Role::kArmorText:
          SetText(entry.name, t.armorText[row]);
          break;
        case Role::kPenetration:
          SetText(entry.name, t.penetrationText);
          break;
        case Role::kArmorKind:
          Click(Item(entry.name, t.kindIndex[row]));
          break;
        case Role::kShellType:
          Click(Item(entry.name, t.shellTypeIndex));
          break;
        case Role::kGame:
          Click(Item(entry.name, t.gameIndex));
          break;
        case Role::kDeflection:
          if (Checked(Control(entry.name)) != t.deflection) Click(Control(entry.name));
          break;
        default:
          break;
      }
    }
  }

  void Click(HWND button) const { SendMessageW(button, BM_CLICK, 0, 0); }
  static bool Checked(HWND button) {
    return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
  }
  void SetText(std::string_view name, const std::string& text) const {
    SendMessageW(Control(name), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Wide(text).c_str()));
  }

  bool BringForward(HWND window) const {
    SetForegroundWindow(window);
    return WaitFor([window] { return GetForegroundWindow() == window; });
  }

  HWND Focus() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(thread_, &info);
    return info.hwndFocus;
  }

  // The designer name of the control with the focus; a radio group's for
  // one of its items.
  std::string FocusName() const {
    const int id = GetDlgCtrlID(Focus());
    for (std::size_t i = 0; i < kControls.size(); ++i) {
      const int index = static_cast<int>(i);
      if (id == ControlId(index) ||
          (id >= ItemId(index, 0) && id < ItemId(index, kItemsPerGroup))) {
        return std::string(kControls[i].name);
      }
    }
    return "(none)";
  }

  static void Key(WORD key, bool shift = false) {
    std::vector<INPUT> inputs;
    const auto press = [&inputs](WORD k, bool up) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      input.ki.wVk = k;
      input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
      inputs.push_back(input);
    };
    if (shift) press(VK_SHIFT, false);
    press(key, false);
    press(key, true);
    if (shift) press(VK_SHIFT, true);
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  }

  // Presses a key and waits until the focus has moved off `from`.
  bool KeyMovingFocus(WORD key, bool shift = false) const {
    const HWND from = Focus();
    Key(key, shift);
    return WaitFor([&] { return Focus() != from; });
  }

  HWND Form() const { return form_; }

 private:
  HWND form_;
  DWORD thread_;
};

// The checks that failed, each told as it fails.
struct Report {
  int failures = 0;
  void Check(bool ok, const std::string& what) {
    if (ok) return;
    ++failures;
    std::printf("FAILED: %s\n", what.c_str());
  }
};

HWND OtherWindow() {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"ArmorchanceDriverWindow";
  RegisterClassW(&windowClass);
  HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"Another program",
                                WS_OVERLAPPEDWINDOW | WS_VISIBLE, 700, 500, 200, 100, nullptr,
                                nullptr, windowClass.hInstance, nullptr);
  return window;
}

void CalculateCases(Report& report, Driver& driver, const std::vector<std::string>& results) {
  const std::vector<Case> cases = Cases();
  report.Check(results.size() == cases.size(), "one result for each case from the command line");
  HWND other = OtherWindow();
  for (std::size_t i = 0; i < cases.size() && i < results.size(); ++i) {
    const Case& c = cases[i];
    driver.Enter(c.target);
    if (c.switchAway) {
      report.Check(driver.BringForward(other), "another window comes to the front");
      report.Check(driver.BringForward(driver.Form()), "the window comes back to the front");
    }
    std::string shown;
    if (c.enter) {
      driver.SetText("Edit9", "0");
      report.Check(driver.BringForward(driver.Form()), "the window is in front for Enter");
      // Focus an armor box by Tab from "Calculate".
      driver.Click(driver.Control("Button1"));
      driver.SetText("Edit9", "0");
      report.Check(driver.KeyMovingFocus(VK_TAB), "Tab moves to Edit1");
      Driver::Key(VK_RETURN);
      WaitFor([&] { return driver.Text("Edit9") == results[i]; });
      report.Check(driver.FocusName() == "Edit1", "Enter leaves the focus in the box");
    } else {
      driver.Click(driver.Control("Button1"));
    }
    shown = driver.Text("Edit9");
    report.Check(shown == results[i], std::string(c.what) + " " + BatchLine(c.target) + ": shows " +
                                          shown + ", the command line " + results[i]);
  }
  DestroyWindow(other);
}

void TabOrderAndReadOnlyResult(Report& report, Driver& driver) {
  report.Check(driver.BringForward(driver.Form()), "the window is in front");
  driver.Enter(StartInputs());
  driver.Click(driver.Control("Button1"));
  const std::string result = driver.Text("Edit9");
  report.Check(driver.FocusName() == "Button1", "the click leaves the focus on \"Calculate\"");
  // The stops after "Calculate", in tab order, round to it again.
  std::vector<std::string> stops(24);
  for (const form1::ControlRow& entry : kControls) {
    if (entry.tabOrder >= 0) stops[static_cast<std::size_t>(entry.tabOrder)] = entry.name;
  }
  for (std::size_t n = 1; n <= stops.size(); ++n) {
    const std::string& at = stops[n - 1];
    // A letter typed into a box replaces its selected text; into the result
    // box, nothing.
    if (at == "Edit8" || at == "Edit9") Driver::Key('X');
    report.Check(driver.KeyMovingFocus(VK_TAB), "Tab moves on from " + at);
    const std::string& expected = stops[n % stops.size()];
    report.Check(driver.FocusName() == expected,
                 "Tab after " + at + " goes to " + expected + ", not " + driver.FocusName());
  }
  report.Check(driver.Text("Edit8") == "x", "Edit8 takes typing: " + driver.Text("Edit8"));
  report.Check(driver.Text("Edit9") == result,
               "Edit9 cannot be typed into: " + driver.Text("Edit9"));
  report.Check(driver.KeyMovingFocus(VK_TAB, true), "Shift+Tab moves back");
  report.Check(driver.FocusName() == "CheckBox1",
               "Shift+Tab from Calculate goes to CheckBox1, not " + driver.FocusName());
  // The arrow keys move among a group's items and select them.
  driver.Click(driver.Item("RadioGroup9", 0));
  report.Check(driver.KeyMovingFocus(VK_RIGHT), "the right arrow moves in the shell type group");
  report.Check(Driver::Checked(driver.Item("RadioGroup9", 1)), "the right arrow selects \"APHE\"");
  driver.Enter(StartInputs());
}

std::optional<PROCESS_INFORMATION> Start(const std::string& program) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::wstring commandLine = L"\"" + Wide(program) + L"\"";
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return std::nullopt;
  }
  return process;
}

HWND FindForm() {
  HWND form = nullptr;
  WaitFor([&form] {
    form = FindWindowW(L"TForm1", Wide(form1::kCaption).c_str());
    return form != nullptr && IsWindowVisible(form);
  });
  return form;
}

// The client area is the table's size at the resolution, and the frame
// lies at the table's place (the virtual display has room for it).
void SizeAndPlace(Report& report, HWND form, int dpi) {
  RECT client{};
  GetClientRect(form, &client);
  const long width = MulDiv(form1::kClientWidth, dpi, form1::kDesignDpi);
  const long height = MulDiv(form1::kClientHeight, dpi, form1::kDesignDpi);
  report.Check(client.right == width && client.bottom == height,
               "the client area is " + std::to_string(width) + " x " + std::to_string(height) +
                   " at " + std::to_string(dpi) + " dpi, not " + std::to_string(client.right) +
                   " x " + std::to_string(client.bottom));
  RECT frame{};
  GetWindowRect(form, &frame);
  report.Check(frame.left == form1::kLeft && frame.top == form1::kTop,
               "the frame lies at 235, 104, not " + std::to_string(frame.left) + ", " +
                   std::to_string(frame.top));
}

// Every label shows its whole text on its one line: the face that the font
// maps to at a resolution can be wider than the table's width scaled.
void LabelsFit(Report& report, const Driver& driver, int dpi) {
  HFONT fonts[2] = {MakeFormFont(dpi, false), MakeFormFont(dpi, true)};
  for (const form1::ControlRow& entry : kControls) {
    if (entry.controlClass != ControlClass::kLabel) continue;
    const SIZE text = TextSize(fonts[entry.bold ? 1 : 0], entry.caption);
    RECT client{};
    GetClientRect(driver.Control(entry.name), &client);
    report.Check(text.cx <= client.right && text.cy <= client.bottom,
                 std::string(entry.name) + " \"" + std::string(entry.caption) + "\" takes " +
                     std::to_string(text.cx) + " x " + std::to_string(text.cy) + " at " +
                     std::to_string(dpi) + " dpi, its label " + std::to_string(client.right) +
                     " x " + std::to_string(client.bottom));
  }
  for (HFONT font : fonts) DeleteObject(font);
}

int Run(const std::string& program, const std::string& resultsFile, int dpi, const char* hold) {
  std::vector<std::string> results;
  std::ifstream in(resultsFile);
  for (std::string line; std::getline(in, line);) results.push_back(line);

  Report report;
  const auto process = Start(program);
  if (!process) {
    std::printf("FAILED: cannot start %s\n", program.c_str());
    return 1;
  }
  HWND form = FindForm();
  report.Check(form != nullptr, "the window opens");
  if (form != nullptr) {
    Driver driver(form);
    report.Check(driver.Text("Edit9") == "0", "the result box starts at 0");
    SizeAndPlace(report, form, dpi);
    LabelsFit(report, driver, dpi);
    report.Check(WaitFor([form] { return GetForegroundWindow() == form; }),
                 "the window is active once it opens");
    CalculateCases(report, driver, results);
    TabOrderAndReadOnlyResult(report, driver);
    if (hold != nullptr) {
      driver.Click(driver.Control("Button1"));
      // The marker tells where the window's frame lies, WxH+X+Y.
      RECT frame{};
      GetWindowRect(form, &frame);
      if (std::FILE* marker = std::fopen(hold, "w")) {
        std::fprintf(marker, "%ldx%ld+%ld+%ld\n", frame.right - frame.left,
                     frame.bottom - frame.top, frame.left, frame.top);
        std::fclose(marker);
      }
      WaitFor([hold] { return GetFileAttributesA(hold) == INVALID_FILE_ATTRIBUTES; });
    }
    PostMessageW(form, WM_CLOSE, 0, 0);
  }
  report.Check(WaitForSingleObject(process->hProcess, kPatienceMs) == WAIT_OBJECT_0,
               "the program ends when its window is closed");
  CloseHandle(process->hThread);
  CloseHandle(process->hProcess);
  std::printf("%s\n", report.failures == 0 ? "window checks passed" : "window checks FAILED");
  return report.failures == 0 ? 0 : 1;
}

}  // namespace
}  // namespace armorchance::win32

int main(int argc, char** argv) {
  using namespace armorchance::win32;
  // Lines end in LF alone, as the command line reads and writes them.
  _setmode(_fileno(stdout), _O_BINARY);
  if (argc == 2 && std::string(argv[1]) == "--cases") {
    for (const Case& c : Cases()) std::printf("%s\n", BatchLine(c.target).c_str());
    return 0;
  }
  if (argc != 4 && !(argc == 6 && std::string(argv[4]) == "--hold")) {
    std::fprintf(stderr, "usage: window_driver --cases | EXE RESULTS DPI [--hold FILE]\n");
    return 2;
  }
  // The driver sees the window's own pixels, not ones scaled for it.
  SetProcessDPIAware();
  return Run(argv[1], argv[2], std::atoi(argv[3]), argc == 6 ? argv[5] : nullptr);
}
