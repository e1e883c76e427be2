// Runs a plan of command lines as Windows programs, in one start of Wine:
// run_plan_win32 PLAN. PLAN holds records of NUL-ended fields:
//   LANE FOLDER APPDATA STDIN STDOUT STDERR STATUS COUNT ARG...
// Each runs ARG... (the program first) in FOLDER with APPDATA set, its input
// from STDIN, its outputs added to STDOUT and STDERR and its exit status, a
// line, to STATUS. The records of one LANE run one after another in the
// plan's order; the lanes run side by side, all of them at once (at most 64).
// The arguments, UTF-8 in the plan, reach the program in UTF-16 as a shell's
// would under Wine: a byte that is no UTF-8 becomes U+FFFD.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int n =
      ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
  return wide;
}

// One argument as the C runtime's start-up splits a command line back.
void AppendQuoted(std::wstring& line, const std::wstring& arg) {
  if (!line.empty()) line += L' ';
  if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    line += arg;
    return;
  }
  line += L'"';
  std::size_t slashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++slashes;
      continue;
    }
    line.append(c == L'"' ? 2 * slashes + 1 : slashes, L'\\');
    slashes = 0;
    line += c;
  }
  line.append(2 * slashes, L'\\');
  line += L'"';
}

// This program's environment with APPDATA set to `appData`, sorted as
// Windows asks of a block.
std::wstring EnvironmentWith(const std::wstring& appData) {
  std::vector<std::wstring> vars;
  wchar_t* block = ::GetEnvironmentStringsW();
  for (const wchar_t* p = block; *p != L'\0'; p += wcslen(p) + 1) {
    std::wstring var(p);
    if (_wcsnicmp(var.c_str(), L"APPDATA=", 8) != 0) vars.push_back(var);
  }
  ::FreeEnvironmentStringsW(block);
  vars.push_back(L"APPDATA=" + appData);
  std::sort(vars.begin(), vars.end(), [](const std::wstring& a, const std::wstring& b) {
    return _wcsicmp(a.c_str(), b.c_str()) < 0;
  });
  std::wstring out;
  for (const std::wstring& var : vars) out += var + L'\0';
  out += L'\0';
  return out;
}

HANDLE Inherited(const std::wstring& path, bool append) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return ::CreateFileW(path.c_str(), append ? FILE_APPEND_DATA : GENERIC_READ,
                       FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                       append ? OPEN_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

struct Record {
  std::string lane;
  std::wstring folder, appData, in, out, err, status;
  std::vector<std::wstring> args;
};

struct Running {
  PROCESS_INFORMATION process{};
  std::wstring status;
};

bool Start(const Record& r, Running& running) {
  std::wstring line;
  for (const std::wstring& arg : r.args) AppendQuoted(line, arg);
  std::wstring environment = EnvironmentWith(r.appData);
  STARTUPINFOW start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = Inherited(r.in, false);
  start.hStdOutput = Inherited(r.out, true);
  start.hStdError = Inherited(r.err, true);
  const bool started = ::CreateProcessW(r.args[0].c_str(), line.data(), nullptr, nullptr, TRUE,
                                        CREATE_UNICODE_ENVIRONMENT, environment.data(),
                                        r.folder.c_str(), &start, &running.process) != 0;
  for (HANDLE h : {start.hStdInput, start.hStdOutput, start.hStdError}) {
    if (h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
  }
  running.status = r.status;
  if (!started) std::fprintf(stderr, "run_plan_win32: cannot start (error %lu)\n", GetLastError());
  return started;
}

bool Finish(Running& running) {
  ::WaitForSingleObject(running.process.hProcess, INFINITE);
  DWORD code = 0;
  ::GetExitCodeProcess(running.process.hProcess, &code);
  ::CloseHandle(running.process.hProcess);
  ::CloseHandle(running.process.hThread);
  const HANDLE status = Inherited(running.status, true);
  const std::string text = std::to_string(code) + "\n";
  DWORD written = 0;
  const bool ok =
      ::WriteFile(status, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) != 0;
  ::CloseHandle(status);
  return ok;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: run_plan_win32 PLAN\n");
    return 2;
  }
  std::ifstream plan(argv[1], std::ios::binary);
  std::vector<std::string> fields;
  for (std::string field; std::getline(plan, field, '\0');) fields.push_back(field);
  std::vector<Record> records;
  for (std::size_t i = 0; i + 8 <= fields.size();) {
    Record r;
    r.lane = fields[i];
    r.folder = Wide(fields[i + 1]);
    r.appData = Wide(fields[i + 2]);
    r.in = Wide(fields[i + 3]);
    r.out = Wide(fields[i + 4]);
    r.err = Wide(fields[i + 5]);
    r.status = Wide(fields[i + 6]);
    const std::size_t count = std::stoul(fields[i + 7]);
    i += 8;
    for (std::size_t a = 0; a < count && i < fields.size(); ++a)
      r.args.push_back(Wide(fields[i++]));
    records.push_back(std::move(r));
  }
  // Each lane's records in order, and the one of each that runs.
  std::vector<std::string> laneNames;
  std::vector<std::vector<const Record*>> lanes;
  for (const Record& r : records) {
    const std::size_t lane = static_cast<std::size_t>(
        std::find(laneNames.begin(), laneNames.end(), r.lane) - laneNames.begin());
    if (lane == laneNames.size()) {
      laneNames.push_back(r.lane);
      lanes.emplace_back();
    }
    lanes[lane].push_back(&r);
  }
  if (lanes.size() > MAXIMUM_WAIT_OBJECTS) {
    std::fprintf(stderr, "run_plan_win32: more than %d lanes\n", MAXIMUM_WAIT_OBJECTS);
    return 2;
  }
  std::vector<Running> running(lanes.size());
  std::vector<std::size_t> next(lanes.size(), 0);
  std::vector<std::size_t> busy;  // the lanes with a program running
  for (std::size_t lane = 0; lane < lanes.size(); ++lane) {
    if (!Start(*lanes[lane][next[lane]++], running[lane])) return 1;
    busy.push_back(lane);
  }
  bool ok = true;
  while (!busy.empty()) {
    std::vector<HANDLE> handles;
    for (std::size_t lane : busy) handles.push_back(running[lane].process.hProcess);
    const DWORD woke = ::WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(),
                                                FALSE, INFINITE);
    const std::size_t index = woke - WAIT_OBJECT_0;
    if (index >= busy.size()) return 1;
    const std::size_t lane = busy[index];
    ok = Finish(running[lane]) && ok;
    if (next[lane] < lanes[lane].size()) {
      if (!Start(*lanes[lane][next[lane]++], running[lane])) return 1;
    } else {
      busy.erase(busy.begin() + static_cast<std::ptrdiff_t>(index));
    }
  }
  return ok ? 0 : 1;
}
