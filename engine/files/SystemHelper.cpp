/*
 * Wraps the file layer in calls that report trouble by log lines and plain return values, and adds
 * text conversions for lists, durations and animation curves. Writers for text and bytes share
 * writeToFile(), which needs a documents directory and then either appends or replaces the target.
 * Readers and queries pass a FileError down and log what comes back in it. The curve functions
 * work in pairs: what animationCurveToString() joins with commas, animationCurveFromString() takes
 * apart into keys and fields again.
 */
#include "engine/files/SystemHelper.h"

#include <cmath>
#include <ctime>
#include <filesystem>

#include "engine/config/MathExtensions.h"
#include "engine/logging/KDebug.h"
#include "engine/text/AsciiCase.h"
#include "platform/device/Preferences.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"

namespace carom {
namespace fs = std::filesystem;
namespace {

// Remembers the documents path together with the data folder it was made from, so a changed folder
// is noticed. `filled` is needed because an absent path is a valid cached answer and an empty data
// folder equals the initial one.
struct DocumentsCache {
  fs::path dataFolder;
  std::optional<std::string> documents;
  bool filled = false;
};

DocumentsCache& documentsCache() {
  static DocumentsCache cache;
  return cache;
}

std::string failureText(const FileError& error, std::string_view path) {
  return fmt::format("{}: '{}'", error.message, path);
}

// Four decimals with en-US grouping of the integer part: 1234.5 -> "1,234.5000".
std::string groupedFourDecimals(float value) {
  // These values print without a decimal point, which the search for "." below relies on, so they
  // must leave first.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  const std::string plain = fmt::format("{:.4f}", value);
  // The sign is kept out of the digit count, so -123 gives "-123.0000" and not "-,123.0000".
  const std::size_t digitsStart = plain[0] == '-' ? 1 : 0;
  const std::size_t integerDigits = plain.find('.') - digitsStart;
  std::string out = plain.substr(0, digitsStart);
  for (std::size_t i = 0; i < integerDigits; ++i) {
    // A comma goes in wherever a multiple of three digits remains: 1234567 has seven, so commas
    // fall before i = 1 and i = 4, giving "1,234,567.0000".
    if (i > 0 && (integerDigits - i) % 3 == 0) out += ',';
    out += plain[digitsStart + i];
  }
  return out + plain.substr(digitsStart + integerDigits);
}

// Keeps empty pieces and returns at least one: "a,,b" gives three, and empty text gives one empty
// piece. The pieces are views, so the text must outlive them.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

// The shared steps of both writers; `writer` names the operation in the log lines.
// Logs a failure unless the caller takes it through `reported`.
template <class Append, class Replace>
bool writeToFile(std::string_view writer, std::string_view path, bool append, Append appendTo, Replace replace,
                 FileError* reported = nullptr) {
  const std::optional<std::string> documents = SystemHelper::documentsDirectory();
  if (!documents) {
    if (reported) {
      reported->message = "Can't write to documents directory on this platform";
    } else {
      Log::error(fmt::format("[SystemHelper] {} error: Can't write to documents directory on this platform", writer));
    }
    return false;
  }
  FileError local;
  // The file calls need somewhere to put the error even when the caller passed nothing, and the
  // log line at the end reads it from there.
  FileError& error = reported ? *reported : local;
  // The documents path ends in "/", so parent_path() removes just that: "/a/b/" gives "/a/b", the
  // data folder itself. The folder of `path` is not created by this step.
  bool written = Files::createFolder(fs::path(*documents).parent_path(), &error);
  if (written && append) {
    written = appendTo(fs::path(path), &error);
  } else if (written) {
    // Replacing needs a path with a folder part, so a bare "a.txt" is refused here; appending
    // skips this test.
    if (SystemHelper::GetDirectoryNameSafe(path).empty()) {
      Log::error(fmt::format("[SystemHelper] {} failed to get directory from filePath: {}", writer, path));
      return false;
    }
    // Renaming over the target never leaves a moment without a file; Files removes the scratch on failure.
    written = replace(fs::path(path), &error);
  }
  if (!written && !reported) Log::error(fmt::format("[SystemHelper] {} error: {}", writer, failureText(error, path)));
  return written;
}

bool writeText(std::string_view path, std::string_view text, bool append, FileError* reported) {
  return writeToFile(
      "writeStringToFile", path, append, [&](const fs::path& p, FileError* e) { return Files::appendText(p, text, e); },
      [&](const fs::path& p, FileError* e) { return Files::replaceText(p, text, e); }, reported);
}

}  // namespace

std::optional<std::string> SystemHelper::documentsDirectory() {
  DocumentsCache& cache = documentsCache();
  const fs::path dataFolder = Files::dataFolder();
  // The data folder is compared on each call, so moving it takes effect without an explicit reset.
  if (!cache.filled || cache.dataFolder != dataFolder) {
    cache.dataFolder = dataFolder;
    // The trailing "/" lets callers add a file name directly, and writeToFile() counts on it when
    // it takes the parent.
    cache.documents = dataFolder.empty() ? std::nullopt : std::optional(dataFolder.string() + "/");
    cache.filled = true;
  }
  return cache.documents;
}

std::optional<std::string> SystemHelper::documentFilePath(std::string_view name) {
  const std::optional<std::string> documents = documentsDirectory();
  if (!documents) return std::nullopt;
  // `name` should be relative, because joining an absolute path replaces the documents part.
  return (fs::path(*documents) / name).string();
}

std::string SystemHelper::devicePrefsSavePath() { return Preferences::device().filePath().string(); }

std::string SystemHelper::packagedContentDirectory() { return Files::contentFolder().string(); }

std::string SystemHelper::packagedContentDirectoryURL() { return "file://" + packagedContentDirectory(); }

std::string SystemHelper::resourcesDirectory() { return (Files::contentFolder() / "Resources").string(); }

std::string SystemHelper::GetDirectoryNameSafe(std::string_view path) {
  const fs::path full(path);
  // A root such as "/" has no parent folder to name and gives empty text. "/a/b.txt" gives "/a",
  // and a bare "b.txt" gives empty text too.
  if (path.empty() || !full.has_relative_path()) return {};
  return full.parent_path().string();
}

std::string SystemHelper::GetFileNameSafe(std::string_view path) { return fs::path(path).filename().string(); }

bool SystemHelper::writeStringToFile(std::string_view path, std::string_view text, bool append) {
  return writeText(path, text, append, nullptr);
}

// Text comes first here but second in writeStringToFile(); both are string views, so the compiler
// does not notice a swap. With a null `error`, failures go to the log.
bool SystemHelper::saveStringToFile(std::string_view text, std::string_view path, FileError* error) {
  return writeText(path, text, false, error);
}

bool SystemHelper::writeBytesToFile(std::string_view path, std::span<const std::uint8_t> bytes, bool append) {
  return writeToFile(
      "writeBytesToFile", path, append,
      [&](const fs::path& p, FileError* e) { return Files::appendBytes(p, bytes, e); },
      [&](const fs::path& p, FileError* e) { return Files::replaceBytes(p, bytes, e); });
}

std::optional<std::string> SystemHelper::stringWithContentsOfFile(std::string_view path) {
  FileError error;
  std::optional<std::string> text = Files::readText(fs::path(path), &error);
  if (!text) {
    // A missing file is an expected case and is logged as information, while other read failures
    // are logged as errors.
    if (error.notFound) {
      Log::info("[SystemHelper] Did not find file (This message is harmless). Error: " + failureText(error, path));
    } else {
      Log::error("[SystemHelper] stringWithContentsOfFile error: " + failureText(error, path));
    }
    return std::nullopt;
  }
  // An empty file gives the same answer as an unreadable one; getReadErrorForFile() tells the two
  // apart.
  if (text->empty()) return std::nullopt;
  return text;
}

std::string SystemHelper::getReadErrorForFile(std::string_view path) {
  FileError error;
  const std::optional<std::string> text = Files::readText(fs::path(path), &error);
  // Empty text means the file was read and has content, so callers test for an empty answer to
  // detect success.
  if (text) return text->empty() ? "Zero length file" : "";
  return error.message.empty() ? "null exception" : failureText(error, path);
}

bool SystemHelper::fileExists(std::string_view path) {
  FileError error;
  // A folder at this path counts as no file.
  if (Files::exists(fs::path(path), &error)) return !Files::isFolder(fs::path(path));
  if (!error.message.empty()) Log::error("[SystemHelper] fileExists error: " + failureText(error, path));
  return false;
}

std::int64_t SystemHelper::getFileSize(std::string_view path) {
  FileError error;
  const std::int64_t size = Files::size(fs::path(path), &error);
  if (!error.message.empty()) Log::error("[SystemHelper] getFileSize error: " + failureText(error, path));
  return size;
}

SystemHelper::UtcDate SystemHelper::getLastModifiedDateUtc(std::string_view path) {
  FileError error;
  const std::optional<Files::WriteTime> written = Files::writeTime(fs::path(path), &error);
  if (!error.message.empty()) Log::error("[SystemHelper] getLastModifiedDate error: " + failureText(error, path));
  // kMinUtcDate stands for "no time known", and getLastModifiedDate() tests for exactly this
  // value.
  if (!written) return kMinUtcDate;
  return std::chrono::floor<std::chrono::microseconds>(*written);
}

SystemHelper::LocalDate SystemHelper::getLastModifiedDate(std::string_view path) {
  const UtcDate utc = getLastModifiedDateUtc(path);
  // The marker must be translated before the offset is added, since a shifted minimum would no
  // longer equal kMinLocalDate.
  if (utc == kMinUtcDate) return kMinLocalDate;
  const std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::system_clock::time_point(utc));
  std::tm local{};
  // Looks up the offset in force at the file's own time, so daylight saving follows that date and
  // not today's. tm_gmtoff is in seconds east of UTC: with 3600, 12:00 UTC becomes 13:00.
  localtime_r(&seconds, &local);
  return LocalDate(utc.time_since_epoch() + std::chrono::seconds(local.tm_gmtoff));
}

