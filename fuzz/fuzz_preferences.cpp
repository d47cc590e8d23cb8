// Loads arbitrary bytes as the preferences file, changes one key, saves and loads again: every key
// the first load held is still there with the same value, and the changed one holds its new value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/device/Preferences.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"

namespace {

namespace fs = std::filesystem;
using carom::Preferences;

fs::path folder;

void removeFolder() {
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

void check(bool holds) {
  if (!holds) std::abort();
}

// Every key of the file as the store answers it: text, integer and float reads in one line.
std::map<std::string, std::string> readings(const Preferences& prefs, const nlohmann::json& keys) {
  std::map<std::string, std::string> seen;
  for (const auto& [key, value] : keys.items()) {
    if (!prefs.hasKey(key)) continue;
    seen[key] = prefs.getString(key, "\x01") + "|" + std::to_string(prefs.getInt(key, -1)) + "|" +
                std::to_string(prefs.getFloat(key, -1.5f));
  }
  return seen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (folder.empty()) {
    carom::Log::setEchoToStderr(false);
    folder = fs::temp_directory_path() / ("carom-fuzz-" + carom::Files::scratchName());
    fs::create_directories(folder);
    std::atexit(removeFolder);
  }
  const fs::path file = folder / Preferences::kFileName;
  const std::string text(reinterpret_cast<const char*>(data), size);
  check(carom::Files::replaceText(file, text));
  const nlohmann::json original = nlohmann::json::parse(text, nullptr, false);
  const nlohmann::json keys = original.is_object() ? original : nlohmann::json::object();

  std::map<std::string, std::string> before;
  {
    Preferences first(file);
    before = readings(first, keys);
    first.setInt("fuzz changed key", static_cast<int>(size));
    check(first.save());
  }
  const Preferences second(file);
  const std::map<std::string, std::string> after = readings(second, keys);
  for (const auto& [key, reading] : before) {
    if (key == "fuzz changed key") continue;
    const auto found = after.find(key);
    check(found != after.end() && found->second == reading);
  }
  check(second.getInt("fuzz changed key", -1) == static_cast<int>(size));
  return 0;
}
