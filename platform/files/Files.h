#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace carom {

// Why a file operation failed. Pass one to an operation to report the failure yourself; without
// one the operation logs "[Files] ..." through the engine log.
struct FileError {
  std::string message;     // the system's text for the failure, e.g. "No such file or directory"
  bool notFound = false;   // the file or a folder on its path does not exist
};

// File system access for the whole game. Every operation is synchronous, never throws, and
// answers a neutral value (false, -1, nothing, empty) on failure. Callable from any thread; the
// folder settings are meant to be changed at start-up or by tests.
class Files {
 public:
  using Bytes = std::vector<std::uint8_t>;
  using WriteTime = std::chrono::system_clock::time_point;

  // The persistent data folder: saves, preferences, logs, captures. Default
  // "$XDG_DATA_HOME/carom", else "~/.local/share/carom"; empty when neither can be found.
  // Not created by asking; writers create it.
  static std::filesystem::path dataFolder();
  // Overrides the data folder (--data-dir, tests); an empty path restores the default.
  static void setDataFolder(const std::filesystem::path& folder);

  // The user's desktop folder (desktop tools save there): "$XDG_DESKTOP_DIR", else "~/Desktop",
  // else the data folder. Not created by asking.
  static std::filesystem::path desktopFolder();
  // Overrides the desktop folder (tests); an empty path restores the default.
  static void setDesktopFolder(const std::filesystem::path& folder);

  // The read-only content folder (the game's assets). Default: the one the build was made from.
  static std::filesystem::path contentFolder();
  // Overrides the content folder; an empty path restores the default.
  static void setContentFolder(const std::filesystem::path& folder);

  // Facts. A missing file answers false / -1 / nothing without a log line.
  static bool exists(const std::filesystem::path& path, FileError* error = nullptr);
  static bool isFolder(const std::filesystem::path& path);
  static std::int64_t size(const std::filesystem::path& path, FileError* error = nullptr);
  // Last write time in UTC.
  static std::optional<WriteTime> writeTime(const std::filesystem::path& path, FileError* error = nullptr);
  // Full paths of the regular files directly inside the folder, in listing order.
  static std::vector<std::filesystem::path> listFiles(const std::filesystem::path& folder, FileError* error = nullptr);
  // Full paths of the folders directly inside the folder, in listing order.
  static std::vector<std::filesystem::path> listFolders(const std::filesystem::path& folder,
                                                        FileError* error = nullptr);

  // The whole file as UTF-8: a UTF-8 byte-order mark is dropped, UTF-16 (LE or BE, by its
  // byte-order mark) is converted; anything else is taken as UTF-8.
  static std::optional<std::string> readText(const std::filesystem::path& path, FileError* error = nullptr);
  static std::optional<Bytes> readBytes(const std::filesystem::path& path, FileError* error = nullptr);
  // The file's last byte; nothing for an empty or unreadable file.
  static std::optional<std::uint8_t> lastByte(const std::filesystem::path& path);

  // Plain writes: create or truncate (write) or extend (append) the file in place.
  static bool writeText(const std::filesystem::path& path, std::string_view text, FileError* error = nullptr);
  static bool appendText(const std::filesystem::path& path, std::string_view text, FileError* error = nullptr);
  static bool writeBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         FileError* error = nullptr);
  static bool appendBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                          FileError* error = nullptr);

  // Atomic replace: writes a scratch file (scratchName()) in the target's folder, syncs it and the
  // folder, then renames it over the target. Readers see the old file or the new one, never a
  // part or no file; no scratch file is left behind on failure. The folder must exist. Each waits
  // for the disk: FileWriter does them off the main thread.
  static bool replaceText(const std::filesystem::path& path, std::string_view text, FileError* error = nullptr);
  static bool replaceBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                           FileError* error = nullptr);

  // Moves a file onto `to`, replacing it atomically when both are on one file system.
  static bool move(const std::filesystem::path& from, const std::filesystem::path& to, FileError* error = nullptr);
  // Deletes a file; a missing file is no failure.
  static bool remove(const std::filesystem::path& path, FileError* error = nullptr);
  // Creates the folder and any missing parents, readable by this user only; an existing folder is no
  // failure. Files are created the same way (0600).
  static bool createFolder(const std::filesystem::path& folder, FileError* error = nullptr);
  // Deletes the folder with everything below it; a missing folder is no failure.
  static bool removeFolder(const std::filesystem::path& folder, FileError* error = nullptr);

  // A random file name of eight letters or digits, a point and three more.
  static std::string scratchName();
  static bool isScratchName(std::string_view name);
  // Deletes the scratch files a killed replace left in the folder and the folders directly inside
  // it (named as scratchName() makes them, this user's, mode 0600); answers how many. For
  // start-up, before anything writes.
  static int removeLeftScratchFiles(const std::filesystem::path& folder);
};

}  // namespace carom
