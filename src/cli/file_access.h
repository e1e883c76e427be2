#pragma once
// The command line's reads and writes of files that others may also touch:
// vehicle files and the library. Every read has a bound; every save is
// made under a lock and renamed into place, or leaves the old file as it was.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "vehicles/library_editor.h"

namespace armorchance::cli {

// The most a vehicle file, a library or a batch line may hold.
inline constexpr std::size_t kMaxInputBytes = vehicles::kMaxLibraryBytes;

struct ReadFailure {
  bool missing = false;  // there is no such file
  std::string message;   // "PATH: is a directory, not a file to read"
};

// The whole of a regular file or of a pipe that is already open (a shell's
// <(...), /dev/stdin), up to kMaxInputBytes. Anything else (a directory, a
// device, a FIFO that no program writes to) is refused before a byte is read.
// `shown` names the file in messages, PathText(path) when not given.
std::variant<std::string, ReadFailure> ReadBounded(const std::filesystem::path& path,
                                                   std::string shown = {});

// The file a save writes: a symbolic link's target (followed to its end), so
// that the link stays a link.
std::filesystem::path FinalTarget(const std::filesystem::path& path);

// An exclusive lock on PATH.lock beside a file (flock, or LockFileEx on
// Windows), held while it lives.
class FileLock {
 public:
  // Waits up to `wait` for the lock; none, with *why set, when it is not had.
  static std::optional<FileLock> Take(const std::filesystem::path& file,
                                      std::chrono::milliseconds wait, std::string* why);
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&&) = delete;
  ~FileLock();

 private:
  explicit FileLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

// How long a save waits for another save of the same library.
inline constexpr std::chrono::seconds kLockWait{10};

// Writes all of `data` to the open file `fd`; false on any failure.
using WriteAll = std::function<bool(int fd, std::string_view data)>;
bool WriteAllToFd(int fd, std::string_view data);

// Replaces the file with `contents` through a new file in the same folder
// (".NAME.armorchance-new.XXXXXX", a name nothing else takes) that is synced and renamed over it,
// so that a failure at any point leaves the old file as it was. The new file keeps the old one's
// mode and, where it can, its owner; a file made anew follows the umask. Creates the folder when
// needed. Returns why it failed, naming the file as `shown` (never the new file beside it); empty
// on success.
// `before` is told each step as it begins, for a test to stop the save there.
enum class SaveStep { kWrite, kSync, kRename };
std::string ReplaceFile(const std::filesystem::path& path, std::string_view contents,
                        const std::string& shown, const WriteAll& write = WriteAllToFd,
                        const std::function<void(SaveStep)>& before = {});

// What a save finds at a library's place before it reads it: no file, a
// file it may replace, or one that its mode or attribute makes read-only;
// else why it cannot tell, in the system's words.
enum class FoundFile { kNone, kWritable, kReadOnly };
std::variant<FoundFile, std::string> FindFile(const std::filesystem::path& path);

// Removes the new files that saves of `path` killed before their rename
// left beside it; only for a caller that holds the file's lock.
void RemoveUnfinishedSaves(const std::filesystem::path& path);

}  // namespace armorchance::cli
