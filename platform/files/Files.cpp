/*
 * Wraps POSIX calls and std::filesystem into operations that report failure through their return
 * value. System errors become an error code and go to one helper, which fills the caller's
 * FileError or logs. Plain writes share one routine that opens, writes and closes the file in
 * place, while replacing goes through a synced scratch file and a rename. The folder overrides are
 * process-wide state behind a mutex, with defaults worked out on each request.
 */
#include "platform/files/Files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <random>
#include <system_error>

#include <fmt/format.h>

#include "platform/files/TextDecoding.h"
#include "platform/log/Log.h"

#ifndef CAROM_CONTENT_DIR
// Fallback when the build gives no path; being relative, it is resolved against the working
// directory.
#define CAROM_CONTENT_DIR "assets"
#endif

namespace carom {
namespace fs = std::filesystem;
namespace {

// An empty path in a field means no override, so the getters fall back to their defaults. The
// mutex guards all three paths.
struct FolderSettings {
  std::mutex mutex;
  fs::path dataFolder;
  fs::path desktopFolder;
  fs::path contentFolder;
};

FolderSettings& settings() {
  static FolderSettings instance;
  return instance;
}

// Saves, the store ledger, the device id and the log are the player's own: no other local user reads them.
constexpr mode_t kFileMode = 0600;
constexpr mode_t kFolderMode = 0700;

std::error_code lastError() { return {errno, std::generic_category()}; }

// not_a_directory counts as missing because the path runs through something that is no folder:
// with a plain file "a", asking for "a/b" gives that code.
bool isMissing(const std::error_code& code) {
  return code == std::errc::no_such_file_or_directory || code == std::errc::not_a_directory;
}

// Returns false in both cases, so a bool operation can return its result directly. A caller that
// passes a FileError gets no log line.
bool fail(FileError* error, std::string_view operation, const fs::path& path, const std::error_code& code) {
  if (error) {
    error->message = code.message();
    error->notFound = isMissing(code);
  } else {
    Log::error(fmt::format("[Files] {} {}: {}", operation, path.string(), code.message()));
  }
  return false;
}

// An unset or relative HOME is replaced by the home in the user's password entry; an empty result
// tells callers that no absolute home was found.
fs::path homeFolder() {
  const char* home = std::getenv("HOME");
  if (!home || home[0] != '/') {
    const passwd* entry = getpwuid(getuid());
    home = entry ? entry->pw_dir : nullptr;
  }
  if (!home || home[0] != '/') return {};
  return home;
}

fs::path defaultDataFolder() {
  // The XDG rules ignore a relative XDG_DATA_HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return fs::path(xdg) / "carom";
  const fs::path home = homeFolder();
  if (home.empty()) return {};
  return home / ".local" / "share" / "carom";
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now so that a failing close (a full disk on some file systems) is seen.
  bool close() {
    const int fd = fd_;
    // Cleared before closing so the destructor does not close the same number again, which by then
    // may belong to another file.
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// write() may take fewer bytes than asked: if it accepts 6 of 10, the next round starts at offset
// 6 with 4 left. An interrupted call is simply repeated.
bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(written);
  }
  return true;
}

bool writeFile(const fs::path& path, std::span<const std::uint8_t> bytes, int mode, std::string_view operation,
               FileError* error) {
  // The mode argument is O_TRUNC or O_APPEND, not permissions. kFileMode applies only when the
  // open creates the file, so an existing file keeps its own.
  Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | mode, kFileMode));
  if (!file.valid() || !writeAll(file.get(), bytes) || !file.close()) return fail(error, operation, path, lastError());
  return true;
}

std::span<const std::uint8_t> asBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

bool syncFolder(const fs::path& folder) {
  Descriptor handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return handle.valid() && ::fsync(handle.get()) == 0;
}

}  // namespace

fs::path Files::dataFolder() {
  FolderSettings& s = settings();
  {
    std::lock_guard lock(s.mutex);
    if (!s.dataFolder.empty()) return s.dataFolder;
  }
  return defaultDataFolder();
}

fs::path Files::desktopFolder() {
  FolderSettings& s = settings();
  {
    std::lock_guard lock(s.mutex);
    if (!s.desktopFolder.empty()) return s.desktopFolder;
  }
  if (const char* xdg = std::getenv("XDG_DESKTOP_DIR"); xdg && xdg[0] == '/') return xdg;
  std::error_code code;
  if (const fs::path home = homeFolder(); !home.empty() && fs::is_directory(home / "Desktop", code)) {
    return home / "Desktop";
  }
  // The lock above is already released here; dataFolder() takes the same non-recursive mutex and
  // would otherwise deadlock.
  return dataFolder();
}

void Files::setDesktopFolder(const fs::path& folder) {
  FolderSettings& s = settings();
  std::lock_guard lock(s.mutex);
  s.desktopFolder = folder;
}

