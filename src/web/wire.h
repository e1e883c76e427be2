#pragma once
// The bytes that pass between the page and the core: little-endian 32-bit
// integers, doubles as their 8 bytes (so every bit arrives), and texts as a
// 32-bit byte count followed by their UTF-8 bytes.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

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
  std::string Text() {
    const std::int32_t n = Int();
    if (n < 0 || !Take(static_cast<std::size_t>(n))) return {};
    return std::string(
        bytes_.substr(pos_ - static_cast<std::size_t>(n), static_cast<std::size_t>(n)));
  }
  bool Failed() const { return failed_; }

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

}  // namespace armorchance::web
