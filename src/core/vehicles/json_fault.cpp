/*
 * Finds the first fault of a text read as JSON in one forward pass, so every parser refuses a text
 * at the same offset. FindJsonFault checks for a byte-order mark and then for invalid UTF-8 over
 * the whole text before Checker walks the grammar, which lets the walk take any byte of 0x80 or
 * more inside a string as ordinary. Checker does not recurse: a depth counter and a bitset
 * recording which open containers are objects stand in for a stack. Run alternates between reading
 * one value and deciding what may follow it.
 */
#include "vehicles/json_fault.h"

#include <bitset>

#include "text/utf8.h"
#include "vehicles/json_number.h"

namespace armorchance::vehicles {
namespace {

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

constexpr int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

class Checker {
 public:
  explicit Checker(std::string_view text) : t_(text) {}

  std::optional<JsonFault> Run() {
    Blanks();
    // A text of blanks only is kEmpty at offset 0, not a syntax fault at its end.
    if (i_ == t_.size()) return JsonFault{JsonFaultKind::kEmpty, 0};
    while (true) {
      // A value.
      Blanks();
      if (i_ == t_.size()) return Syntax();
      const char c = t_[i_];
      // Opening a container pushes a level. An empty one closes at once and falls through as a
      // finished value; otherwise the loop goes back for the first value, after the first key and
      // colon in an object.
      if (c == '{' || c == '[') {
        // At most kMaxJsonDepth levels may be open: the 513th nested bracket is refused at its own
        // offset, and the bitset index below stays within 0 to 511.
        if (depth_ == kMaxJsonDepth) return JsonFault{JsonFaultKind::kTooDeep, i_};
        inObject_[static_cast<std::size_t>(depth_++)] = c == '{';
        ++i_;
        Blanks();
        if (i_ < t_.size() && t_[i_] == (c == '{' ? '}' : ']')) {
          ++i_;
          --depth_;
        } else if (c == '{') {
          if (auto fault = Key()) return fault;
          continue;
        } else {
          continue;
        }
      } else if (c == '"') {
        if (auto fault = String()) return fault;
      } else if (c == '-' || (c >= '0' && c <= '9')) {
        const std::size_t start = i_;
        while (i_ < t_.size() && IsNumberTokenChar(t_[i_])) ++i_;
        if (FormOf(t_.substr(start, i_ - start)) == NumberForm::kInvalid) {
          return JsonFault{JsonFaultKind::kSyntax, start};
        }
      } else if (!Literal("true") && !Literal("false") && !Literal("null")) {
        return Syntax();
      }
      // After a value: the end, or what the container holding it allows.
      while (true) {
        Blanks();
        // At depth 0 the top-level value is done, and only blanks may follow it.
        if (depth_ == 0) {
          if (i_ == t_.size()) return std::nullopt;
          return Syntax();
        }
        if (i_ == t_.size()) return Syntax();
        const bool object = inObject_[static_cast<std::size_t>(depth_ - 1)];
        const char next = t_[i_];
        if (next == ',') {
          ++i_;
          if (object) {
            Blanks();
            if (auto fault = Key()) return fault;
          }
          break;
        }
        if (next != (object ? '}' : ']')) return Syntax();
        ++i_;
        --depth_;
      }
    }
  }

 private:
  JsonFault Syntax() const { return {JsonFaultKind::kSyntax, i_}; }

  void Blanks() {
    while (i_ < t_.size() && IsBlank(t_[i_])) ++i_;
  }

  bool Literal(std::string_view word) {
    if (t_.substr(i_, word.size()) != word) return false;
    i_ += word.size();
    return true;
  }

  // A key and its colon.
  std::optional<JsonFault> Key() {
    if (i_ == t_.size() || t_[i_] != '"') return Syntax();
    if (auto fault = String()) return fault;
    Blanks();
    if (i_ == t_.size() || t_[i_] != ':') return Syntax();
    ++i_;
    return std::nullopt;
  }

  std::optional<JsonFault> String() {
    ++i_;  // the opening quote
    while (true) {
      if (i_ == t_.size()) return Syntax();
      const auto c = static_cast<unsigned char>(t_[i_]);
      if (c == '"') {
        ++i_;
        return std::nullopt;
      }
      // Raw control characters may not appear inside a string; bytes of 0x80 or more pass, since
      // UTF-8 was already checked.
      if (c < 0x20) return Syntax();
      if (c != '\\') {
        ++i_;
        continue;
      }
      if (i_ + 1 == t_.size()) return Syntax();
      const char e = t_[i_ + 1];
      if (e != 'u') {
        if (std::string_view("\"\\/bfnrt").find(e) == std::string_view::npos) return Syntax();
        i_ += 2;
        continue;
      }
      const int unit = EscapedUnit(t_, i_);
      if (unit < 0) return Syntax();
      if (unit >= 0xDC00 && unit <= 0xDFFF) return JsonFault{JsonFaultKind::kUnpairedSurrogate, i_};
      if (unit >= 0xD800 && unit <= 0xDBFF) {
        const int low = EscapedUnit(t_, i_ + 6);
        if (low < 0xDC00 || low > 0xDFFF) return JsonFault{JsonFaultKind::kUnpairedSurrogate, i_};
        i_ += 6;
      }
      i_ += 6;
    }
  }

  std::string_view t_;
  std::size_t i_ = 0;
  int depth_ = 0;
  std::bitset<kMaxJsonDepth> inObject_;
};

}  // namespace

int EscapedUnit(std::string_view text, std::size_t at) {
  if (at > text.size() || text.size() - at < 6 || text[at] != '\\' || text[at + 1] != 'u') {
    return -1;
  }
  int value = 0;
  for (std::size_t k = at + 2; k < at + 6; ++k) {
    const int h = HexValue(text[k]);
    if (h < 0) return -1;
    value = value * 16 + h;
  }
  return value;
}

std::optional<JsonFault> FindJsonFault(std::string_view text) {
  // The mark is checked first: its bytes are well-formed UTF-8 and would otherwise reach the
  // grammar as a syntax fault at 0.
  if (HasByteOrderMark(text)) return JsonFault{JsonFaultKind::kByteOrderMark, 0};
  if (const std::optional<std::size_t> bad = FindInvalidUtf8(text)) {
    return JsonFault{JsonFaultKind::kInvalidUtf8, *bad};
  }
  return Checker(text).Run();
}

}  // namespace armorchance::vehicles