void Files::setDataFolder(const fs::path& folder) {
  FolderSettings& s = settings();
  std::lock_guard lock(s.mutex);
  std::error_code code;
  // Made absolute now so that a later change of working directory does not move the data. An empty
  // path stays empty, since that restores the default.
  const fs::path absolute = folder.empty() ? folder : fs::absolute(folder, code);
  s.dataFolder = code ? folder : absolute;
}

fs::path Files::contentFolder() {
  FolderSettings& s = settings();
  std::lock_guard lock(s.mutex);
  return s.contentFolder.empty() ? fs::path(CAROM_CONTENT_DIR) : s.contentFolder;
}

void Files::setContentFolder(const fs::path& folder) {
  FolderSettings& s = settings();
  std::lock_guard lock(s.mutex);
  s.contentFolder = folder;
}

bool Files::exists(const fs::path& path, FileError* error) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) return true;
  const std::error_code code = lastError();
  // A missing file is an ordinary answer and leaves the FileError untouched; other failures, such
  // as a parent folder that may not be searched, are reported although the answer is also false.
  if (!isMissing(code)) fail(error, "exists", path, code);
  return false;
}

bool Files::isFolder(const fs::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::int64_t Files::size(const fs::path& path, FileError* error) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) return static_cast<std::int64_t>(info.st_size);
  const std::error_code code = lastError();
  if (!isMissing(code)) fail(error, "size", path, code);
  return -1;
}

std::optional<Files::WriteTime> Files::writeTime(const fs::path& path, FileError* error) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    const std::error_code code = lastError();
    if (!isMissing(code)) fail(error, "writeTime", path, code);
    return std::nullopt;
  }
  const auto sinceEpoch = std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec);
  return WriteTime(std::chrono::duration_cast<WriteTime::duration>(sinceEpoch));
}

std::vector<fs::path> Files::listFiles(const fs::path& folder, FileError* error) {
  std::vector<fs::path> files;
  std::error_code code;
  fs::directory_iterator it(folder, code);
  for (; !code && it != fs::directory_iterator(); it.increment(code)) {
    std::error_code typeCode;
    // is_regular_file follows links, so a link to a file is listed too; an entry whose type cannot
    // be read is skipped.
    if (it->is_regular_file(typeCode)) files.push_back(it->path());
  }
  // An error midway discards what was collected, so a partial listing is not mistaken for a full
  // one.
  if (code) {
    fail(error, "listFiles", folder, code);
    return {};
  }
  return files;
}

std::vector<fs::path> Files::listFolders(const fs::path& folder, FileError* error) {
  std::vector<fs::path> folders;
  std::error_code code;
  fs::directory_iterator it(folder, code);
  for (; !code && it != fs::directory_iterator(); it.increment(code)) {
    std::error_code typeCode;
    if (it->is_directory(typeCode)) folders.push_back(it->path());
  }
  if (code) {
    fail(error, "listFolders", folder, code);
    return {};
  }
  return folders;
}

bool Files::removeFolder(const fs::path& folder, FileError* error) {
  std::error_code code;
  fs::remove_all(folder, code);
  if (code) {
    fail(error, "removeFolder", folder, code);
    return false;
  }
  return true;
}

std::optional<Files::Bytes> Files::readBytes(const fs::path& path, FileError* error) {
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.valid()) {
    fail(error, "read", path, lastError());
    return std::nullopt;
  }
  Bytes bytes;
  struct stat info {};
  // The size is only a hint that saves regrowing; the loop reads until end of file, so a file that
  // reports size 0 or grows meanwhile is still read.
  if (::fstat(file.get(), &info) == 0 && info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
  std::uint8_t buffer[65536];
  for (;;) {
    const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      fail(error, "read", path, lastError());
      return std::nullopt;
    }
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  return bytes;
}

std::optional<std::uint8_t> Files::lastByte(const fs::path& path) {
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info {};
  if (!file.valid() || ::fstat(file.get(), &info) != 0 || info.st_size <= 0) return std::nullopt;
  std::uint8_t byte = 0;
  // For a 10-byte file this reads offset 9. If the file shrank since fstat, the read gets 0 bytes
  // and nothing is answered.
  if (::pread(file.get(), &byte, 1, info.st_size - 1) != 1) return std::nullopt;
  return byte;
}

std::optional<std::string> Files::readText(const fs::path& path, FileError* error) {
  std::optional<Bytes> bytes = readBytes(path, error);
  if (!bytes) return std::nullopt;
  return TextDecoding::toUtf8(*bytes);
}

bool Files::writeText(const fs::path& path, std::string_view text, FileError* error) {
  return writeFile(path, asBytes(text), O_TRUNC, "write", error);
}

bool Files::appendText(const fs::path& path, std::string_view text, FileError* error) {
  return writeFile(path, asBytes(text), O_APPEND, "append", error);
}

