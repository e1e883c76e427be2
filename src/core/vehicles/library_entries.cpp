#include "vehicles/library_entries.h"

#include <cstddef>
#include <variant>

#include "vehicles/json_events.h"
#include "vehicles/json_fault.h"
#include "vehicles/plain_walker.h"
#include "vehicles/vehicle_reader.h"

namespace armorchance::vehicles {
namespace {

// Where each element of a library's arrays begins and ends, whether it is a
// loadout's, and the "name" of each element that is an object with a string
// there. `shapeFault` is set for a text that is no library.
class Elements final : public JsonEvents {
 public:
  struct Span {
    bool loadout = false;
    std::size_t begin = 0;
    std::size_t end = 0;  // 0 while a scalar is open
    std::optional<std::string> name;
  };
  std::vector<Span> spans;
  bool library = false;     // an array, or an object of "vehicles" and "loadouts"
  bool shapeFault = false;  // an object that is not such a library

  explicit Elements(std::string_view text) : text_(text) {}

  bool BeginObject(std::size_t at) override {
    if (depth_ == 0) object_ = true;
    return Open(at);
  }
  bool BeginArray(std::size_t at) override {
    if (depth_ == 0) {
      level_ = 1;
      library = true;
    }
    if (object_ && depth_ == 1) level_ = 2;
    return Open(at);
  }
  bool EndObject(std::size_t at) override { return Close(at); }
  bool EndArray(std::size_t at) override { return Close(at); }
  bool Key(std::string_view key, std::size_t) override {
    if (depth_ == 1 && object_) {
      // The library's object: its keys, each an array.
      loadouts_ = key == "loadouts";
      if (!loadouts_ && key != "vehicles") shapeFault = true;
      library = !shapeFault;
      level_ = 0;
    }
    nameNext_ = level_ > 0 && depth_ == level_ + 1 && key == "name";
    return true;
  }
  bool String(std::string_view value, std::size_t at) override {
    if (nameNext_ && !spans.back().name) spans.back().name = std::string(value);
    return Scalar(at);
  }
  bool Number(std::string_view, std::size_t at) override { return Scalar(at); }
  bool Bool(bool, std::size_t at) override { return Scalar(at); }
  bool Null(std::size_t at) override { return Scalar(at); }

 private:
  // A scalar element ends where the next element or the array's end begins,
  // less the comma and blanks between.
  void EndScalar(std::size_t next) {
    if (spans.empty() || spans.back().end != 0) return;
    std::size_t end = next;
    while (end > spans.back().begin) {
      const char c = text_[end - 1];
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != ',') break;
      --end;
    }
    spans.back().end = end;
  }
  void Element(std::size_t at) {
    EndScalar(at);
    spans.push_back({loadouts_, at, 0, std::nullopt});
  }
  bool Open(std::size_t at) {
    nameNext_ = false;
    if (object_ && depth_ == 1 && level_ != 2) shapeFault = true;  // a key's value not an array
    if (level_ > 0 && depth_ == level_) Element(at);
    ++depth_;
    return true;
  }
  bool Close(std::size_t at) {
    --depth_;
    if (level_ > 0 && depth_ == level_ - 1) EndScalar(at);
    if (level_ > 0 && depth_ == level_) spans.back().end = at + 1;
    return true;
  }
  bool Scalar(std::size_t at) {
    nameNext_ = false;
    if (object_ && depth_ == 1) shapeFault = true;
    if (level_ > 0 && depth_ == level_) Element(at);
    return true;
  }

  std::string_view text_;
  int depth_ = 0;
  int level_ = 0;  // the depth of the elements of the array being walked
  bool object_ = false;
  bool loadouts_ = false;
  bool nameNext_ = false;
};

}  // namespace

std::variant<std::vector<LibraryEntry>, ReadFault> ReadLibraryEntries(std::string_view text) {
  VehicleReader reader(JsonParser::kPlain);
  // A text whose entries are all read, the usual case, is read once.
  std::variant<VehicleText, ReadFault> whole = reader.ReadFile(text, NameClashes::kKept);
  if (auto* read = std::get_if<VehicleText>(&whole)) {
    std::vector<LibraryEntry> entries;
    entries.reserve(read->vehicles.size() + read->loadouts.size());
    for (VehicleRead& v : read->vehicles) {
      LibraryEntry& entry = entries.emplace_back();
      entry.text = read->library ? text.substr(v.begin, v.end - v.begin) : text;
      entry.name = std::move(v.name);
      if (entry.name) {
        entry.target = v.target;
      } else {
        entry.fault = "has no \"name\"";
      }
    }
    for (LoadoutRead& l : read->loadouts) {
      LibraryEntry& entry = entries.emplace_back();
      entry.loadout = true;
      entry.text = text.substr(l.begin, l.end - l.begin);
      entry.name = std::move(l.name);
      entry.shells = std::move(l.shells);
    }
    return entries;
  }
  if (HasByteOrderMark(text) || FindJsonFault(text)) return std::get<ReadFault>(whole);
  Elements elements(text);
  if (WalkPlainly(text, elements) != WalkEnd::kDone || !elements.library || elements.shapeFault) {
    return std::get<ReadFault>(whole);
  }
  std::vector<LibraryEntry> entries;
  entries.reserve(elements.spans.size());
  for (Elements::Span& span : elements.spans) {
    LibraryEntry& entry = entries.emplace_back();
    entry.loadout = span.loadout;
    entry.text = text.substr(span.begin, span.end - span.begin);
    entry.name = std::move(span.name);
    if (entry.text.front() != '{') {
      entry.fault = "is not a JSON object";
      continue;
    }
    if (entry.loadout) {
      // A loadout is read as the one loadout of a library.
      const std::string alone = "{\"loadouts\":[" + std::string(entry.text) + "]}";
      std::variant<VehicleText, ReadFault> one = reader.ReadFile(alone);
      if (auto* fault = std::get_if<ReadFault>(&one)) {
        entry.fault = std::move(fault->message);
      } else {
        entry.shells = std::move(std::get<VehicleText>(one).loadouts.front().shells);
      }
      continue;
    }
    std::variant<VehicleText, ReadFault> one = reader.ReadFile(entry.text);
    if (auto* fault = std::get_if<ReadFault>(&one)) {
      entry.fault = std::move(fault->message);
    } else if (std::get<VehicleText>(one).library) {
      entry.fault = "is a library's object, not a vehicle's";
    } else if (!entry.name) {
      entry.fault = "has no \"name\"";
    } else {
      entry.target = std::get<VehicleText>(one).vehicles.front().target;
    }
  }
  return entries;
}

}  // namespace armorchance::vehicles
