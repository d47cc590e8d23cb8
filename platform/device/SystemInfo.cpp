/*
 * Answers what the game asks about its device: identity, model, system, language, screen, touch
 * and joysticks. Each getter first looks for an override, then asks the real source (a system
 * file, the environment, SDL or a value handed in by a setter), and where that has no answer uses
 * a fixed fallback or an empty list. Overrides, the surface size, the graphics name and the cached
 * id share one state behind one mutex. That mutex is not recursive, so an override lookup must
 * finish before its caller takes the lock.
 */
#include "platform/device/SystemInfo.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <random>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "platform/files/Files.h"
#include "platform/log/Log.h"

namespace carom {
namespace {

struct SystemState {
  std::mutex mutex;
  SystemFacts overrides;
  // Empty until a surface size is set; while present it wins over the display's own mode.
  std::optional<std::pair<int, int>> surfaceSize;
  std::string graphicsDeviceName = "software";
  // The folder the cached id belongs to; an id is reused only while the data folder stays the
  // same.
  std::filesystem::path idFolder;
  std::string id;
};

// Built on first use, so a call made during static initialisation elsewhere still finds it
// constructed.
SystemState& state() {
  static SystemState instance;
  return instance;
}

// Takes a pointer to member so that one locked lookup serves every field. The value is returned as
// a copy, which stays valid after the lock is released even if the overrides are then replaced.
template <class T> std::optional<T> overridden(std::optional<T> SystemFacts::*field) {
  SystemState& s = state();
  std::lock_guard lock(s.mutex);
  return s.overrides.*field;
}

std::string trimmed(std::string text) {
  const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
  // The reverse search stops at the last non-space character, and base() points just past it. Text
  // of spaces alone is already empty by now, so this erases nothing.
  text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
  return text;
}

// A system file that may well be missing or unreadable; neither is worth a log line.
std::string readSystemFile(const std::filesystem::path& path) {
  FileError quiet;
  return trimmed(Files::readText(path, &quiet).value_or(""));
}

// Accepts just the form newDeviceId() produces, 32 lower-case hex digits, so an empty, cut-off or
// edited file leads to a new id.
bool isDeviceId(const std::string& text) {
  return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
           return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f');
         });
}

std::string newDeviceId() {
  std::random_device source;
  std::string id;
  // Each draw is a 32-bit number padded to eight digits, so four draws always give 32.
  for (int i = 0; i < 4; ++i) id += fmt::format("{:08x}", source());
  return id;
}

// Reads the id kept in the folder, or makes one and writes it there. With no folder, or when
// writing fails, the new id is still returned but lasts only as long as the caller's cache.
std::string deviceIdIn(const std::filesystem::path& folder) {
  if (folder.empty()) return newDeviceId();
  const std::filesystem::path file = folder / "device-id";
  if (std::string kept = readSystemFile(file); isDeviceId(kept)) return kept;
  std::string id = newDeviceId();
  if (!Files::createFolder(folder) || !Files::replaceText(file, id + "\n")) {
    Log::warning("[SystemInfo] Could not keep the device id; it will change on the next run");
  }
  return id;
}

// False before SDL's video is initialised and under its "dummy" and "offscreen" drivers, whose
// display and touch answers would not describe real hardware.
bool videoIsReal() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::string_view(driver) != "dummy" && std::string_view(driver) != "offscreen";
}

std::pair<int, int> screenSize() {
  // Both overrides are needed: with only a width set, the pair is ignored and the size comes from
  // the sources below.
  if (auto width = overridden(&SystemFacts::screenWidth), height = overridden(&SystemFacts::screenHeight);
      width && height) {
    return {*width, *height};
  }
  {
    SystemState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.surfaceSize) return *s.surfaceSize;
  }
  SDL_DisplayMode mode;
  if (videoIsReal() && SDL_GetCurrentDisplayMode(0, &mode) == 0) return {mode.w, mode.h};
  return {SystemInfo::kHeadlessWidth, SystemInfo::kHeadlessHeight};
}

// Takes the leading letters in lower case: "en_US.UTF-8" gives "en", "C.UTF-8" gives "c", and a
// locale starting with a non-letter gives an empty text.
std::string languageOf(const char* locale) {
  std::string language;
  for (const char* c = locale; *c && std::isalpha(static_cast<unsigned char>(*c)); ++c) {
    language += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
  }
  return language;
}

// The messages' locale as the C library chooses it (LC_ALL, else LC_MESSAGES, else LANG), then the
// GNU LANGUAGE list.
std::vector<std::string> preferredLocales() {
  std::vector<std::string> locales;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') {
      locales.emplace_back(value);
      break;
    }
  }
  if (const char* list = std::getenv("LANGUAGE")) {
    std::string_view rest = list;
    while (!rest.empty()) {
      const std::size_t colon = rest.find(':');
      // Skips empty entries: "de::fr" yields "de" and "fr". For the last entry colon is npos, so
      // substr takes all that remains.
      if (colon != 0) locales.emplace_back(rest.substr(0, colon));
      rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
  }
  return locales;
}

}  // namespace

