#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "cli/run_cli.h"

namespace {

// The UTF-8 of an argument; an unpaired surrogate becomes U+FFFD.
std::string Utf8Of(const wchar_t* text) {
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string utf8(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
  utf8.pop_back();
  return utf8;
}

bool IsConsole(DWORD stream) { return ::GetFileType(::GetStdHandle(stream)) == FILE_TYPE_CHAR; }

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
  // The arguments are read as UTF-8 everywhere after this.
  std::vector<std::string> args;
  for (int i = 0; i < argc; ++i) args.push_back(Utf8Of(argv[i]));
  std::vector<const char*> pointers;
  for (const std::string& arg : args) pointers.push_back(arg.c_str());
  pointers.push_back(nullptr);

  // Bytes as they are both ways: LF stays LF, and a Ctrl-Z ends no input.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  // A console shows the UTF-8 written to it, and gets its own code page back.
  const bool console = IsConsole(STD_OUTPUT_HANDLE) || IsConsole(STD_ERROR_HANDLE);
  const UINT codePage = console ? ::GetConsoleOutputCP() : 0;
  if (console) ::SetConsoleOutputCP(CP_UTF8);

  // The batch reads and writes through the C++ streams only.
  std::ios::sync_with_stdio(false);
  const int status =
      armorchance::cli::RunCli(argc, pointers.data(), std::cin, std::cout, std::cerr);
  std::cout.flush();
  std::cerr.flush();
  if (console) ::SetConsoleOutputCP(codePage);
  return status;
}