void SystemHelper::deleteFileAtPath(std::string_view path) {
  FileError error;
  // Callers get no result, so a failed removal shows only in the log.
  if (!Files::remove(fs::path(path), &error)) {
    Log::error("[SystemHelper] deleteFileAtPath error: " + failureText(error, path));
  }
}

bool SystemHelper::moveFile(std::string_view fromPath, std::string_view toPath) {
  FileError error;
  if (Files::move(fs::path(fromPath), fs::path(toPath), &error)) return true;
  Log::error(fmt::format("[SystemHelper] moveFile error: {} (to '{}')", failureText(error, fromPath), toPath));
  return false;
}

std::vector<std::string> SystemHelper::getFiles(std::string_view folder) {
  FileError error;
  const std::vector<fs::path> files = Files::listFiles(fs::path(folder), &error);
  if (!error.message.empty()) Log::error("[SystemHelper] getFiles error: " + failureText(error, folder));
  std::vector<std::string> paths;
  paths.reserve(files.size());
  for (const fs::path& file : files) paths.push_back(file.string());
  return paths;
}

bool SystemHelper::stringsMatch(std::optional<std::string_view> a, std::optional<std::string_view> b) {
  // Two absent texts match, but an absent text does not match an empty one.
  if (!a || !b) return !a && !b;
  return AsciiCase::equal(*a, *b);
}

