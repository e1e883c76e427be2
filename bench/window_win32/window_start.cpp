// The Win32 window's start time against a yardstick's, in turns: from
// starting the program to its first visible window, then closed.
//   window_start WINDOW YARDSTICK [ROUNDS]
// Prints each program's median and their ratio.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Found {
  DWORD process;
  HWND window;
};

HWND VisibleWindowOf(DWORD process) {
  Found found{process, nullptr};
  EnumWindows(
      [](HWND window, LPARAM param) -> BOOL {
        auto* f = reinterpret_cast<Found*>(param);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == f->process && IsWindowVisible(window)) {
          f->window = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found.window;
}

// Seconds from CreateProcess to a visible window; negative on failure.
double StartOnce(const std::string& program) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::string commandLine = "\"" + program + "\"";
  LARGE_INTEGER frequency;
  LARGE_INTEGER begin;
  LARGE_INTEGER end;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&begin);
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return -1;
  }
  HWND window = nullptr;
  const ULONGLONG deadline = GetTickCount64() + 60000;
  while ((window = VisibleWindowOf(process.dwProcessId)) == nullptr) {
    if (GetTickCount64() > deadline) return -1;
    // The window is what is waited on; yield to the starting program.
    Sleep(1);
  }
  QueryPerformanceCounter(&end);
  PostMessageA(window, WM_CLOSE, 0, 0);
  WaitForSingleObject(process.hProcess, 60000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<double>(end.QuadPart - begin.QuadPart) /
         static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: window_start WINDOW YARDSTICK [ROUNDS]\n");
    return 2;
  }
  const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 15;
  std::vector<double> window;
  std::vector<double> yardstick;
  for (int i = 0; i < rounds; ++i) {
    const double w = StartOnce(argv[1]);
    const double y = StartOnce(argv[2]);
    if (w < 0 || y < 0) {
      std::fprintf(stderr, "a program did not show a window\n");
      return 1;
    }
    window.push_back(w);
    yardstick.push_back(y);
  }
  const double w = Median(window);
  const double y = Median(yardstick);
  std::printf("window %.1f ms, one caption %.1f ms, ratio %.2f (medians of %d turns)\n", w * 1e3,
              y * 1e3, w / y, rounds);
  return 0;
}
