#include "vehicles/simdjson_walker.h"

#include <simdjson.h>

#include <string>
#include <type_traits>
#include <utility>

#include "vehicles/json_number.h"

namespace armorchance::vehicles {
namespace {

namespace od = simdjson::ondemand;

enum class Step { kOn, kStop, kBad };

Step Of(bool handlerGoesOn) { return handlerGoesOn ? Step::kOn : Step::kStop; }

// The token a value begins with; a document gives it as a result, a value
// as it is.
template <typename Value>
bool TokenOf(Value& value, std::string_view& token) {
  if constexpr (std::is_same_v<decltype(value.raw_json_token()), std::string_view>) {
    token = value.raw_json_token();
    return true;
  } else {
    return !value.raw_json_token().get(token);
  }
}

std::string_view TrimRight(std::string_view token) {
  while (!token.empty() && (token.back() == ' ' || token.back() == '\t' || token.back() == '\n' ||
                            token.back() == '\r')) {
    token.remove_suffix(1);
  }
  return token;
}

// One walk over one text: every value in order, each scalar checked as the
// JSON grammar asks (On-Demand checks what it is asked to read, no more).
class OneWalk {
 public:
  OneWalk(od::document& doc, std::string_view text, JsonEvents& events)
      : doc_(doc), text_(text), events_(events) {}

  Step Root() {
    od::json_type type;
    if (doc_.type().get(type)) return Step::kBad;
    if (type != od::json_type::object && type != od::json_type::array) return Step::kBad;
    od::value value;
    if (doc_.get_value().get(value)) return Step::kBad;
    return Value(value);
  }

  // A scalar at the root, walked as the one element of the array it was
  // put in: simdjson reads a root scalar through a buffer of a few bytes,
  // which the blanks after it overflow, and then refuses good JSON.
  Step WrappedScalar() {
    od::array array;
    if (doc_.get_array().get(array)) return Step::kBad;
    int count = 0;
    for (auto result : array) {
      od::value element;
      if (++count > 1 || std::move(result).get(element)) return Step::kBad;
      if (const Step step = Value(element); step != Step::kOn) return step;
    }
    return count == 1 ? Step::kOn : Step::kBad;
  }

 private:
  std::size_t OffsetOf(const char* p) const { return static_cast<std::size_t>(p - text_.data()); }

  // The "}" or "]" just read: the last character before where reading stands.
  std::size_t ClosingOffset() {
    const char* at = nullptr;
    std::size_t end = text_.size();
    if (!doc_.current_location().get(at)) end = OffsetOf(at);
    while (end > 0 && (text_[end - 1] == ' ' || text_[end - 1] == '\t' || text_[end - 1] == '\n' ||
                       text_[end - 1] == '\r')) {
      --end;
    }
    return end - 1;
  }

  template <typename Value>
  Step Scalar(Value& value, od::json_type type) {
    std::string_view token;
    if (!TokenOf(value, token)) return Step::kBad;
    const std::size_t at = OffsetOf(token.data());
    switch (type) {
      case od::json_type::string: {
        std::string_view s;
        if (value.get_string().get(s)) return Step::kBad;
        return Of(events_.String(s, at));
      }
      case od::json_type::number: {
        token = TrimRight(token);
        if (FormOf(token) == NumberForm::kInvalid) return Step::kBad;
        return Of(events_.Number(token, at));
      }
      case od::json_type::boolean: {
        bool b = false;
        if (value.get_bool().get(b)) return Step::kBad;
        return Of(events_.Bool(b, at));
      }
      case od::json_type::null: {
        bool null = false;
        if (value.is_null().get(null) || !null) return Step::kBad;
        return Of(events_.Null(at));
      }
      default:
        return Step::kBad;
    }
  }

  Step Value(od::value& value) {
    od::json_type type;
    if (value.type().get(type)) return Step::kBad;
    if (type == od::json_type::object) {
      std::string_view token;
      od::object object;
      if (!TokenOf(value, token) || value.get_object().get(object)) return Step::kBad;
      if (!events_.BeginObject(OffsetOf(token.data()))) return Step::kStop;
      for (auto result : object) {
        od::field field;
        if (std::move(result).get(field)) return Step::kBad;
        const std::size_t keyAt = OffsetOf(field.key().raw()) - 1;
        std::string_view key;
        if (field.unescaped_key().get(key)) return Step::kBad;
        if (!events_.Key(key, keyAt)) return Step::kStop;
        if (const Step step = Value(field.value()); step != Step::kOn) return step;
      }
      return Of(events_.EndObject(ClosingOffset()));
    }
    if (type == od::json_type::array) {
      std::string_view token;
      od::array array;
      if (!TokenOf(value, token) || value.get_array().get(array)) return Step::kBad;
      if (!events_.BeginArray(OffsetOf(token.data()))) return Step::kStop;
      for (auto result : array) {
        od::value element;
        if (std::move(result).get(element)) return Step::kBad;
        if (const Step step = Value(element); step != Step::kOn) return step;
      }
      return Of(events_.EndArray(ClosingOffset()));
    }
    return Scalar(value, type);
  }

  od::document& doc_;
  std::string_view text_;
  JsonEvents& events_;
};

}  // namespace

struct SimdjsonWalker::Parser {
  od::parser parser;
  std::string padded;  // the text, with the room after it that simdjson reads ahead into
};

SimdjsonWalker::SimdjsonWalker() : parser_(std::make_unique<Parser>()) {}
SimdjsonWalker::~SimdjsonWalker() = default;

WalkEnd SimdjsonWalker::Walk(std::string_view text, JsonEvents& events) {
  const std::size_t first = text.find_first_not_of(" \t\n\r");
  const bool scalar = first != std::string_view::npos && text[first] != '{' && text[first] != '[';
  std::string& padded = parser_->padded;
  padded.reserve(text.size() + 2 + simdjson::SIMDJSON_PADDING);
  padded.clear();
  if (scalar) padded.push_back('[');
  padded.append(text);
  if (scalar) padded.push_back(']');
  od::document doc;
  if (parser_->parser.iterate(padded.data(), padded.size(), padded.capacity()).get(doc)) {
    return WalkEnd::kInvalid;
  }
  OneWalk walk(doc, std::string_view(padded.data() + (scalar ? 1 : 0), text.size()), events);
  switch (scalar ? walk.WrappedScalar() : walk.Root()) {
    case Step::kStop:
      return WalkEnd::kStopped;
    case Step::kBad:
      return WalkEnd::kInvalid;
    case Step::kOn:
      break;
  }
  const char* at = nullptr;
  return doc.current_location().get(at) == simdjson::OUT_OF_BOUNDS ? WalkEnd::kDone
                                                                   : WalkEnd::kInvalid;
}

}  // namespace armorchance::vehicles
