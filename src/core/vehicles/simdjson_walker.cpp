#include "vehicles/simdjson_walker.h"

#include <simdjson.h>

#include <cstdint>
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

// One walk over a text that simdjson's DOM parser has read whole: the
// tape gives the values, unescaped, and the parser's structural indexes
// (one for each token, in the text's order) give where each token begins.
// The DOM parser picks the machine's vector unit at run time, where the
// On-Demand walk is compiled for the baseline x86-64.
class TapeWalk {
 public:
  TapeWalk(std::string_view text, const std::uint32_t* tokens, JsonEvents& events)
      : text_(text), tokens_(tokens), events_(events) {}

  Step Value(simdjson::dom::element element) {
    const std::size_t at = tokens_[next_++];
    switch (element.type()) {
      case simdjson::dom::element_type::OBJECT: {
        if (!events_.BeginObject(at)) return Step::kStop;
        for (const simdjson::dom::key_value_pair field :
             simdjson::dom::object(element.get_object().value_unsafe())) {
          const std::size_t keyAt = tokens_[next_];
          next_ += 2;  // the key and its ":"
          if (!events_.Key(field.key, keyAt)) return Step::kStop;
          if (const Step step = Value(field.value); step != Step::kOn) return step;
          if (text_[tokens_[next_]] == ',') ++next_;
        }
        return Of(events_.EndObject(tokens_[next_++]));
      }
      case simdjson::dom::element_type::ARRAY: {
        if (!events_.BeginArray(at)) return Step::kStop;
        for (const simdjson::dom::element item :
             simdjson::dom::array(element.get_array().value_unsafe())) {
          if (const Step step = Value(item); step != Step::kOn) return step;
          if (text_[tokens_[next_]] == ',') ++next_;
        }
        return Of(events_.EndArray(tokens_[next_++]));
      }
      case simdjson::dom::element_type::STRING:
        return Of(events_.String(element.get_string().value_unsafe(), at));
      case simdjson::dom::element_type::BOOL:
        return Of(events_.Bool(element.get_bool().value_unsafe(), at));
      case simdjson::dom::element_type::NULL_VALUE:
        return Of(events_.Null(at));
      default: {
        // A number runs to the next token, less the blanks before it.
        const std::size_t end = tokens_[next_] < text_.size() ? tokens_[next_] : text_.size();
        const std::string_view token = TrimRight(text_.substr(at, end - at));
        if (FormOf(token) == NumberForm::kInvalid) return Step::kBad;
        return Of(events_.Number(token, at));
      }
    }
  }

 private:
  std::string_view text_;
  const std::uint32_t* tokens_;
  std::size_t next_ = 0;
  JsonEvents& events_;
};

}  // namespace

struct SimdjsonWalker::Parser {
  simdjson::dom::parser dom;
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
  padded.assign(text);
  // The DOM parser reads every text that it finds valid JSON; a text it
  // refuses (an invalid one, or a number beyond a double's range, which JSON
  // allows) goes through the On-Demand walk, which judges as before.
  simdjson::dom::element root;
  if (!parser_->dom.parse(padded.data(), padded.size(), false).get(root)) {
    TapeWalk walk(padded, parser_->dom.implementation->structural_indexes.get(), events);
    switch (walk.Value(root)) {
      case Step::kStop:
        return WalkEnd::kStopped;
      case Step::kBad:
        return WalkEnd::kInvalid;
      case Step::kOn:
        return WalkEnd::kDone;
    }
  }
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
