#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "platform/animation/AnimationCurve.h"

namespace carom {

struct FileError;

// Small file and text operations shared by the whole game. File operations never throw: a failure
// is logged to the engine log (whatever KDebug's level) and gives a neutral value. Main thread.
class SystemHelper {
 public:
  using LocalDate = std::chrono::local_time<std::chrono::microseconds>;
  using UtcDate = std::chrono::sys_time<std::chrono::microseconds>;
  // The date a missing file reports: the first day of year 1.
  static constexpr LocalDate kMinLocalDate{std::chrono::local_days{std::chrono::year{1} / 1 / 1}};
  static constexpr UtcDate kMinUtcDate{std::chrono::sys_days{std::chrono::year{1} / 1 / 1}};

  // Folders and paths.
  // The data folder followed by "/"; nothing when there is no data folder (then writers refuse).
  // Computed once and kept while the data folder stays the same.
  static std::optional<std::string> documentsDirectory();
  static std::optional<std::string> documentFilePath(std::string_view name);
  // The device preference store's file (read by the support dump).
  static std::string devicePrefsSavePath();
  static std::string packagedContentDirectory();
  static std::string packagedContentDirectoryURL();
  static std::string resourcesDirectory();
  // Folder part and file-name part of a path; an empty path comes back unchanged, a path with no
  // folder part ("name.txt", "/") gives the empty text.
  static std::string GetDirectoryNameSafe(std::string_view path);
  static std::string GetFileNameSafe(std::string_view path);

  // Files. Without `append` the target is replaced by renaming a finished scratch file over it.
  static bool writeStringToFile(std::string_view path, std::string_view text, bool append);
  static bool writeBytesToFile(std::string_view path, std::span<const std::uint8_t> bytes, bool append);
  static bool saveStringToFile(std::string_view text, std::string_view path) {
    return writeStringToFile(path, text, false);
  }
  // The same replace, leaving the report of a failure to the caller through `error`.
  static bool saveStringToFile(std::string_view text, std::string_view path, FileError* error);
  // The whole file as text (by its byte-order mark, UTF-8 otherwise); nothing for an empty file or
  // a failure.
  static std::optional<std::string> stringWithContentsOfFile(std::string_view path);
  // Why the text of a file was unusable: "Zero length file", "" when it reads fine, or the failure.
  static std::string getReadErrorForFile(std::string_view path);
  static bool fileExists(std::string_view path);
  // Bytes; -1 for a missing file or a failure.
  static std::int64_t getFileSize(std::string_view path);
  // Last write time in local time, and in UTC (for ordering that daylight saving cannot upset);
  // the minimum date for a missing file or a failure.
  static LocalDate getLastModifiedDate(std::string_view path);
  static UtcDate getLastModifiedDateUtc(std::string_view path);
  static void deleteFileAtPath(std::string_view path);
  // Moves a file onto toPath, replacing it atomically (no moment without a file at toPath).
  static bool moveFile(std::string_view fromPath, std::string_view toPath);
  // Full paths of the files directly inside the folder, in listing order.
  static std::vector<std::string> getFiles(std::string_view folder);

  // Texts and lists.
  // Ordinal, ASCII case-insensitive equality; two null texts match, null and empty do not.
  static bool stringsMatch(std::optional<std::string_view> a, std::optional<std::string_view> b);
  // Empties the list, then adds every non-empty line of the text (split at line feeds) in lower case.
  static void setItemsFromLinesOfText(std::vector<std::string>& list, std::string_view text);
  static std::string itemsAsText(const std::vector<std::string>& list);

  // ["a","b"]: each item's text in double quotes, joined by ",". Items are written with {fmt};
  // an enumeration gives its member names through its fmt::formatter.
  template <class Range> static std::string listToString(const Range& list) {
    std::string text = "[";
    bool first = true;
    for (const auto& item : list) {
      if (!first) text += ',';
      first = false;
      fmt::format_to(std::back_inserter(text), "\"{}\"", item);
    }
    return text + "]";
  }
  template <class Range> static std::string IEnumerableToString(const Range& sequence) {
    return listToString(sequence);
  }
  template <class Range> static std::string listToString(const Range& list, std::string_view separator) {
    return fmt::format("{}", fmt::join(list, separator));
  }
  template <class Range> static std::string logList(const Range& list) {
    return "<color=white>" + listToString(list) + "</color>";
  }

  // "hh:mm:ss" of the duration's hours of the day (whole days are dropped); "00:00:00" for zero or less.
  static std::string timeToSimpleString(std::chrono::duration<double> duration);

  // Curve texts for the developer log: "{time,value,in,out}" per key, numbers with four decimals and
  // en-US digit grouping, keys joined by ",".
  static std::string animationCurveToString(const AnimationCurve& curve);
  static std::string keyframeToString(const Keyframe& key);
  // Reads the form above back (numbers invariant, 0 when unreadable); a text of 2 characters or
  // fewer gives an empty curve, and a key text with fewer than four parts an all-zero key.
  static AnimationCurve animationCurveFromString(std::string_view text);
  static Keyframe keyframeFromString(std::string_view text);
};

}  // namespace carom
