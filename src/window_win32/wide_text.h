/*
 * Converts text between UTF-8 and UTF-16 in two calls each: the first measures the output length,
 * and the second fills a buffer of exactly that size. It also reads a window's text as UTF-8.
 */
#pragma once
// Texts between the core's UTF-8 and the Win32 API's UTF-16.

#include <windows.h>

#include <string>
#include <string_view>

namespace armorchance::win32 {

inline std::wstring Wide(std::string_view text) {
  // Empty input returns at once, because the conversion calls fail on a zero-length source.
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), n);
  return wide;
}

inline std::string Utf8(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, text.data(), n, nullptr, nullptr);
  return text;
}

inline std::string WindowTextUtf8(HWND window) {
  // Has room for the terminating null, then is trimmed to the count GetWindowTextW actually
  // copied.
  std::wstring wide(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  const int n = GetWindowTextW(window, wide.data(), static_cast<int>(wide.size()));
  wide.resize(static_cast<std::size_t>(n));
  return Utf8(wide);
}

}  // namespace armorchance::win32
