#include "cli/file_access.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>
// The header's own name, not the system's ReplaceFileA.
#undef ReplaceFile

#include <array>
#include <random>
#include <thread>

#include "cli/path_text.h"

namespace armorchance::cli {
namespace {

namespace fs = std::filesystem;

// How long a save retries the replace while another program holds the
// library open, as Windows lets no file that is open be replaced.
constexpr std::chrono::seconds kReplaceWait{5};

// The system's error in the C library's words for the same error elsewhere,
// so that a message reads alike on every system; any other in Windows' own.
std::string ErrorWords(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
      return "No such file or directory";
    case ERROR_ACCESS_DENIED:
      return "Permission denied";
    case ERROR_WRITE_PROTECT:
      return "Read-only file system";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return "No space left on device";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return "another program has the file open";
    case ERROR_INVALID_NAME:
      return "Invalid argument";
    default:
      break;
  }
  wchar_t* words = nullptr;
  const DWORD n = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&words), 0, nullptr);
  std::string text;
  if (n > 0) {
    const std::u8string utf8 = fs::path(std::wstring(words, n)).u8string();
    text.assign(utf8.begin(), utf8.end());
    ::LocalFree(words);
  }
  while (!text.empty() &&
         (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '.')) {
    text.pop_back();
  }
  return text.empty() ? "Windows error " + std::to_string(error) : text;
}

// Closes a handle when it goes out of scope.
struct Handle {
  HANDLE h = INVALID_HANDLE_VALUE;
  explicit Handle(HANDLE handle) : h(handle) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() {
    if (h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
  }
  bool Open() const { return h != INVALID_HANDLE_VALUE; }
};

wchar_t Upper(wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - 32) : c; }

// A file name that Windows takes for a device in any folder: CON, PRN, AUX,
// NUL, COM0 to COM9 and LPT0 to LPT9 (and with ¹ ² ³), CONIN$ and CONOUT$,
// in any case, with any extension, stream or trailing blanks.
bool IsDeviceName(std::wstring_view name) {
  name = name.substr(0, name.find_first_of(L".:"));
  while (!name.empty() && name.back() == L' ') name.remove_suffix(1);
  std::wstring stem;
  for (wchar_t c : name) stem.push_back(Upper(c));
  if (stem == L"CON" || stem == L"PRN" || stem == L"AUX" || stem == L"NUL" || stem == L"CONIN$" ||
      stem == L"CONOUT$") {
    return true;
  }
  if (stem.size() != 4 || (stem.compare(0, 3, L"COM") != 0 && stem.compare(0, 3, L"LPT") != 0)) {
    return false;
  }
  const wchar_t last = stem[3];
  return (last >= L'0' && last <= L'9') || last == L'\u00b9' || last == L'\u00b2' ||
         last == L'\u00b3';
}

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// A path that names a device: by a device's name, or in the device
// namespace (\\.\, and \\?\ other than before a drive or a share).
bool NamesDevice(const fs::path& path) {
  const std::wstring& p = path.native();
  if (p.size() >= 4 && IsSeparator(p[0]) && IsSeparator(p[1]) && (p[2] == L'.' || p[2] == L'?') &&
      IsSeparator(p[3])) {
    if (p[2] == L'.') return true;
    const std::wstring_view rest = std::wstring_view(p).substr(4);
    const bool drive = rest.size() >= 2 && rest[1] == L':';
    const bool share = rest.size() >= 4 && Upper(rest[0]) == L'U' && Upper(rest[1]) == L'N' &&
                       Upper(rest[2]) == L'C' && IsSeparator(rest[3]);
    if (!drive && !share) return true;
  }
  if (p.size() >= 4 && p[0] == L'\\' && p[1] == L'?' && p[2] == L'?' && p[3] == L'\\') return true;
  return IsDeviceName(path.filename().native());
}

std::string SizeLimit() { return vehicles::SizeLimitText(); }

// The name a new file beside `path` begins with, before its six.
std::wstring NewFilePrefix(const fs::path& path) {
  return L"." + path.filename().native() + L".armorchance-new.";
}

// Reads until the end, or until the text is past the limit; false, with the
// system's error set, on a failed read.
bool ReadAll(HANDLE h, std::string& text) {
  std::array<char, 1 << 16> buf;
  while (text.size() <= kMaxInputBytes) {
    DWORD n = 0;
    if (!::ReadFile(h, buf.data(), static_cast<DWORD>(buf.size()), &n, nullptr)) {
      // A pipe's writer that has closed its end.
      return ::GetLastError() == ERROR_BROKEN_PIPE;
    }
    if (n == 0) return true;
    text.append(buf.data(), n);
  }
  return true;
}

// Why the lock file beside a library cannot be made, from the create's error.
std::string LockNotMade(DWORD error) {
  switch (error) {
    case ERROR_ACCESS_DENIED:
      return "cannot be made: permission to write in its folder is denied (" + ErrorWords(error) +
             ")";
    case ERROR_WRITE_PROTECT:
      return "cannot be made: its folder is read-only (" + ErrorWords(error) + ")";
    default:
      return "cannot be opened (" + ErrorWords(error) + ")";
  }
}

