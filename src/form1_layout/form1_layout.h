#pragma once
// The one window's controls, toolkit-free: each control's designer name,
// class, place and size in pixels at 96 dpi, tab stop, caption, what it holds
// of a calculation's inputs and how it starts. Listed in the order the
// controls are created: where two overlap, the later one lies above
// (neighbouring kind groups share a few pixels). Every edition of the window
// (Qt's, Win32's) builds its window from this table.

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "armor/input_rows.h"
#include "rules/choices.h"
#include "services/start_values.h"
#include "services/target.h"

namespace armorchance::form1 {

enum class ControlClass { kLabel, kEdit, kRadioGroup, kButton, kCheckBox };

// What a control holds of a calculation: an input row's armor text or kind,
// the penetration text, the shell type, the game, the result, the
// "Calculate" button, the "Deflection" switch, or nothing (a label).
enum class Role {
  kNone,
  kArmorText,
  kArmorKind,
  kPenetration,
  kShellType,
  kGame,
  kResult,
  kCalculate,
  kDeflection
};

struct Place {
  int left;
  int top;
  int width;
  int height;
};

struct ControlRow {
  std::string_view name;
  ControlClass controlClass;
  Place place;
  int tabOrder;  // -1 for a control that takes no focus
  std::string_view caption;
  Role role = Role::kNone;
  int row = -1;  // the input row of an armor box or kind group
  int columns = 1;
  bool bold = false;
};

inline constexpr std::string_view kCaption = "Armor Penetration Chance";
inline constexpr int kClientWidth = 509;
inline constexpr int kClientHeight = 366;
inline constexpr int kLeft = 235;
inline constexpr int kTop = 104;
inline constexpr int kDesignDpi = 96;
// "MS Sans Serif" at 8 points: 11 pixels high at the design resolution.
inline constexpr std::string_view kFontFamily = "MS Sans Serif";
inline constexpr int kFontPixels = 11;

inline constexpr int kNoTab = -1;
inline constexpr int kKindColumns = 4;

// clang-format off
inline constexpr std::array<ControlRow, 44> kControls = {{
    {"Label1", ControlClass::kLabel, {16, 110, 12, 13}, kNoTab, "10"},
    {"Label2", ControlClass::kLabel, {24, 132, 6, 13}, kNoTab, "9"},
    {"Label3", ControlClass::kLabel, {24, 158, 6, 13}, kNoTab, "8"},
    {"Label4", ControlClass::kLabel, {24, 186, 6, 13}, kNoTab, "7"},
    {"Label5", ControlClass::kLabel, {24, 212, 6, 13}, kNoTab, "6"},
    {"Label6", ControlClass::kLabel, {24, 236, 6, 13}, kNoTab, "5"},
    {"Label7", ControlClass::kLabel, {24, 275, 6, 13}, kNoTab, "3"},
    {"Label8", ControlClass::kLabel, {24, 300, 6, 13}, kNoTab, "2"},
    {"Label9", ControlClass::kLabel, {32, 8, 66, 13}, kNoTab, "Penetration", Role::kNone, -1, 1, true},
    {"Label10", ControlClass::kLabel, {3, 78, 33, 13}, kNoTab, "Cupola"},
    {"Label11", ControlClass::kLabel, {328, 168, 159, 13}, kNoTab, "Enter armor values without blanks"},
    {"Label12", ControlClass::kLabel, {328, 184, 169, 13}, kNoTab, "If two A/B values separated with '/'."},
    {"Label13", ControlClass::kLabel, {328, 200, 152, 13}, kNoTab, "Click radio button for armor type."},
    {"Label14", ControlClass::kLabel, {328, 216, 163, 13}, kNoTab, "If one of two values is rounded put"},
    {"Label15", ControlClass::kLabel, {328, 232, 171, 13}, kNoTab, "normal value first and rounded value"},
    {"Label16", ControlClass::kLabel, {328, 248, 162, 13}, kNoTab, "second.  Select normal button but "},
    {"Label17", ControlClass::kLabel, {328, 264, 145, 13}, kNoTab, "place 'r' next to rounded value."},
    {"Label18", ControlClass::kLabel, {328, 280, 151, 13}, kNoTab, "Bolted on armor - A+B  Where A"},
    {"Label19", ControlClass::kLabel, {328, 296, 168, 13}, kNoTab, "the base armor and B is tha add-on."},
    {"Label21", ControlClass::kLabel, {0, 333, 44, 13}, kNoTab, "Chance", Role::kNone, -1, 1, true},
    {"RadioGroup6", ControlClass::kRadioGroup, {104, 224, 217, 33}, 17, "", Role::kArmorKind, 5, kKindColumns},
    {"RadioGroup3", ControlClass::kRadioGroup, {104, 144, 217, 33}, 14, "", Role::kArmorKind, 2, kKindColumns},
    {"RadioGroup2", ControlClass::kRadioGroup, {104, 120, 217, 33}, 13, "", Role::kArmorKind, 1, kKindColumns},
    {"Button1", ControlClass::kButton, {112, 328, 57, 25}, 0, "Calculate", Role::kCalculate},
    {"Edit1", ControlClass::kEdit, {40, 104, 57, 21}, 1, "", Role::kArmorText, 0},
    {"Edit2", ControlClass::kEdit, {40, 128, 57, 21}, 2, "", Role::kArmorText, 1},
    {"Edit3", ControlClass::kEdit, {40, 152, 57, 21}, 3, "", Role::kArmorText, 2},
    {"Edit4", ControlClass::kEdit, {40, 184, 57, 21}, 4, "", Role::kArmorText, 3},
    {"Edit5", ControlClass::kEdit, {40, 208, 57, 21}, 5, "", Role::kArmorText, 4},
    {"Edit6", ControlClass::kEdit, {40, 232, 57, 21}, 6, "", Role::kArmorText, 5},
    {"Edit7", ControlClass::kEdit, {40, 272, 57, 21}, 7, "", Role::kArmorText, 6},
    {"Edit8", ControlClass::kEdit, {40, 296, 57, 21}, 8, "", Role::kArmorText, 7},
    {"Edit9", ControlClass::kEdit, {48, 328, 49, 21}, 9, "", Role::kResult},
    {"RadioGroup1", ControlClass::kRadioGroup, {104, 96, 217, 33}, 10, "", Role::kArmorKind, 0, kKindColumns},
    {"Edit10", ControlClass::kEdit, {40, 24, 57, 21}, 11, "", Role::kPenetration},
    {"RadioGroup9", ControlClass::kRadioGroup, {104, 16, 393, 33}, 12, "Shell Type", Role::kShellType, -1, 7},
    {"RadioGroup8", ControlClass::kRadioGroup, {104, 288, 217, 33}, 19, "", Role::kArmorKind, 7, kKindColumns},
    {"RadioGroup5", ControlClass::kRadioGroup, {104, 200, 217, 33}, 16, "", Role::kArmorKind, 4, kKindColumns},
    {"RadioGroup4", ControlClass::kRadioGroup, {104, 176, 217, 33}, 15, "", Role::kArmorKind, 3, kKindColumns},
    {"RadioGroup7", ControlClass::kRadioGroup, {104, 264, 217, 33}, 18, "", Role::kArmorKind, 6, kKindColumns},
    {"Edit11", ControlClass::kEdit, {40, 72, 57, 21}, 20, "", Role::kArmorText, kCupolaInput},
    {"RadioGroup10", ControlClass::kRadioGroup, {104, 64, 217, 33}, 21, "", Role::kArmorKind, kCupolaInput, kKindColumns},
    {"RadioGroup11", ControlClass::kRadioGroup, {336, 72, 97, 81}, 22, "Game", Role::kGame},
    {"CheckBox1", ControlClass::kCheckBox, {184, 336, 97, 17}, 23, "Deflection", Role::kDeflection},
}};
// clang-format on

// The help text on the right, read top to bottom as one text.
inline constexpr std::array<std::string_view, 9> kHelpLabels = {"Label11", "Label12", "Label13",
                                                                "Label14", "Label15", "Label16",
                                                                "Label17", "Label18", "Label19"};

// A radio group's items, from the core's lists of choices: an item's
// position is its index.
constexpr std::span<const std::string_view> ItemNames(const ControlRow& entry) {
  switch (entry.role) {
    case Role::kShellType:
      return kShellTypeNames;
    case Role::kGame:
      return kGameNames;
    case Role::kArmorKind:
      if (entry.row == kCupolaInput) return kCupolaKindNames;
      return kHitRowKindNames;
    default:
      return {};
  }
}

// An edit box's text when the window opens.
inline std::string StartText(const ControlRow& entry, const Target& start) {
  switch (entry.role) {
    case Role::kArmorText:
      return start.armorText[static_cast<std::size_t>(entry.row)];
    case Role::kPenetration:
      return start.penetrationText;
    case Role::kResult:
      return kStartResultText;
    default:
      return std::string(entry.caption);
  }
}

// A radio group's selected item when the window opens.
constexpr int StartItemIndex(const ControlRow& entry, const Target& start) {
  switch (entry.role) {
    case Role::kArmorKind:
      return start.kindIndex[static_cast<std::size_t>(entry.row)];
    case Role::kShellType:
      return start.shellTypeIndex;
    case Role::kGame:
      return start.gameIndex;
    default:
      return -1;
  }
}

// What a screen reader calls a box or group: the label beside it names it
// on sight, the creation order puts every label first, so each is named
// outright.
inline std::string AccessibleName(const ControlRow& entry) {
  const auto rowLabel = [&entry] {
    return std::string(kRowLabels[static_cast<std::size_t>(entry.row)]);
  };
  switch (entry.role) {
    case Role::kArmorText:
      return entry.row == kCupolaInput ? "Cupola armor" : "Armor row " + rowLabel();
    case Role::kArmorKind:
      return entry.row == kCupolaInput ? "Cupola armor kind" : "Armor kind row " + rowLabel();
    case Role::kPenetration:
      return "Penetration";
    case Role::kResult:
      return "Chance";
    default:
      return std::string(entry.caption);
  }
}

// The control of a designer name; the table holds every name once.
constexpr const ControlRow& Control(std::string_view name) {
  for (const ControlRow& entry : kControls) {
    if (entry.name == name) return entry;
  }
  throw "no control of that name";
}

}  // namespace armorchance::form1
