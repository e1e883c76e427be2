#include "cli/file_access.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>

#include "cli/path_text.h"

namespace armorchance::cli {
namespace {

namespace fs = std::filesystem;

std::string Errno(int error) { return std::strerror(error); }

// Closes a descriptor when it goes out of scope.
struct Fd {
  int fd = -1;
  explicit Fd(int f) : fd(f) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

std::string SizeLimit() { return vehicles::SizeLimitText(); }

// The name a new file beside `path` begins with, before mkstemp's six.
std::string NewFilePrefix(const fs::path& path) {
  return "." + path.filename().string() + ".armorchance-new.";
}

// Reads until the end, or until the text is past the limit; -1 (errno set)
// on a failed read.
int ReadAll(int fd, std::string& text) {
  char buf[1 << 16];
  while (text.size() <= kMaxInputBytes) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      // A pipe whose writer has not written yet.
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, -1) < 0 && errno != EINTR) return -1;
      continue;
    }
    if (n < 0) return -1;
    if (n == 0) return 0;
    text.append(buf, static_cast<std::size_t>(n));
  }
  return 0;
}

// Why the lock file beside a library cannot be made, from the create's errno.
std::string LockNotMade(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return "cannot be made: permission to write in its folder is denied (" + Errno(error) + ")";
    case EROFS:
      return "cannot be made: its folder is read-only (" + Errno(error) + ")";
    default:
      return "cannot be opened (" + Errno(error) + ")";
  }
}

}  // namespace

std::variant<std::string, ReadFailure> ReadBounded(const fs::path& path, std::string shown) {
  if (shown.empty()) shown = PathText(path);
  // Without blocking: a FIFO with no writer would hold the open forever.
  const Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.fd < 0) {
    const int error = errno;
    return ReadFailure{error == ENOENT, shown + ": cannot be read: " + Errno(error)};
  }
  struct stat st {};
  if (::fstat(fd.fd, &st) != 0)
    return ReadFailure{false, shown + ": cannot be read: " + Errno(errno)};
  const auto refuse = [&](std::string_view what) {
    return ReadFailure{false, shown + ": " + std::string(what) +
                                  ", not a file to read; vehicle files are regular files or "
                                  "pipes"};
  };
  std::string text;
  if (S_ISREG(st.st_mode)) {
    if (static_cast<std::size_t>(st.st_size) > kMaxInputBytes) {
      return ReadFailure{false, shown + ": holds " + std::to_string(st.st_size) +
                                    " bytes, more than the " + SizeLimit() +
                                    " a vehicle file may hold"};
    }
    text.reserve(static_cast<std::size_t>(st.st_size));
  } else if (S_ISFIFO(st.st_mode)) {
    struct statfs fsInfo {};
    const bool named = ::fstatfs(fd.fd, &fsInfo) != 0 || fsInfo.f_type != PIPEFS_MAGIC;
    // A FIFO that no program has open for writing reads as its end at once.
    char first = 0;
    const ssize_t n = ::read(fd.fd, &first, 1);
    if (n == 0 && named) return refuse("is a FIFO that no program writes to");
    if (n < 0 && errno != EAGAIN)
      return ReadFailure{false, shown + ": cannot be read: " + Errno(errno)};
    if (n == 1) text.push_back(first);
    if (n == 0) return text;
  } else if (S_ISDIR(st.st_mode)) {
    return refuse("is a directory");
  } else if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) {
    return refuse("is a device");
  } else {
    return refuse("is neither a regular file nor a pipe");
  }
  if (ReadAll(fd.fd, text) != 0)
    return ReadFailure{false, shown + ": cannot be read: " + Errno(errno)};
  if (text.size() > kMaxInputBytes) {
    return ReadFailure{false,
                       shown + ": holds more than the " + SizeLimit() + " a vehicle file may hold"};
  }
  return text;
}

fs::path FinalTarget(const fs::path& path) {
  fs::path p = path;
  // As many links as the system itself follows (its SYMLOOP_MAX).
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(p, ec)) || ec) return p;
    const fs::path to = fs::read_symlink(p, ec);
    if (ec) return p;
    p = to.is_absolute() ? to : p.parent_path() / to;
  }
  return p;
}

namespace {

// When a save last took the lock on `fd`'s file, as the file's time says.
timespec LockTakenAt(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return timespec{};
  return st.st_mtim;
}

}  // namespace