// When a save last took the lock on `h`'s file, as the file's time says.
std::uint64_t LockTakenAt(HANDLE h) {
  FILETIME written{};
  if (!::GetFileTime(h, nullptr, nullptr, &written)) return 0;
  return (std::uint64_t{written.dwHighDateTime} << 32) | written.dwLowDateTime;
}

bool TakeNow(HANDLE h) {
  OVERLAPPED at{};
  return ::LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at) != 0;
}

}  // namespace

std::variant<std::string, ReadFailure> ReadBounded(const fs::path& path, std::string shown) {
  if (shown.empty()) shown = PathText(path);
  const auto refuse = [&](std::string_view what) {
    return ReadFailure{false, shown + ": " + std::string(what) +
                                  ", not a file to read; vehicle files are regular files or "
                                  "pipes"};
  };
  // Opening a device may already act on it (a serial port's lines, a
  // console's input), so its name is refused before the open.
  if (NamesDevice(path)) return refuse("is a device");
  // Folders open too, so that they are named as what they are.
  const Handle file(::CreateFileW(path.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file.Open()) {
    const DWORD error = ::GetLastError();
    return ReadFailure{error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND,
                       shown + ": cannot be read: " + ErrorWords(error)};
  }
  std::string text;
  switch (::GetFileType(file.h)) {
    case FILE_TYPE_DISK: {
      BY_HANDLE_FILE_INFORMATION info{};
      if (!::GetFileInformationByHandle(file.h, &info)) {
        return ReadFailure{false, shown + ": cannot be read: " + ErrorWords(::GetLastError())};
      }
      if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return refuse("is a directory");
      const std::uint64_t size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
      if (size > kMaxInputBytes) {
        return ReadFailure{false, shown + ": holds " + std::to_string(size) +
                                      " bytes, more than the " + SizeLimit() +
                                      " a vehicle file may hold"};
      }
      text.reserve(static_cast<std::size_t>(size));
      break;
    }
    case FILE_TYPE_PIPE:
      break;
    case FILE_TYPE_CHAR:
      return refuse("is a device");
    default:
      return refuse("is neither a regular file nor a pipe");
  }
  if (!ReadAll(file.h, text)) {
    return ReadFailure{false, shown + ": cannot be read: " + ErrorWords(::GetLastError())};
  }
  if (text.size() > kMaxInputBytes) {
    return ReadFailure{false,
                       shown + ": holds more than the " + SizeLimit() + " a vehicle file may hold"};
  }
  return text;
}

fs::path FinalTarget(const fs::path& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    return path;
  }
  // A link: the file at its end, as the system itself follows it.
  const Handle file(::CreateFileW(path.c_str(), 0,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file.Open()) return path;
  std::wstring name(MAX_PATH, L'\0');
  DWORD n = ::GetFinalPathNameByHandleW(file.h, name.data(), static_cast<DWORD>(name.size()), 0);
  if (n >= name.size()) {
    name.resize(n);
    n = ::GetFinalPathNameByHandleW(file.h, name.data(), static_cast<DWORD>(name.size()), 0);
  }
  if (n == 0 || n >= name.size()) return path;
  name.resize(n);
  // \\?\C:\... as C:\..., and \\?\UNC\server\... as \\server\....
  if (name.starts_with(L"\\\\?\\UNC\\")) return L"\\" + name.substr(7);
  if (name.starts_with(L"\\\\?\\")) return name.substr(4);
  return name;
}

std::optional<FileLock> FileLock::Take(const fs::path& file, std::chrono::milliseconds wait,
                                       std::string* why) {
  // Nothing is ever written to a device and its read is refused, so a save
  // into one goes on to that refusal without a lock (its lock's name would
  // be the device too).
  if (NamesDevice(file)) return FileLock(-1);
  const fs::path lockPath = file.native() + L".lock";
  const std::string shown = PathText(lockPath);
  constexpr DWORD kShared = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  HANDLE h = ::CreateFileW(lockPath.c_str(), GENERIC_READ | GENERIC_WRITE, kShared, nullptr,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  const DWORD createError = ::GetLastError();
  // A lock that is there already can be taken through a read-only open.
  if (h == INVALID_HANDLE_VALUE &&
      (createError == ERROR_ACCESS_DENIED || createError == ERROR_WRITE_PROTECT)) {
    h = ::CreateFileW(lockPath.c_str(), GENERIC_READ, kShared, nullptr, OPEN_EXISTING,
                      FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    // No lock there to open: the create's failure is the one that says why.
    *why = "its lock " + shown + " " +
           (error == ERROR_FILE_NOT_FOUND ? LockNotMade(createError)
                                          : "cannot be opened (" + ErrorWords(error) + ")");
    return std::nullopt;
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_RDONLY);
  if (fd < 0) {
    ::CloseHandle(h);
    *why = "its lock " + shown + " cannot be opened (too many open files)";
    return std::nullopt;
  }
  FileLock lock(fd);
  // The wait runs from the last time a save took the lock: saves that queue
  // behind each other all get their turn, and only one holder that keeps the
  // lock the whole wait gives up the others.
  auto until = std::chrono::steady_clock::now() + wait;
  std::uint64_t lastTaken = LockTakenAt(h);
  while (!TakeNow(h)) {
    const DWORD error = ::GetLastError();
    if (error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING) {
      *why = "its lock " + shown + " cannot be taken (" + ErrorWords(error) + ")";
      return std::nullopt;
    }
    if (std::chrono::steady_clock::now() >= until) {
      *why = "another save held its lock " + shown + " for all of the " +
             std::to_string(std::chrono::duration_cast<std::chrono::seconds>(wait).count()) +
             " seconds a save waits; run the command again once it is done";
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::uint64_t taken = LockTakenAt(h);
    if (taken != lastTaken) {
      lastTaken = taken;
      until = std::chrono::steady_clock::now() + wait;
    }
  }
  // Each save that takes the lock marks the lock file's time, which the
  // saves waiting behind it read as the queue moving.
  FILETIME now{};
  ::GetSystemTimeAsFileTime(&now);
  ::SetFileTime(h, nullptr, nullptr, &now);
  return lock;
}

FileLock::FileLock(FileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

FileLock::~FileLock() {
  // Closing the handle releases the lock; the lock file stays for the next
  // save, as removing it would let two saves lock two files.
  if (fd_ >= 0) _close(fd_);
}

bool WriteAllToFd(int fd, std::string_view data) {
  while (!data.empty()) {
    const unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(data.size(), 1 << 20));
    const int n = _write(fd, data.data(), chunk);
    if (n <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::string ReplaceFile(const fs::path& path, std::string_view contents, const std::string& shown,
                        const WriteAll& write, const std::function<void(SaveStep)>& before) {
  const auto step = [&](SaveStep s) {
    if (before) before(s);
  };
  if (NamesDevice(path)) return shown + ": is a device, not a file to write; nothing was written";
  std::error_code ec;
  const fs::path folder = path.parent_path();
  if (!folder.empty()) fs::create_directories(folder, ec);
  if (ec) return shown + ": its folder cannot be made (" + ec.message() + ")";

  // A name nothing else takes: six random letters, drawn again on a clash.
  std::random_device seed;
  std::mt19937 draw(seed());
  constexpr std::wstring_view kLetters = L"abcdefghijklmnopqrstuvwxyz0123456789";
  std::wstring temp;
  HANDLE h = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < 100 && h == INVALID_HANDLE_VALUE; ++attempt) {
    temp = (folder / NewFilePrefix(path)).native();
    for (int i = 0; i < 6; ++i) temp.push_back(kLetters[draw() % kLetters.size()]);
    h = ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                      nullptr);
    if (h == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (h == INVALID_HANDLE_VALUE) {
    return shown + ": a new file beside it cannot be made (" + ErrorWords(::GetLastError()) +
           "); the old file is unchanged";
  }
  int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_WRONLY | _O_BINARY);
  if (fd < 0) ::CloseHandle(h);
  const auto fail = [&](const std::string& what, DWORD error) {
    if (fd >= 0) _close(fd);
    fd = -1;
    ::DeleteFileW(temp.c_str());
    return shown + ": " + what + " (" + ErrorWords(error) + "); the old file is unchanged";
  };
  if (fd < 0) return fail("cannot be written", ERROR_TOO_MANY_OPEN_FILES);
  step(SaveStep::kWrite);
  if (!write(fd, contents)) return fail("cannot be written", ::GetLastError());
  step(SaveStep::kSync);
  if (!::FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(fd)))) {
    return fail("cannot be written", ::GetLastError());
  }
  _close(fd);
  fd = -1;
  step(SaveStep::kRename);
  // Windows replaces no file that another program holds open: the replace is
  // tried again for a while before the save gives up.
  const auto until = std::chrono::steady_clock::now() + kReplaceWait;
  while (!::MoveFileExW(temp.c_str(), path.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD error = ::GetLastError();
    const bool held = error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ||
                      error == ERROR_LOCK_VIOLATION;
    if (!held) return fail("cannot be replaced", error);
    if (std::chrono::steady_clock::now() >= until) {
      return fail("cannot be replaced: another program held it open for all of the " +
                      std::to_string(kReplaceWait.count()) +
                      " seconds a save retries; close it and save again",
                  error);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return {};
}

std::variant<FoundFile, std::string> FindFile(const fs::path& path) {
  // A device goes on to the read, which refuses it.
  if (NamesDevice(path)) return FoundFile::kWritable;
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return FoundFile::kNone;
    return ErrorWords(error);
  }
  return (attributes & FILE_ATTRIBUTE_READONLY) && !(attributes & FILE_ATTRIBUTE_DIRECTORY)
             ? FoundFile::kReadOnly
             : FoundFile::kWritable;
}

void RemoveUnfinishedSaves(const fs::path& path) {
  const std::wstring prefix = NewFilePrefix(path);
  std::error_code ec;
  const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::wstring name = it->path().filename().native();
    if (name.size() == prefix.size() + 6 && name.starts_with(prefix) && it->is_regular_file(ec)) {
      fs::remove(it->path(), ec);
    }
  }
}

}  // namespace armorchance::cli