bool Files::writeBytes(const fs::path& path, std::span<const std::uint8_t> bytes, FileError* error) {
  return writeFile(path, bytes, O_TRUNC, "write", error);
}

bool Files::appendBytes(const fs::path& path, std::span<const std::uint8_t> bytes, FileError* error) {
  return writeFile(path, bytes, O_APPEND, "append", error);
}

bool Files::replaceText(const fs::path& path, std::string_view text, FileError* error) {
  return replaceBytes(path, asBytes(text), error);
}

// The target keeps its old bytes until the rename; afterwards the name belongs to the new file, so
// the old one's permissions are not carried over.
bool Files::replaceBytes(const fs::path& path, std::span<const std::uint8_t> bytes, FileError* error) {
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  fs::path scratch;
  int fd = -1;
  // A clash with an existing name is unlikely; O_EXCL makes sure a clash never overwrites it.
  for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
    // In the target's own folder, because rename() works only within one file system.
    scratch = folder / scratchName();
    fd = ::open(scratch.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kFileMode);
    // Only a name clash is worth another try; after eight clashes fd is still -1 and EEXIST is
    // reported.
    if (fd < 0 && errno != EEXIST) break;
  }
  Descriptor file(fd);
  if (!file.valid()) return fail(error, "replace", path, lastError());

  // Synced before the rename, or a power loss could leave the target's name on a file whose bytes
  // never reached the disk.
  bool written = writeAll(file.get(), bytes) && ::fsync(file.get()) == 0;
  // close() stands first in the expression so that it runs even after a failed write.
  written = file.close() && written;
  if (written && ::rename(scratch.c_str(), path.c_str()) == 0) {
    // The rename is durable only once the folder entry is on disk; a failure here is not a failed write.
    syncFolder(folder);
    return true;
  }
  // Saved before unlink(), which may change errno.
  const std::error_code code = lastError();
  ::unlink(scratch.c_str());
  return fail(error, "replace", path, code);
}

bool Files::move(const fs::path& from, const fs::path& to, FileError* error) {
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  std::error_code code = lastError();
  if (code == std::errc::cross_device_link) {
    // rename() cannot cross file systems, so the file is copied and the original removed only
    // after the copy succeeded.
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, code);
    if (!code) fs::remove(from, code);
  }
  if (code) return fail(error, "move", from, code);
  return true;
}

bool Files::remove(const fs::path& path, FileError* error) {
  if (::unlink(path.c_str()) == 0) return true;
  const std::error_code code = lastError();
  if (isMissing(code)) return true;
  return fail(error, "remove", path, code);
}

bool Files::createFolder(const fs::path& folder, FileError* error) {
  if (isFolder(folder)) return true;
  fs::path partial;
  // Grows the path part by part: "/a/b" tries "/", "/a" and "/a/b". EEXIST is passed over, which
  // also covers another thread making the folder first.
  for (const fs::path& part : folder) {
    partial /= part;
    if (part.empty() || ::mkdir(partial.c_str(), kFolderMode) == 0 || errno == EEXIST) continue;
    return fail(error, "createFolder", folder, lastError());
  }
  // mkdir gives EEXIST for a plain file of that name as well, so the end result is checked.
  if (!isFolder(folder)) return fail(error, "createFolder", folder, std::make_error_code(std::errc::not_a_directory));
  return true;
}

bool Files::isScratchName(std::string_view name) {
  if (name.size() != 12 || name[8] != '.') return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (i != 8 && !((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

int Files::removeLeftScratchFiles(const fs::path& folder) {
  std::vector<fs::path> folders{folder};
  std::error_code code;
  for (fs::directory_iterator it(folder, code); !code && it != fs::directory_iterator(); it.increment(code)) {
    std::error_code typeCode;
    // Links to folders are left out, so the search does not delete files elsewhere through a link.
    if (it->is_directory(typeCode) && !it->is_symlink(typeCode)) folders.push_back(it->path());
  }
  int removed = 0;
  for (const fs::path& inside : folders) {
    FileError ignored;
    for (const fs::path& file : listFiles(inside, &ignored)) {
      // Only what a replace makes: a player's own file of that shape keeps its usual wider mode.
      struct stat info {};
      // lstat looks at the entry itself, so a link that listFiles() let through fails the
      // regular-file test and is kept.
      if (!isScratchName(file.filename().string()) || ::lstat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
          (info.st_mode & 07777) != kFileMode || info.st_uid != ::getuid())
        continue;
      if (remove(file)) ++removed;
    }
  }
  if (removed > 0) Log::info(fmt::format("[Files] removed {} scratch files an interrupted write left in {}", removed, folder.string()));
  return removed;
}

std::string Files::scratchName() {
  static constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
  // One generator per thread, so concurrent callers share no state and need no lock.
  thread_local std::mt19937 generator{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
  std::string name(12, '.');
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (i != 8) name[i] = kAlphabet[pick(generator)];
  }
  return name;
}

}  // namespace carom