std::optional<FileLock> FileLock::Take(const fs::path& file, std::chrono::milliseconds wait,
                                       std::string* why) {
  const fs::path lockPath = file.string() + ".lock";
  const std::string shown = PathText(lockPath);
  int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
  const int createError = errno;
  // A lock that is there already can be taken through a read-only open.
  if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
    fd = ::open(lockPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  }
  if (fd < 0) {
    // No lock there to open: the create's failure is the one that says why.
    *why = "its lock " + shown + " " +
           (errno == ENOENT ? LockNotMade(createError) : "cannot be opened (" + Errno(errno) + ")");
    return std::nullopt;
  }
  // The wait runs from the last time a save took the lock: saves that queue
  // behind each other all get their turn, and only one holder that keeps the
  // lock the whole wait gives up the others.
  auto until = std::chrono::steady_clock::now() + wait;
  timespec lastTaken = LockTakenAt(fd);
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) {
      *why = "its lock " + shown + " cannot be taken (" + Errno(errno) + ")";
      ::close(fd);
      return std::nullopt;
    }
    if (std::chrono::steady_clock::now() >= until) {
      *why = "another save held its lock " + shown + " for all of the " +
             std::to_string(std::chrono::duration_cast<std::chrono::seconds>(wait).count()) +
             " seconds a save waits; run the command again once it is done";
      ::close(fd);
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const timespec taken = LockTakenAt(fd);
    if (taken.tv_sec != lastTaken.tv_sec || taken.tv_nsec != lastTaken.tv_nsec) {
      lastTaken = taken;
      until = std::chrono::steady_clock::now() + wait;
    }
  }
  // Each save that takes the lock marks the lock file's time, which the
  // saves waiting behind it read as the queue moving.
  ::futimens(fd, nullptr);
  return FileLock(fd);
}

FileLock::FileLock(FileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

FileLock::~FileLock() {
  // Closing the descriptor releases the lock; the lock file stays for the
  // next save, as removing it would let two saves lock two files.
  if (fd_ >= 0) ::close(fd_);
}

bool WriteAllToFd(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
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
  std::error_code ec;
  const fs::path folder = path.parent_path();
  if (!folder.empty()) fs::create_directories(folder, ec);
  if (ec) return shown + ": its folder cannot be made (" + ec.message() + ")";

  struct stat old {};
  const bool existed = ::stat(path.c_str(), &old) == 0;
  std::string temp = (folder / NewFilePrefix(path)).string() + "XXXXXX";
  const Fd fd(::mkstemp(temp.data()));
  if (fd.fd < 0) {
    return shown + ": a new file beside it cannot be made (" + Errno(errno) +
           "); the old file is unchanged";
  }
  const auto fail = [&](const std::string& what, int error) {
    ::unlink(temp.c_str());
    return shown + ": " + what + " (" + Errno(error) + "); the old file is unchanged";
  };
  mode_t mode = 0;
  if (existed) {
    mode = old.st_mode & 07777;
  } else {
    // mkstemp gives 0600; a new file gets what the umask lets through.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (::fchmod(fd.fd, mode) != 0) return fail("cannot be written", errno);
  // Root saving another's library keeps it theirs; anyone else cannot give a
  // file away, and the file becomes the saver's as any rewrite would.
  if (existed && (old.st_uid != ::geteuid() || old.st_gid != ::getegid())) {
    if (::fchown(fd.fd, old.st_uid, old.st_gid) != 0 && errno != EPERM) {
      return fail("cannot be written", errno);
    }
  }
  step(SaveStep::kWrite);
  if (!write(fd.fd, contents)) return fail("cannot be written", errno);
  step(SaveStep::kSync);
  if (::fsync(fd.fd) != 0) return fail("cannot be written", errno);
  step(SaveStep::kRename);
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot be replaced", errno);
  // The rename itself reaches the disk with its folder.
  const Fd dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.fd >= 0) ::fsync(dir.fd);
  return {};
}

std::variant<FoundFile, std::string> FindFile(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return FoundFile::kNone;
    return Errno(errno);
  }
  return (st.st_mode & 0222) == 0 ? FoundFile::kReadOnly : FoundFile::kWritable;
}

void RemoveUnfinishedSaves(const fs::path& path) {
  const std::string prefix = NewFilePrefix(path);
  std::error_code ec;
  const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() == prefix.size() + 6 && name.starts_with(prefix) && it->is_regular_file(ec)) {
      fs::remove(it->path(), ec);
    }
  }
}

}  // namespace armorchance::cli
