#include "vehicles/plain_walker.h"

#include <array>
#include <bitset>
#include <cstddef>
#include <string>

#include "text/utf8.h"
#include "vehicles/json_fault.h"
#include "vehicles/json_number.h"

namespace armorchance::vehicles {
namespace {

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The bytes a string holds as they are, which need no look: not the quote,
// the backslash, a control character or a byte beyond ASCII.
constexpr std::array<bool, 256> kAsIs = [] {
  std::array<bool, 256> as{};
  for (int c = 0x20; c < 0x80; ++c) as[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
  return as;
}();

class Walker {
 public:
  Walker(std::string_view text, JsonEvents& events) : t_(text), events_(events) {}

  WalkEnd Run() {
    while (true) {
      // A value.
      Blanks();
      if (i_ == t_.size()) return WalkEnd::kInvalid;
      const std::size_t at = i_;
      const char c = t_[i_];
      if (c == '{' || c == '[') {
        if (depth_ == kMaxJsonDepth) return WalkEnd::kInvalid;
        const bool object = c == '{';
        inObject_[static_cast<std::size_t>(depth_++)] = object;
        if (!(object ? events_.BeginObject(at) : events_.BeginArray(at))) return WalkEnd::kStopped;
        ++i_;
        Blanks();
        if (i_ == t_.size()) return WalkEnd::kInvalid;
        if (t_[i_] != (object ? '}' : ']')) {
          if (object && !Key()) return end_;
          continue;
        }
        // An empty one closes at once, below.
      } else if (c == '"') {
        std::string_view value;
        if (!String(value)) return end_;
        if (!events_.String(value, at)) return WalkEnd::kStopped;
      } else if (c == '-' || (c >= '0' && c <= '9')) {
        while (i_ < t_.size() && IsNumberTokenChar(t_[i_])) ++i_;
        const std::string_view token = t_.substr(at, i_ - at);
        if (FormOf(token) == NumberForm::kInvalid) return WalkEnd::kInvalid;
        if (!events_.Number(token, at)) return WalkEnd::kStopped;
      } else if (Literal("true")) {
        if (!events_.Bool(true, at)) return WalkEnd::kStopped;
      } else if (Literal("false")) {
        if (!events_.Bool(false, at)) return WalkEnd::kStopped;
      } else if (Literal("null")) {
        if (!events_.Null(at)) return WalkEnd::kStopped;
      } else {
        return WalkEnd::kInvalid;
      }
      // After a value: the end, or what the container holding it allows.
      while (true) {
        Blanks();
        if (depth_ == 0) return i_ == t_.size() ? WalkEnd::kDone : WalkEnd::kInvalid;
        if (i_ == t_.size()) return WalkEnd::kInvalid;
        const bool object = inObject_[static_cast<std::size_t>(depth_ - 1)];
        const char next = t_[i_];
        if (next == ',') {
          ++i_;
          if (object && !Key()) return end_;
          break;
        }
        if (next != (object ? '}' : ']')) return WalkEnd::kInvalid;
        if (!(object ? events_.EndObject(i_) : events_.EndArray(i_))) return WalkEnd::kStopped;
        ++i_;
        --depth_;
      }
    }
  }

 private:
  void Blanks() {
    while (i_ < t_.size() && IsBlank(t_[i_])) ++i_;
  }

  bool Literal(std::string_view word) {
    if (t_.substr(i_, word.size()) != word) return false;
    i_ += word.size();
    return true;
  }

  // A key and its colon, from the blanks before it.
  bool Key() {
    Blanks();
    const std::size_t at = i_;
    std::string_view key;
    if (i_ == t_.size() || t_[i_] != '"' || !String(key)) {
      end_ = WalkEnd::kInvalid;
      return false;
    }
    if (!events_.Key(key, at)) {
      end_ = WalkEnd::kStopped;
      return false;
    }
    Blanks();
    if (i_ == t_.size() || t_[i_] != ':') {
      end_ = WalkEnd::kInvalid;
      return false;
    }
    ++i_;
    return true;
  }

  // The string at i_ (its opening quote), unescaped: a view of the text
  // itself while it has no escape. Sets end_ when it is not JSON.
  bool String(std::string_view& value) {
    end_ = WalkEnd::kInvalid;
    const std::size_t start = ++i_;
    bool wide = false;  // holds a byte beyond ASCII, whose UTF-8 is checked
    bool escaped = false;
    while (true) {
      const std::size_t from = i_;
      std::size_t i = i_;  // a local, which the loop keeps in a register
      while (i < t_.size() && kAsIs[static_cast<unsigned char>(t_[i])]) ++i;
      i_ = i;
      if (i_ == t_.size()) return false;
      const auto c = static_cast<unsigned char>(t_[i_]);
      if (c >= 0x80) {
        wide = true;
        ++i_;
      } else if (c < 0x20) {
        return false;
      }
      // Bytes up to an escape or the end are copied as they come, once the
      // string has had an escape.
      if (escaped) unescaped_.append(t_.substr(from, i_ - from));
      if (c == '"') break;
      if (c != '\\') continue;
      if (!escaped) unescaped_.assign(t_.substr(start, i_ - start));
      escaped = true;
      if (!Unescape()) return false;
    }
    const std::string_view raw = t_.substr(start, i_ - start);
    ++i_;  // the closing quote
    if (wide && FindInvalidUtf8(raw)) return false;
    value = escaped ? std::string_view(unescaped_) : raw;
    return true;
  }

  // One escape at i_ (its backslash), appended to unescaped_.
  bool Unescape() {
    if (i_ + 1 == t_.size()) return false;
    const char e = t_[i_ + 1];
    if (e != 'u') {
      static constexpr std::string_view kEscapes = "\"\\/bfnrt";
      static constexpr std::string_view kMeanings = "\"\\/\b\f\n\r\t";
      const std::size_t k = kEscapes.find(e);
      if (k == std::string_view::npos) return false;
      unescaped_.push_back(kMeanings[k]);
      i_ += 2;
      return true;
    }
    const int unit = EscapedUnit(t_, i_);
    if (unit < 0 || (unit >= 0xDC00 && unit <= 0xDFFF)) return false;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      const int low = EscapedUnit(t_, i_ + 6);
      if (low < 0xDC00 || low > 0xDFFF) return false;
      AppendUtf8(unescaped_, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                                 (static_cast<char32_t>(low) - 0xDC00));
      i_ += 12;
      return true;
    }
    AppendUtf8(unescaped_, static_cast<char32_t>(unit));
    i_ += 6;
    return true;
  }

  std::string_view t_;
  JsonEvents& events_;
  std::size_t i_ = 0;
  int depth_ = 0;
  std::bitset<kMaxJsonDepth> inObject_;
  std::string unescaped_;  // the last string that had an escape
  WalkEnd end_ = WalkEnd::kInvalid;
};

}  // namespace

WalkEnd WalkPlainly(std::string_view text, JsonEvents& events) {
  return Walker(text, events).Run();
}

}  // namespace armorchance::vehicles