void SystemHelper::setItemsFromLinesOfText(std::vector<std::string>& list, std::string_view text) {
  list.clear();
  std::size_t start = 0;
  // Without a further newline, `end` is the text's size and `start` then passes it, which ends the
  // loop. "A\n\nb" gives "a" and "b": lines are lower-cased and empty ones skipped.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    if (end > start) list.push_back(AsciiCase::toLower(text.substr(start, end - start)));
    start = end + 1;
  }
}

std::string SystemHelper::itemsAsText(const std::vector<std::string>& list) {
  std::string text;
  // Each item, the last included, ends with a newline; setItemsFromLinesOfText() adds no empty
  // item for it.
  for (const std::string& item : list) text.append(item).append("\n");
  return text;
}

std::string SystemHelper::timeToSimpleString(std::chrono::duration<double> duration) {
  if (duration.count() <= 0) return "00:00:00";
  const auto whole = std::chrono::duration_cast<std::chrono::seconds>(duration).count();
  // Fractions are cut and whole days dropped: 90061.9 seconds is 25 h 1 min 1 s and prints as
  // "01:01:01".
  return fmt::format("{:02}:{:02}:{:02}", (whole / 3600) % 24, (whole / 60) % 60, whole % 60);
}

std::string SystemHelper::animationCurveToString(const AnimationCurve& curve) {
  std::string text;
  for (const Keyframe& key : curve.keys()) {
    if (!text.empty()) text += ',';
    text += keyframeToString(key);
  }
  return text;
}

std::string SystemHelper::keyframeToString(const Keyframe& key) {
  return fmt::format("{{{},{},{},{}}}", groupedFourDecimals(key.time), groupedFourDecimals(key.value),
                     groupedFourDecimals(key.inTangent), groupedFourDecimals(key.outTangent));
}

AnimationCurve SystemHelper::animationCurveFromString(std::string_view text) {
  KDebug::LogGreen(fmt::format("animationCurveFromString {}", text));
  // Text of two characters or fewer, such as "{}", holds no key and gives a default curve.
  if (text.size() <= 2) return AnimationCurve();
  std::string joined;
  for (std::size_t at = 0; at < text.size();) {
    // Commas separate both keys and the fields inside a key, so the ones between keys are turned
    // into ":" first. "{0,0,0,0},{1,1,0,0}" then splits at ":" into two keys with their braces
    // intact.
    if (text.substr(at, 3) == "},{") {
      joined += "}:{";
      at += 3;
    } else {
      joined += text[at++];
    }
  }
  std::vector<Keyframe> keys;
  for (std::string_view piece : split(joined, ':')) keys.push_back(keyframeFromString(piece));
  return AnimationCurve(std::move(keys));
}

Keyframe SystemHelper::keyframeFromString(std::string_view text) {
  KDebug::LogBlue(fmt::format("keyframeFromString {}", text));
  if (text.size() <= 2) return {};
  const std::vector<std::string_view> parts = split(text, ',');
  // A key needs its four fields: time, value, in tangent and out tangent. With fewer, a default
  // key is returned.
  if (parts.size() < 4) return {};
  // The braces are still attached, so the first character of the first field and the last of the
  // fourth are removed by position. The size checks keep an empty field from being cut out of
  // range.
  const std::string_view time = parts[0].substr(std::min<std::size_t>(1, parts[0].size()));
  const std::string_view out = parts[3].substr(0, parts[3].empty() ? 0 : parts[3].size() - 1);
  return {MathExtensions::parseFloat(time, 0.0f), MathExtensions::parseFloat(parts[1], 0.0f),
          MathExtensions::parseFloat(parts[2], 0.0f), MathExtensions::parseFloat(out, 0.0f)};
}

}  // namespace carom
