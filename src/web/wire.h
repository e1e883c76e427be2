#pragma once
// The bytes that pass between the page and the core: little-endian 32-bit
// integers, flags as one byte, doubles as their 8 bytes (so every bit
// arrives), texts as a 32-bit byte count followed by their UTF-8 bytes, and
// lists as a count followed by their items. Write and Read walk a described
// message (message_description.h) field by field.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "message_description.h"

namespace armorchance::web {

class WireWriter {
 public:
  void Clear() { bytes_.clear(); }
  void Int(std::int32_t v) { Raw(&v, sizeof v); }
  void Flag(bool v) { bytes_.push_back(v ? 1 : 0); }
  void Double(double v) { Raw(&v, sizeof v); }
  void Text(std::string_view s) {
    Int(static_cast<std::int32_t>(s.size()));
    Raw(s.data(), s.size());
  }
  const std::vector<unsigned char>& Bytes() const { return bytes_; }

 private:
  // Inline: every field of every answer is written through here.
  void Raw(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    bytes_.insert(bytes_.end(), b, b + n);
  }
  std::vector<unsigned char> bytes_;
};

// Reads what the page wrote; a read past the end gives 0 or an empty text
// and marks the reader as failed, so a short message never reads stray bytes.
class WireReader {
 public:
  explicit WireReader(std::string_view bytes) : bytes_(bytes) {}
  std::int32_t Int() {
    std::int32_t v = 0;
    if (Take(sizeof v)) std::memcpy(&v, bytes_.data() + pos_ - sizeof v, sizeof v);
    return v;
  }
  bool Flag() {
    if (!Take(1)) return false;
    const char b = bytes_[pos_ - 1];
    if (b != 0 && b != 1) failed_ = true;
    return b == 1;
  }
  double Double() {
    double v = 0;
    if (Take(sizeof v)) std::memcpy(&v, bytes_.data() + pos_ - sizeof v, sizeof v);
    return v;
  }
  std::string Text() {
    const std::int32_t n = Int();
    if (n < 0 || !Take(static_cast<std::size_t>(n))) return {};
    return std::string(
        bytes_.substr(pos_ - static_cast<std::size_t>(n), static_cast<std::size_t>(n)));
  }
  // A list's count: at most one item for each byte left, as every item takes
  // one at least.
  std::size_t Count() {
    const std::int32_t n = Int();
    if (n < 0 || static_cast<std::size_t>(n) > bytes_.size() - pos_) {
      failed_ = true;
      return 0;
    }
    return static_cast<std::size_t>(n);
  }
  void Fail() { failed_ = true; }
  bool Failed() const { return failed_; }
  bool AtEnd() const { return pos_ == bytes_.size(); }

 private:
  bool Take(std::size_t n) {
    if (failed_ || bytes_.size() - pos_ < n) {
      failed_ = true;
      return false;
    }
    pos_ += n;
    return true;
  }
  std::string_view bytes_;
  std::size_t pos_ = 0;
  bool failed_ = false;
};

template <class T>
void Write(WireWriter& out, const T& v) {
  constexpr WireKind kind = KindOf<T>();
  if constexpr (kind == WireKind::kInt) {
    out.Int(v);
  } else if constexpr (kind == WireKind::kFlag) {
    out.Flag(v);
  } else if constexpr (kind == WireKind::kDouble) {
    out.Double(v);
  } else if constexpr (kind == WireKind::kText) {
    out.Text(v);
  } else if constexpr (kind == WireKind::kBytes) {
    out.Text(v.data);
  } else if constexpr (kind == WireKind::kOptional) {
    out.Flag(v.has_value());
    if (v) Write(out, *v);
  } else if constexpr (kind == WireKind::kList) {
    out.Int(static_cast<std::int32_t>(v.size()));
    for (const auto& item : v) Write(out, item);
  } else {
    ForEachField<T>([&](const auto& field) { Write(out, v.*(field.member)); });
  }
}

// Reads into `v`; a fixed-size list of another count fails the reader.
template <class T>
void Read(WireReader& in, T& v) {
  constexpr WireKind kind = KindOf<T>();
  if constexpr (kind == WireKind::kInt) {
    v = in.Int();
  } else if constexpr (kind == WireKind::kFlag) {
    v = in.Flag();
  } else if constexpr (kind == WireKind::kDouble) {
    v = in.Double();
  } else if constexpr (kind == WireKind::kText) {
    static_assert(std::is_same_v<T, std::string>, "a text read from the page is a std::string");
    v = in.Text();
  } else if constexpr (kind == WireKind::kBytes) {
    v.data = in.Text();
  } else if constexpr (kind == WireKind::kOptional) {
    if (in.Flag()) {
      Read(in, v.emplace());
    } else {
      v.reset();
    }
  } else if constexpr (kind == WireKind::kList) {
    const std::size_t n = in.Count();
    if constexpr (requires { v.resize(n); }) {
      v.resize(n);
    } else if (n != v.size()) {
      in.Fail();
      return;
    }
    for (auto& item : v) Read(in, item);
  } else {
    ForEachField<T>([&](const auto& field) { Read(in, v.*(field.member)); });
  }
}

}  // namespace armorchance::web
