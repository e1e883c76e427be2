#pragma once
// The program's own JSON reader: a cursor that the rules pull from, one
// value, key or item at a time, in one pass over the text. It builds
// wherever the core does. A string without escapes is a view of the text
// itself. It stops at the first fault of the text as JSON, and names it as
// FindJsonFault does.

#include <bitset>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace armorchance::vehicles {

enum class JsonFaultKind {
  kByteOrderMark,      // the text begins with EF BB BF
  kInvalidUtf8,        // a byte that is not part of well-formed UTF-8
  kEmpty,              // nothing but blanks
  kUnpairedSurrogate,  // a \uD800 to \uDFFF escape without its other half
  kTooDeep,            // arrays and objects nested more than kMaxJsonDepth deep
  kSyntax,             // anything else that is not JSON
};

// Far deeper than any vehicle file, and within the depth every parser here
// takes.
inline constexpr int kMaxJsonDepth = 512;

struct JsonFault {
  JsonFaultKind kind;
  std::size_t offset;  // where it begins, in bytes
};

// Whether the text begins with a UTF-8 byte-order mark.
constexpr bool HasByteOrderMark(std::string_view text) {
  return text.size() >= 3 && text[0] == '\xEF' && text[1] == '\xBB' && text[2] == '\xBF';
}

// A value as the cursor gives it: a scalar whole, a container by its kind.
struct JsonValue {
  enum class Type { kString, kNumber, kBool, kNull, kObject, kArray } type = Type::kNull;
  std::string_view text;  // a string's value, unescaped; a number's token as written
  bool boolean = false;
  std::size_t at = 0;  // where it begins
};

class JsonCursor {
 public:
  explicit JsonCursor(std::string_view text) : t_(text) {}

  // The value that comes next; an object or an array is opened, to be read
  // by NextKey or NextItem, each until it says false. False at a fault.
  bool Value(JsonValue& value);
  // In the object open innermost: the next key and its colon, its value
  // next; false at the object's end (EndAt() is its "}") or at a fault. The
  // key's view holds until the next key.
  bool NextKey(std::string_view& key, std::size_t& at);
  // In the array open innermost: whether a value comes next; false at the
  // array's end (EndAt() is its "]") or at a fault.
  bool NextItem();
  // Passes over what is left, from where the cursor is, until `depth`
  // containers are open.
  bool SkipTo(int depth);
  // After the one value: only blanks to the end.
  bool End();

  int Depth() const { return depth_; }
  std::size_t Offset() const { return i_; }
  std::size_t EndAt() const { return endAt_; }
  const std::optional<JsonFault>& Fault() const { return fault_; }

 private:
  enum class Next { kValue, kOpened, kAfter };
  bool Syntax() { return Refuse(JsonFaultKind::kSyntax, i_); }
  bool Refuse(JsonFaultKind kind, std::size_t at);
  void Blanks();
  bool Key(std::string_view& key, std::size_t& at);
  bool String(std::string& buffer, std::string_view& value);
  bool Unescape(std::string& buffer);
  bool Close(char bracket);

  std::string_view t_;
  std::size_t i_ = 0;
  int depth_ = 0;
  Next next_ = Next::kValue;
  std::size_t endAt_ = 0;
  std::bitset<kMaxJsonDepth> inObject_;
  std::string keyBuffer_;    // the last key that had an escape
  std::string valueBuffer_;  // the last string value that had an escape
  std::optional<JsonFault> fault_;
};

// The first fault of a text read as JSON, from its start: a byte-order mark
// first, then UTF-8 anywhere, then the JSON grammar (RFC 8259, one value
// with blanks around it), in the text's order.
std::optional<JsonFault> FindJsonFault(std::string_view text);

}  // namespace armorchance::vehicles
