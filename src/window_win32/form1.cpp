#include "window_win32/form1.h"

#include <oleacc.h>

#include <algorithm>
#include <string>

#include "services/calculate.h"
#include "services/start_values.h"
#include "window_win32/control_ids.h"
#include "window_win32/dpi.h"
#include "window_win32/form_font.h"
#include "window_win32/wide_text.h"

namespace armorchance::win32 {
namespace {

using form1::ControlClass;
using form1::ControlRow;
using form1::kControls;
using form1::Role;

constexpr wchar_t kWindowClass[] = L"TForm1";
// The items start 8 pixels in from the group's left edge and end 2 before
// its right one, as on the classic control.
constexpr int kItemsLeft = 8;
constexpr int kItemsRight = 2;
// Every control but a radio group's later items starts a group of its own,
// so that an auto radio button's siblings are its group's items alone.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;

HWND NewControl(HWND parent, HINSTANCE instance, const wchar_t* windowClass,
                const std::wstring& text, DWORD style, DWORD exStyle, int id) {
  return CreateWindowExW(exStyle, windowClass, text.c_str(), kChild | style, 0, 0, 0, 0, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
}

const ControlRow& SpecOf(std::string_view name) { return kControls[IndexOf(name)]; }

}  // namespace

TForm1::TForm1(HINSTANCE instance, CalcState& state) : state_(state) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = &TForm1::WindowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                      GetSystemMetrics(SM_CXSMICON),
                                                      GetSystemMetrics(SM_CYSMICON), 0));
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = kWindowClass;
  RegisterClassExW(&windowClass);

  // A fixed dialog frame: a caption with the system menu and its close box,
  // no sizing border, no minimise or maximise box.
  window_ = CreateWindowExW(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, kWindowClass,
                            Wide(form1::kCaption).c_str(), WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
                            form1::kLeft, form1::kTop, 0, 0, nullptr, nullptr, instance, this);
  dpi_ = DpiOf(window_);
  CreateControls(instance);
  StackAsCreated();
  Layout(dpi_);
  NameForScreenReaders();

  // The client area scaled to the window's resolution, the frame at its
  // place if it lies wholly on the screen there, else moved onto it.
  const RECT frame = FrameFor(window_, ScaledSize(form1::kClientWidth, form1::kClientHeight, dpi_),
                              dpi_, POINT{form1::kLeft, form1::kTop});
  SetWindowPos(window_, nullptr, frame.left, frame.top, frame.right - frame.left,
               frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(window_, SW_SHOWNORMAL);
  // The first stop has the focus when the window opens.
  SetFocus(controls_[IndexOf("Button1")]);
}

TForm1::~TForm1() {
  if (font_ != nullptr) DeleteObject(font_);
  if (boldFont_ != nullptr) DeleteObject(boldFont_);
}

void TForm1::CreateControls(HINSTANCE instance) {
  const Target start = StartInputs();
  for (std::size_t i = 0; i < kControls.size(); ++i) {
    const ControlRow& entry = kControls[i];
    const int id = ControlId(static_cast<int>(i));
    const std::wstring caption = Wide(entry.caption);
    switch (entry.controlClass) {
      case ControlClass::kLabel:
        controls_[i] = NewControl(window_, instance, L"STATIC", caption,
                                  WS_GROUP | SS_LEFT | SS_NOPREFIX, 0, id);
        break;
      case ControlClass::kEdit:
        controls_[i] = NewControl(window_, instance, L"EDIT", Wide(form1::StartText(entry, start)),
                                  WS_GROUP | WS_TABSTOP | ES_AUTOHSCROLL |
                                      (entry.role == Role::kResult ? ES_READONLY : 0),
                                  WS_EX_CLIENTEDGE, id);
        break;
      case ControlClass::kButton:
        controls_[i] = NewControl(window_, instance, L"BUTTON", caption,
                                  WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, id);
        break;
      case ControlClass::kCheckBox:
        // "Deflection" starts unchecked.
        controls_[i] = NewControl(window_, instance, L"BUTTON", caption,
                                  WS_GROUP | WS_TABSTOP | BS_AUTOCHECKBOX, 0, id);
        break;
      case ControlClass::kRadioGroup: {
        controls_[i] =
            NewControl(window_, instance, L"BUTTON", caption, WS_GROUP | BS_GROUPBOX, 0, id);
        const auto names = form1::ItemNames(entry);
        const int selected = form1::StartItemIndex(entry, start);
        for (std::size_t item = 0; item < names.size(); ++item) {
          const int position = static_cast<int>(item);
          HWND button = NewControl(window_, instance, L"BUTTON", Wide(names[item]),
                                   (item == 0 ? WS_GROUP : 0) | WS_TABSTOP | BS_AUTORADIOBUTTON, 0,
                                   ItemId(static_cast<int>(i), position));
          if (position == selected) SendMessageW(button, BM_SETCHECK, BST_CHECKED, 0);
          items_[i].push_back(button);
        }
        break;
      }
    }
  }
}