std::string SystemInfo::deviceUniqueIdentifier() {
  if (auto id = overridden(&SystemFacts::deviceUniqueIdentifier)) return *id;
  const std::filesystem::path folder = Files::dataFolder();
  SystemState& s = state();
  std::lock_guard lock(s.mutex);
  // The lock is held through creation, so two threads asking at once get the same id. Caching also
  // keeps the answer steady when there is no data folder, where every deviceIdIn() call would make
  // another.
  if (s.id.empty() || s.idFolder != folder) {
    s.id = deviceIdIn(folder);
    s.idFolder = folder;
  }
  return s.id;
}

std::string SystemInfo::deviceModel() {
  if (auto model = overridden(&SystemFacts::deviceModel)) return *model;
  const std::string product = readSystemFile("/sys/class/dmi/id/product_name");
  const std::string maker = readSystemFile("/sys/class/dmi/id/sys_vendor");
  if (product.empty()) return "PC";
  return maker.empty() ? product : product + " (" + maker + ")";
}

std::string SystemInfo::operatingSystem() {
  if (auto os = overridden(&SystemFacts::operatingSystem)) return *os;
  utsname names{};
  std::string text = uname(&names) == 0 ? std::string(names.sysname) + " " + names.release : "Linux";
  const std::string release = readSystemFile("/etc/os-release");
  const std::string key = "PRETTY_NAME=";
  for (std::size_t at = 0; at < release.size();) {
    // Without a final newline find() gives npos, which min() cuts to the text's end; the step past
    // it then ends the loop.
    const std::size_t end = std::min(release.find('\n', at), release.size());
    std::string_view line(release.data() + at, end - at);
    if (line.starts_with(key)) {
      line.remove_prefix(key.size());
      // Strips one pair of surrounding quotes. The size check stops a lone quote from counting as
      // both the opening and the closing one.
      if (line.size() >= 2 && line.front() == '"' && line.back() == '"') line = line.substr(1, line.size() - 2);
      text += " " + std::string(line);
      break;
    }
    at = end + 1;
  }
  return text;
}

std::string SystemInfo::systemLanguage() {
  if (auto language = overridden(&SystemFacts::systemLanguage)) return *language;
  for (const std::string& locale : preferredLocales()) {
    const std::string candidate = languageOf(locale.c_str());
    // "C" and "POSIX" name no language.
    if (candidate.size() >= 2 && candidate != "posix") return candidate;
  }
  return "en";
}

std::string SystemInfo::graphicsDeviceName() {
  if (auto name = overridden(&SystemFacts::graphicsDeviceName)) return *name;
  SystemState& s = state();
  std::lock_guard lock(s.mutex);
  return s.graphicsDeviceName;
}

int SystemInfo::screenWidth() { return screenSize().first; }
int SystemInfo::screenHeight() { return screenSize().second; }

float SystemInfo::dpi() {
  if (auto value = overridden(&SystemFacts::dpi)) return *value;
  float diagonal = 0.0f;
  // A display that reports zero is treated like a failed query and gets the default.
  if (videoIsReal() && SDL_GetDisplayDPI(0, &diagonal, nullptr, nullptr) == 0 && diagonal > 0.0f) return diagonal;
  return kDefaultDpi;
}

bool SystemInfo::touchSupported() {
  if (auto touch = overridden(&SystemFacts::touchSupported)) return *touch;
  return videoIsReal() && SDL_GetNumTouchDevices() > 0;
}

std::vector<std::string> SystemInfo::joystickNames() {
  if (auto names = overridden(&SystemFacts::joystickNames)) return *names;
  std::vector<std::string> names;
  if (SDL_WasInit(SDL_INIT_JOYSTICK) == 0) return names;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    const char* name = SDL_JoystickNameForIndex(i);
    // A joystick without a name still takes a place, so positions in the list match SDL's device
    // indices.
    names.emplace_back(name ? name : "");
  }
  return names;
}

void SystemInfo::setSurfaceSize(int width, int height) {
  SystemState& s = state();
  std::lock_guard lock(s.mutex);
  s.surfaceSize = std::pair{width, height};
}

void SystemInfo::clearSurfaceSize() {
  SystemState& s = state();
  std::lock_guard lock(s.mutex);
  s.surfaceSize.reset();
}

void SystemInfo::setGraphicsDeviceName(const std::string& name) {
  SystemState& s = state();
  std::lock_guard lock(s.mutex);
  s.graphicsDeviceName = name;
}

void SystemInfo::setOverrides(const SystemFacts& facts) {
  SystemState& s = state();
  std::lock_guard lock(s.mutex);
  // Replaces the whole set: a field left empty in the new facts goes back to its real source, even
  // if it was overridden before.
  s.overrides = facts;
}

void SystemInfo::clearOverrides() { setOverrides({}); }

}  // namespace carom
