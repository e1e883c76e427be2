#include "vehicles/json_cursor.h"

#include <array>

#include "text/utf8.h"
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

constexpr int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The UTF-16 unit that the \u escape at `at` (its backslash) writes with
// its four hex digits; -1 where there is no such escape.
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

}  // namespace

bool JsonCursor::Refuse(JsonFaultKind kind, std::size_t at) {
  if (!fault_) fault_ = JsonFault{kind, at};
  return false;
}

void JsonCursor::Blanks() {
  while (i_ < t_.size() && IsBlank(t_[i_])) ++i_;
}

bool JsonCursor::Value(JsonValue& value) {
  if (fault_) return false;
  Blanks();
  // The one value at depth 0 is the text's: nothing there is no value at all.
  if (i_ == t_.size()) return depth_ == 0 ? Refuse(JsonFaultKind::kEmpty, 0) : Syntax();
  value.at = i_;
  const char c = t_[i_];
  if (c == '{' || c == '[') {
    if (depth_ == kMaxJsonDepth) return Refuse(JsonFaultKind::kTooDeep, i_);
    inObject_[static_cast<std::size_t>(depth_++)] = c == '{';
    ++i_;
    next_ = Next::kOpened;
    value.type = c == '{' ? JsonValue::Type::kObject : JsonValue::Type::kArray;
    return true;
  }
  if (c == '"') {
    value.type = JsonValue::Type::kString;
    if (!String(valueBuffer_, value.text)) return false;
  } else if (c == '-' || (c >= '0' && c <= '9')) {
    while (i_ < t_.size() && IsNumberTokenChar(t_[i_])) ++i_;
    value.type = JsonValue::Type::kNumber;
    value.text = t_.substr(value.at, i_ - value.at);
    if (FormOf(value.text) == NumberForm::kInvalid) {
      return Refuse(JsonFaultKind::kSyntax, value.at);
    }
  } else {
    static constexpr std::array<std::string_view, 3> kWords = {"true", "false", "null"};
    std::size_t w = 0;
    while (w < kWords.size() && t_.substr(i_, kWords[w].size()) != kWords[w]) ++w;
    if (w == kWords.size()) return Syntax();
    i_ += kWords[w].size();
    value.type = w == 2 ? JsonValue::Type::kNull : JsonValue::Type::kBool;
    value.boolean = w == 0;
  }
  next_ = Next::kAfter;
  return true;
}

bool JsonCursor::Close(char bracket) {
  if (i_ == t_.size() || t_[i_] != bracket) return Syntax();
  endAt_ = i_++;
  --depth_;
  next_ = Next::kAfter;
  return false;
}

bool JsonCursor::NextKey(std::string_view& key, std::size_t& at) {
  if (fault_) return false;
  Blanks();
  if (next_ == Next::kOpened) {
    if (i_ < t_.size() && t_[i_] == '}') return Close('}');
    return Key(key, at);
  }
  if (i_ < t_.size() && t_[i_] == ',') {
    ++i_;
    Blanks();
    return Key(key, at);
  }
  return Close('}');
}

bool JsonCursor::NextItem() {
  if (fault_) return false;
  Blanks();
  if (next_ == Next::kOpened) {
    if (i_ < t_.size() && t_[i_] == ']') return Close(']');
    next_ = Next::kValue;
    return true;
  }
  if (i_ < t_.size() && t_[i_] == ',') {
    ++i_;
    next_ = Next::kValue;
    return true;
  }
  return Close(']');
}

bool JsonCursor::Key(std::string_view& key, std::size_t& at) {
  at = i_;
  if (i_ == t_.size() || t_[i_] != '"') return Syntax();
  if (!String(keyBuffer_, key)) return false;
  Blanks();
  if (i_ == t_.size() || t_[i_] != ':') return Syntax();
  ++i_;
  next_ = Next::kValue;
  return true;
}