void TForm1::StackAsCreated() {
  // Windows stacks each new child below the ones before it: raised in
  // creation order, the later control lies above. A group's items lie above
  // its frame, in their order, so that the arrow keys walk them in it.
  for (std::size_t i = 0; i < kControls.size(); ++i) {
    SetWindowPos(controls_[i], HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    for (auto item = items_[i].rbegin(); item != items_[i].rend(); ++item) {
      SetWindowPos(*item, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
  }
}

void TForm1::MakeFonts(int dpi) {
  if (font_ != nullptr) DeleteObject(font_);
  if (boldFont_ != nullptr) DeleteObject(boldFont_);
  font_ = MakeFormFont(dpi, false);
  boldFont_ = MakeFormFont(dpi, true);
}

void TForm1::Layout(int dpi) {
  dpi_ = dpi;
  MakeFonts(dpi);
  // The font's line height lays out a group's items, as on the classic
  // control.
  HDC dc = GetDC(window_);
  HGDIOBJ old = SelectObject(dc, font_);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(window_, dc);
  const int lineHeight = metrics.tmHeight;

  for (std::size_t i = 0; i < kControls.size(); ++i) {
    const ControlRow& entry = kControls[i];
    HFONT font = entry.bold ? boldFont_ : font_;
    RECT r = Scaled(entry.place, dpi);
    if (entry.controlClass == ControlClass::kLabel) {
      // A label is as large as its text, as the classic one sizes itself:
      // the face that the system maps the font to at this resolution may be
      // wider than the table's width scaled.
      const SIZE text = TextSize(font, entry.caption);
      r.right = std::max(r.right, r.left + text.cx);
      r.bottom = std::max(r.bottom, r.top + text.cy);
    }
    MoveWindow(controls_[i], r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
    SendMessageW(controls_[i], WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (items_[i].empty()) continue;
    const int count = static_cast<int>(items_[i].size());
    const int columns = std::max(1, entry.columns);
    const int rows = (count + columns - 1) / columns;
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    // Without a caption the items sit inside the frame; with one, below it.
    int top = entry.caption.empty() ? lineHeight / 2 + 1 : lineHeight + 1;
    const int bottom = height - 2;
    const int itemHeight = std::max(1, (bottom - top) / rows);
    top += (bottom - top - itemHeight * rows) / 2;
    const int left = MulDiv(kItemsLeft, dpi, form1::kDesignDpi);
    const int inner = width - left - MulDiv(kItemsRight, dpi, form1::kDesignDpi);
    const auto columnLeft = [&](int column) { return left + MulDiv(column, inner, columns); };
    for (int item = 0; item < count; ++item) {
      const int column = item / rows;
      const int row = item % rows;
      const int x = columnLeft(column);
      HWND button = items_[i][static_cast<std::size_t>(item)];
      MoveWindow(button, r.left + x, r.top + top + row * itemHeight, columnLeft(column + 1) - x,
                 itemHeight, FALSE);
      SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    }
  }
  InvalidateRect(window_, nullptr, TRUE);
}

void TForm1::NameForScreenReaders() {
  // The creation order puts every label first, and a screen reader names an
  // edit after the label made just before it: each box and group is named
  // outright (Dynamic Annotation), the help text its description.
  IAccPropServices* services = nullptr;
  if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IAccPropServices, reinterpret_cast<void**>(&services)))) {
    return;
  }
  std::string help;
  for (const std::string_view label : form1::kHelpLabels) {
    if (!help.empty()) help += ' ';
    help += SpecOf(label).caption;
  }
  // One blank between words, as the lines read on together.
  std::string helpText;
  for (const char c : help) {
    if (c == ' ' && (helpText.empty() || helpText.back() == ' ')) continue;
    helpText += c;
  }
  while (!helpText.empty() && helpText.back() == ' ') helpText.pop_back();
  const std::wstring description = Wide(helpText);
  for (std::size_t i = 0; i < kControls.size(); ++i) {
    const ControlRow& entry = kControls[i];
    if (entry.controlClass == ControlClass::kLabel) continue;
    const std::wstring name = Wide(form1::AccessibleName(entry));
    services->SetHwndPropStr(controls_[i], static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                             PROPID_ACC_NAME, name.c_str());
    if (entry.role == Role::kArmorText || entry.role == Role::kPenetration) {
      services->SetHwndPropStr(controls_[i], static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                               PROPID_ACC_DESCRIPTION, description.c_str());
    }
  }
  services->Release();
}

int TForm1::ItemIndex(std::size_t control) const {
  for (std::size_t item = 0; item < items_[control].size(); ++item) {
    if (SendMessageW(items_[control][item], BM_GETCHECK, 0, 0) == BST_CHECKED) {
      return static_cast<int>(item);
    }
  }
  return -1;
}

std::string TForm1::Text(std::size_t control) const { return WindowTextUtf8(controls_[control]); }

void TForm1::Button1Click() {
  Target in;
  for (std::size_t i = 0; i < kControls.size(); ++i) {
    const ControlRow& entry = kControls[i];
    const auto row = static_cast<std::size_t>(entry.row);
    switch (entry.role) {
      case Role::kArmorText:
        in.armorText[row] = Text(i);
        break;
      case Role::kArmorKind:
        in.kindIndex[row] = ItemIndex(i);
        break;
      case Role::kPenetration:
        in.penetrationText = Text(i);
        break;
      case Role::kShellType:
        in.shellTypeIndex = ItemIndex(i);
        break;
      case Role::kGame:
        in.gameIndex = ItemIndex(i);
        break;
      default:
        break;
    }
  }
  // Deflection is the state's, kept by the check box's handlers.
  in.deflection = state_.Deflection;
  SetWindowTextW(controls_[IndexOf("Edit9")], Wide(Calculate(state_, in)).c_str());
}

void TForm1::FormActivate() { state_.Deflection = false; }

void TForm1::CheckBox1Click() {
  state_.Deflection =
      SendMessageW(controls_[IndexOf("CheckBox1")], BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TForm1::FocusStop(std::size_t control) {
  if (!items_[control].empty()) {
    // A radio group is one stop, on its selected item.
    const int selected = std::max(0, ItemIndex(control));
    SetFocus(items_[control][static_cast<std::size_t>(selected)]);
    return;
  }
  SetFocus(controls_[control]);
  if (kControls[control].controlClass == ControlClass::kEdit) {
    SendMessageW(controls_[control], EM_SETSEL, 0, -1);
  }
}

bool TForm1::TabKey(const MSG& message) {
  if (message.message != WM_KEYDOWN || message.wParam != VK_TAB) return false;
  if (message.hwnd != window_ && !IsChild(window_, message.hwnd)) return false;
  if ((GetKeyState(VK_CONTROL) & 0x8000) != 0 || (GetKeyState(VK_MENU) & 0x8000) != 0) {
    return false;
  }
  const bool back = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  const HWND focus = GetFocus();
  int current = -1;
  for (std::size_t i = 0; i < kControls.size(); ++i) {
    if (controls_[i] == focus ||
        std::find(items_[i].begin(), items_[i].end(), focus) != items_[i].end()) {
      current = kControls[i].tabOrder;
    }
  }
  // The stops in tab order, from the one after the focus (or before it),
  // round to the start.
  int stops = 0;
  for (const ControlRow& entry : kControls) stops = std::max(stops, entry.tabOrder + 1);
  const int wanted =
      current < 0 ? (back ? stops - 1 : 0) : (current + (back ? stops - 1 : 1)) % stops;
  for (std::size_t i = 0; i < kControls.size(); ++i) {
    if (kControls[i].tabOrder == wanted) FocusStop(i);
  }
  return true;
}

LRESULT CALLBACK TForm1::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    auto* form = static_cast<TForm1*>(create->lpCreateParams);
    form->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  auto* form = reinterpret_cast<TForm1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (form == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  return form->Handle(message, wParam, lParam);
}

LRESULT TForm1::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        lastFocus_ = GetFocus();
        break;
      }
      // OnActivate fires when the window first becomes the focused form,
      // and with no other form, never again.
      if (!wasActivated_) {
        wasActivated_ = true;
        FormActivate();
      }
      // Back from another window, the focus is where it was.
      if (lastFocus_ != nullptr && IsChild(window_, lastFocus_)) {
        SetFocus(lastFocus_);
        return 0;
      }
      break;
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED) {
        const int id = LOWORD(wParam);
        if (id == ControlId("Button1")) Button1Click();
        if (id == ControlId("CheckBox1")) CheckBox1Click();
        return 0;
      }
      break;
    case DM_GETDEFID:
      // Enter presses "Calculate".
      return MAKELRESULT(ControlId("Button1"), DC_HASDEFID);
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      // The read-only result box keeps the window colour of a box; labels,
      // groups and buttons lie on the window's face.
      const bool box = reinterpret_cast<HWND>(lParam) == controls_[IndexOf("Edit9")];
      const int colour = box ? COLOR_WINDOW : COLOR_BTNFACE;
      auto* dc = reinterpret_cast<HDC>(wParam);
      SetBkColor(dc, GetSysColor(colour));
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(colour));
    }
    case WM_DPICHANGED: {
      Layout(HIWORD(wParam));
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace armorchance::win32
