#include "vehicles/nlohmann_walker.h"

#include <cstddef>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "vehicles/json_number.h"

namespace armorchance::vehicles {
namespace {

// Hands the parser the text a byte at a time and counts the bytes it has
// taken, which places each event: the SAX interface gives no offsets.
class CountingIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  CountingIterator(const char* p, std::size_t* taken) : p_(p), taken_(taken) {}
  reference operator*() const { return *p_; }
  CountingIterator& operator++() {
    ++p_;
    ++*taken_;
    return *this;
  }
  bool operator==(const CountingIterator& other) const { return p_ == other.p_; }
  bool operator!=(const CountingIterator& other) const { return p_ != other.p_; }

 private:
  const char* p_;
  std::size_t* taken_;
};

// The text the parser is given: every number that is one by JSON's grammar
// becomes "0" and blanks of the same length, since the parser refuses a
// number that overflows a double (1e400), which JSON allows; the events give
// each number as the original text writes it. A NUL byte, which the parser
// takes for the end of the text, becomes another control character, which
// JSON allows nowhere either. A blank is added at the end so that a number
// is always followed by a character the parser looks at.
std::string WithPlainNumbers(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = c == '\0' ? '\x01' : c;
  out.push_back(' ');
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '"') {
      ++i;
      while (i < text.size() && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
      ++i;
      continue;
    }
    if (c == '-' || (c >= '0' && c <= '9')) {
      const std::size_t start = i;
      while (i < text.size() && IsNumberTokenChar(text[i])) ++i;
      if (FormOf(text.substr(start, i - start)) != NumberForm::kInvalid) {
        out[start] = '0';
        for (std::size_t k = start + 1; k < i; ++k) out[k] = ' ';
      }
      continue;
    }
    ++i;
  }
  return out;
}

class Handler {
 public:
  using json = nlohmann::json;

  Handler(std::string_view text, const std::size_t& taken, JsonEvents& events)
      : text_(text), taken_(taken), events_(events) {}

  bool null() { return events_.Null(taken_ - 4); }
  bool boolean(bool value) { return events_.Bool(value, taken_ - (value ? 4 : 5)); }
  bool number_integer(json::number_integer_t) { return Number(); }
  bool number_unsigned(json::number_unsigned_t) { return Number(); }
  bool number_float(json::number_float_t, const std::string&) { return Number(); }
  bool string(std::string& value) { return events_.String(value, StringStart()); }
  bool binary(json::binary_t&) { return false; }
  bool start_object(std::size_t) { return events_.BeginObject(taken_ - 1); }
  bool key(std::string& key) { return events_.Key(key, StringStart()); }
  bool end_object() { return events_.EndObject(taken_ - 1); }
  bool start_array(std::size_t) { return events_.BeginArray(taken_ - 1); }
  bool end_array() { return events_.EndArray(taken_ - 1); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
    invalid_ = true;
    return false;
  }

  bool Invalid() const { return invalid_; }

 private:
  // Every number reaches the parser as "0": it has taken the "0" and the
  // character after it.
  bool Number() {
    const std::size_t at = taken_ - 2;
    std::size_t end = at;
    while (end < text_.size() && IsNumberTokenChar(text_[end])) ++end;
    return events_.Number(text_.substr(at, end - at), at);
  }

  // The parser has just taken a string's closing quote: its opening quote is
  // the last one before it that no backslash escapes.
  std::size_t StringStart() const {
    std::size_t q = taken_ - 1;
    while (q > 0) {
      --q;
      if (text_[q] != '"') continue;
      std::size_t backslashes = 0;
      while (backslashes < q && text_[q - 1 - backslashes] == '\\') ++backslashes;
      if (backslashes % 2 == 0) return q;
    }
    return 0;
  }

  std::string_view text_;
  const std::size_t& taken_;
  JsonEvents& events_;
  bool invalid_ = false;
};

}  // namespace

WalkEnd WalkWithNlohmann(std::string_view text, JsonEvents& events) {
  const std::string given = WithPlainNumbers(text);
  std::size_t taken = 0;
  Handler handler(text, taken, events);
  const CountingIterator first(given.data(), &taken);
  const CountingIterator last(given.data() + given.size(), &taken);
  if (nlohmann::json::sax_parse(first, last, &handler, nlohmann::json::input_format_t::json,
                                /*strict=*/true, /*ignore_comments=*/false)) {
    return WalkEnd::kDone;
  }
  return handler.Invalid() ? WalkEnd::kInvalid : WalkEnd::kStopped;
}

}  // namespace armorchance::vehicles