bool JsonCursor::SkipTo(int depth) {
  while (!fault_) {
    if (next_ == Next::kValue) {
      JsonValue value;
      Value(value);
    } else if (depth_ <= depth && next_ == Next::kAfter) {
      return true;
    } else if (inObject_[static_cast<std::size_t>(depth_ - 1)]) {
      std::string_view key;
      std::size_t at = 0;
      NextKey(key, at);
    } else {
      NextItem();
    }
  }
  return false;
}

bool JsonCursor::End() {
  if (fault_) return false;
  Blanks();
  return i_ == t_.size() || Syntax();
}

// The string at i_ (its opening quote), unescaped: a view of the text
// itself while it has no escape, else of `buffer`.
bool JsonCursor::String(std::string& buffer, std::string_view& value) {
  const std::size_t start = ++i_;
  bool wide = false;  // holds a byte beyond ASCII, whose UTF-8 is checked
  bool escaped = false;
  while (true) {
    const std::size_t from = i_;
    std::size_t i = i_;  // a local, which the loop keeps in a register
    while (i < t_.size() && kAsIs[static_cast<unsigned char>(t_[i])]) ++i;
    i_ = i;
    if (i_ == t_.size()) return Syntax();
    const auto c = static_cast<unsigned char>(t_[i_]);
    if (c >= 0x80) {
      wide = true;
      ++i_;
    } else if (c < 0x20) {
      return Syntax();
    }
    // Bytes up to an escape or the end are copied as they come, once the
    // string has had an escape.
    if (escaped) buffer.append(t_.substr(from, i_ - from));
    if (c == '"') break;
    if (c != '\\') continue;
    if (!escaped) buffer.assign(t_.substr(start, i_ - start));
    escaped = true;
    if (!Unescape(buffer)) return false;
  }
  const std::string_view raw = t_.substr(start, i_ - start);
  ++i_;  // the closing quote
  if (wide) {
    if (const std::optional<std::size_t> bad = FindInvalidUtf8(raw)) {
      return Refuse(JsonFaultKind::kInvalidUtf8, start + *bad);
    }
  }
  value = escaped ? std::string_view(buffer) : raw;
  return true;
}

// One escape at i_ (its backslash), appended to `buffer`.
bool JsonCursor::Unescape(std::string& buffer) {
  if (i_ + 1 == t_.size()) return Syntax();
  const char e = t_[i_ + 1];
  if (e != 'u') {
    static constexpr std::string_view kEscapes = "\"\\/bfnrt";
    static constexpr std::string_view kMeanings = "\"\\/\b\f\n\r\t";
    const std::size_t k = kEscapes.find(e);
    if (k == std::string_view::npos) return Syntax();
    buffer.push_back(kMeanings[k]);
    i_ += 2;
    return true;
  }
  const int unit = EscapedUnit(t_, i_);
  if (unit < 0) return Syntax();
  if (unit >= 0xDC00 && unit <= 0xDFFF) return Refuse(JsonFaultKind::kUnpairedSurrogate, i_);
  if (unit >= 0xD800 && unit <= 0xDBFF) {
    const int low = EscapedUnit(t_, i_ + 6);
    if (low < 0xDC00 || low > 0xDFFF) return Refuse(JsonFaultKind::kUnpairedSurrogate, i_);
    AppendUtf8(buffer, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                           (static_cast<char32_t>(low) - 0xDC00));
    i_ += 12;
    return true;
  }
  AppendUtf8(buffer, static_cast<char32_t>(unit));
  i_ += 6;
  return true;
}

std::optional<JsonFault> FindJsonFault(std::string_view text) {
  if (HasByteOrderMark(text)) return JsonFault{JsonFaultKind::kByteOrderMark, 0};
  if (const std::optional<std::size_t> bad = FindInvalidUtf8(text)) {
    return JsonFault{JsonFaultKind::kInvalidUtf8, *bad};
  }
  JsonCursor cursor(text);
  if (cursor.SkipTo(0)) cursor.End();
  return cursor.Fault();
}

}  // namespace armorchance::vehicles
