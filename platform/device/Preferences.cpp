#include "platform/device/Preferences.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/files/Files.h"
#include "platform/log/Log.h"

namespace carom {
namespace {

using Json = nlohmann::json;

struct DeviceStore {
  std::unique_ptr<Preferences> preferences;
  std::filesystem::path folder;
};

// Never destroyed: the exit hook below still reads it while other statics are torn down.
DeviceStore& deviceStore() {
  static DeviceStore* store = new DeviceStore;
  return *store;
}

void saveDeviceStoreAtExit() {
  if (deviceStore().preferences) deviceStore().preferences->save();
}

void installExitSave() {
  // The log and the folder settings must be built before the hook is registered so that they
  // outlive it: statics built before an atexit call are destroyed after its handler runs.
  { const Log::Capture buildLogFirst; }
  Files::dataFolder();
  std::atexit(saveDeviceStoreAtExit);
}

bool fitsFloat(const Json& value) {
  return value.is_number_float() && std::abs(value.get<double>()) <= std::numeric_limits<float>::max();
}

bool fitsInt(const Json& value) {
  if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<int>::max();
  return value.is_number_integer() && value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
         value.get<std::int64_t>() <= std::numeric_limits<int>::max();
}

// Whether a value nests lists and objects deeper than the limit, walked without recursion: the
// text of a value kept as written is produced recursively, so a deep one would overflow the stack.
bool nestsDeeperThan(const Json& value, int limit) {
  std::vector<std::pair<const Json*, int>> open{{&value, 0}};
  while (!open.empty()) {
    const auto [current, depth] = open.back();
    open.pop_back();
    if (!current->is_structured()) continue;
    if (depth + 1 > limit) return true;
    for (const Json& child : *current) open.emplace_back(&child, depth + 1);
  }
  return false;
}

// The double whose shortest text is the float's own shortest text ("0.1", not "0.10000000149"),
// which reads back as the same float.
double readableDouble(float value) {
  const std::string text = fmt::format("{}", value);
  double result = value;
  std::from_chars(text.data(), text.data() + text.size(), result);
  return result;
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {}

Preferences& Preferences::device() {
  static const bool exitSaveInstalled = (installExitSave(), true);
  (void)exitSaveInstalled;
  DeviceStore& store = deviceStore();
  const std::filesystem::path folder = Files::dataFolder();
  if (!store.preferences || store.folder != folder) {
    if (store.preferences) store.preferences->save();
    store.folder = folder;
    store.preferences = std::make_unique<Preferences>(folder.empty() ? folder : folder / kFileName);
  }
  return *store.preferences;
}

void Preferences::discardDevice() { deviceStore().preferences.reset(); }

template <class T> const T* Preferences::find(std::string_view key) const {
  loadOnce();
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

std::string Preferences::getString(std::string_view key, std::string_view fallback) const {
  const std::string* value = find<std::string>(key);
  return value ? *value : std::string(fallback);
}

int Preferences::getInt(std::string_view key, int fallback) const {
  const int* value = find<int>(key);
  return value ? *value : fallback;
}

float Preferences::getFloat(std::string_view key, float fallback) const {
  const float* value = find<float>(key);
  return value ? *value : fallback;
}

bool Preferences::hasKey(std::string_view key) const {
  loadOnce();
  return values_.find(key) != values_.end();
}

void Preferences::setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }
void Preferences::setInt(std::string_view key, int value) { set(key, value); }
void Preferences::setFloat(std::string_view key, float value) {
  // JSON has no form for these, and a store that cannot be written back would lose every value.
  if (!std::isfinite(value)) {
    Log::warning(fmt::format("[Preferences] Not storing \"{}\": {} is not a finite number", key, value));
    return;
  }
  set(key, value);
}

void Preferences::set(std::string_view key, Value value) {
  loadOnce();
  const auto it = values_.find(key);
  if (it != values_.end() && it->second == value) return;
  values_.insert_or_assign(std::string(key), std::move(value));
  changed_ = true;
}

void Preferences::deleteKey(std::string_view key) {
  loadOnce();
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  changed_ = true;
}

void Preferences::deleteAll() {
  loaded_ = true;
  values_.clear();
  changed_ = true;
}

void Preferences::loadOnce() const {
  if (loaded_) return;
  loaded_ = true;
  if (file_.empty()) return;
  FileError error;
  const std::optional<std::string> text = Files::readText(file_, &error);
  if (!text) {
    if (!error.notFound) Log::error(fmt::format("[Preferences] Cannot read {}: {}", file_.string(), error.message));
    return;
  }
  const Json root = Json::parse(*text, nullptr, false);
  if (!root.is_object()) {
    Log::error(fmt::format("[Preferences] {} is not a JSON object; starting with no preferences", file_.string()));
    return;
  }
  for (const auto& [key, value] : root.items()) {
    if (value.is_string()) {
      values_.emplace(key, value.get<std::string>());
    } else if (fitsInt(value)) {
      values_.emplace(key, value.get<int>());
    } else if (fitsFloat(value)) {
      values_.emplace(key, static_cast<float>(value.get<double>()));
    } else if (nestsDeeperThan(value, kMaxKeptNesting)) {
      Log::error(fmt::format("[Preferences] Dropping \"{}\" in {}: nested deeper than {} levels", key,
                             file_.string(), kMaxKeptNesting));
    } else {
      // Dropping it would lose the key at the next save; it stays in the file as written.
      Log::warning(fmt::format("[Preferences] Keeping \"{}\" in {} as written: not a text, integer or float this store holds",
                               key, file_.string()));
      values_.emplace(key, KeptAsWritten{value.dump()});
    }
  }
}

bool Preferences::save() {
  if (!changed_) return true;
  if (file_.empty()) {
    Log::error("[Preferences] No data folder: preferences are kept for this run only");
    return false;
  }
  Json root = Json::object();
  for (const auto& [key, value] : values_) {
    if (const auto* text = std::get_if<std::string>(&value)) {
      root[key] = *text;
    } else if (const int* number = std::get_if<int>(&value)) {
      root[key] = *number;
    } else if (const float* real = std::get_if<float>(&value)) {
      root[key] = readableDouble(*real);
    } else {
      root[key] = Json::parse(std::get<KeptAsWritten>(value).json);
    }
  }
  // Invalid UTF-8 in a text is replaced rather than failing the whole file.
  const std::string text = root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
  if (!Files::createFolder(file_.parent_path()) || !Files::replaceText(file_, text)) return false;
  changed_ = false;
  return true;
}

}  // namespace carom
