/*
 * Holds named text values and turns them into scalars, lists, colours and derived answers such as
 * the regional mode. Writes go into one map and empty the scalar caches, so the next typed read
 * parses the new text. stringForKey and objectForKey ask the remote source before the map, while
 * typed and list reads take the map's text alone and parse it through MathExtensions. Colours, the
 * marketplace and the version build on the text reads, expressions on the integer ones. Filling a
 * cache changes the object, which is why the cached getters are not const.
 */
#include "engine/config/EnvironmentController.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/config/MathExtensions.h"
#include "engine/logging/KDebug.h"

namespace carom {
namespace {

constexpr std::size_t kInitialKeyRoom = 64;

std::string_view trimmed(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Keeps empty parts: "a||b" gives "a", "" and "b", and empty text gives one empty part, so callers
// can use parts[0] unchecked. The parts are views into text, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    // After a trailing separator start equals the text's size, which find and substr still accept,
    // so the last part comes out empty.
    start = end + 1;
  }
  return parts;
}

// Folds the digits from the left, so "8f" gives 8 * 16 + 15 = 143. Callers pass two characters,
// which keeps the result within 0 to 255.
std::optional<int> hexByte(std::string_view pair) {
  int value = 0;
  for (char c : pair) {
    value *= 16;
    if (c >= '0' && c <= '9')
      value += c - '0';
    else if (c >= 'a' && c <= 'f')
      value += c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      value += c - 'A' + 10;
    else
      return std::nullopt;
  }
  return value;
}

// The match is exact, case included: "Red" is not found here and goes on to the "color name " key
// in colorWithString.
std::optional<Color> namedColor(std::string_view name) {
  static const std::array<std::pair<std::string_view, Color>, 11> kNames{{
      {"clear", {0.0f, 0.0f, 0.0f, 0.0f}},
      {"black", {0.0f, 0.0f, 0.0f, 1.0f}},
      {"white", {1.0f, 1.0f, 1.0f, 1.0f}},
      {"purple", {1.0f, 0.0f, 1.0f, 1.0f}},
      {"orange", {1.0f, 0.5f, 0.0f, 1.0f}},
      {"green", {0.0f, 1.0f, 0.0f, 1.0f}},
      {"blue", {0.0f, 0.0f, 1.0f, 1.0f}},
      {"red", {1.0f, 0.0f, 0.0f, 1.0f}},
      {"yellow", {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}},
      {"grey", {0.5f, 0.5f, 0.5f, 1.0f}},
      {"gray", {0.5f, 0.5f, 0.5f, 1.0f}},
  }};
  for (const auto& [known, color] : kNames) {
    if (known == name) return color;
  }
  return std::nullopt;
}

}  // namespace

EnvironmentController& EnvironmentController::instance() {
  static EnvironmentController shared;
  return shared;
}

EnvironmentController::EnvironmentController() {
  // Room for the first 64 keys avoids rehashing while the maps fill up.
  environment_.reserve(kInitialKeyRoom);
  cachedBools_.reserve(kInitialKeyRoom);
  cachedInts_.reserve(kInitialKeyRoom);
  cachedFloats_.reserve(kInitialKeyRoom);
  cachedDoubles_.reserve(kInitialKeyRoom);
}

void EnvironmentController::addEnvironmentValueForKey(std::optional<std::string> configValue, std::string_view key) {
  // An existing entry is overwritten in place and keeps the spelling of its first write; a key
  // string is built just for a new entry.
  auto found = environment_.find(key);
  if (found != environment_.end()) {
    found->second = std::move(configValue);
  } else {
    environment_.emplace(std::string(key), std::move(configValue));
  }
  clearCache();
}

void EnvironmentController::addEnvironmentVariables(const std::map<std::string, std::string>& newEntries) {
  // Keys that differ only in case land on one entry, and the later one in map order wins: with
  // "Key" and "key" the value of "key" stays.
  for (const auto& [key, value] : newEntries) environment_.insert_or_assign(key, value);
  clearCache();
}

void EnvironmentController::clearCache() {
  cachedBools_.clear();
  cachedInts_.clear();
  cachedFloats_.clear();
  cachedDoubles_.clear();
}

// Null means the key is missing, while a pointer to an empty optional means "no value" was stored.
// The pointer leads into environment_, so use it before the next write.
const std::optional<std::string>* EnvironmentController::storedValue(std::string_view key) const {
  const auto found = environment_.find(key);
  return found == environment_.end() ? nullptr : &found->second;
}

std::optional<std::string> EnvironmentController::objectForKey(std::string_view key) const {
  if (remoteValues_) {
    // A remote empty text still counts as a value and hides the stored one.
    if (auto remote = remoteValues_(key)) return remote;
  }
  return objectForUnchangedCaseKey(key);
}

std::optional<std::string> EnvironmentController::objectForLowercaseKey(std::string_view key) const {
  return objectForUnchangedCaseKey(key);
}

std::optional<std::string> EnvironmentController::objectForUnchangedCaseKey(std::string_view key) const {
  const auto* value = storedValue(key);
  return value ? *value : std::nullopt;
}

// The default replaces a missing value, not an empty one: a key stored as "" gives "".
std::string EnvironmentController::stringForKey(std::string_view key, std::string_view defaultStringValue) const {
  auto value = objectForKey(key);
  return value ? std::move(*value) : std::string(defaultStringValue);
}

// Shared path of the four scalar getters: cache, then stored text, then parse. The answer is
// cached even when it is the default, so after intForKey("lives", 3) on a missing key,
// intForKey("lives", 5) also gives 3 until a write clears the cache.
template <class V, class Parse>
V EnvironmentController::cachedScalar(KeyMap<V>& cache, std::string_view key, V defaultValue, Parse parse) {
  if (const auto hit = cache.find(key); hit != cache.end()) return hit->second;
  const auto* value = storedValue(key);
  const V answer = value ? parse(*value, defaultValue) : defaultValue;
  cache.emplace(std::string(key), answer);
  return answer;
}

bool EnvironmentController::boolForKey(std::string_view key, bool defaultValue) {
  return cachedScalar(cachedBools_, key, defaultValue,
                      [](const std::optional<std::string>& v, bool d) { return MathExtensions::parseBool(v, d); });
}

int EnvironmentController::intForKey(std::string_view key, int defaultValue) {
  return cachedScalar(cachedInts_, key, defaultValue,
                      [](const std::optional<std::string>& v, int d) { return MathExtensions::parseInt(v, d); });
}

float EnvironmentController::floatForKey(std::string_view key, float defaultValue) {
  return cachedScalar(cachedFloats_, key, defaultValue,
                      [](const std::optional<std::string>& v, float d) { return MathExtensions::parseFloat(v, d); });
}

double EnvironmentController::doubleForKey(std::string_view key, double defaultValue) {
  return cachedScalar(cachedDoubles_, key, defaultValue,
                      [](const std::optional<std::string>& v, double d) { return MathExtensions::parseDouble(v, d); });
}

// Shared path of the list getters. A missing, absent or empty value gives an empty list rather
// than one empty item, and that result is cached too. For integers " 3 | x |5" gives 3, 0 and 5.
template <class V, class Convert>
const std::vector<V>& EnvironmentController::cachedList(KeyMap<std::vector<V>>& cache, std::string_view key,
                                                        Convert convert) {
  if (const auto hit = cache.find(key); hit != cache.end()) return hit->second;
  std::vector<V> list;
  const auto* value = storedValue(key);
  if (value && *value && !(*value)->empty()) {
    for (std::string_view item : split(**value, '|')) list.push_back(convert(trimmed(item)));
  }
  // References to unordered_map elements survive rehashing, and nothing here erases from the list
  // caches, so the returned reference stays valid as other keys are added.
  return cache.emplace(std::string(key), std::move(list)).first->second;
}

const std::vector<std::string>& EnvironmentController::stringListForKey(std::string_view key) {
  return cachedList(cachedStringList_, key, [](std::string_view item) { return std::string(item); });
}

const std::vector<int>& EnvironmentController::intListForKey(std::string_view key) {
  return cachedList(cachedIntList_, key, [](std::string_view item) { return MathExtensions::parseInt(item, 0); });
}

const std::vector<float>& EnvironmentController::floatListForKey(std::string_view key) {
  return cachedList(cachedFloatList_, key,
                    [](std::string_view item) { return MathExtensions::parseFloat(item, 0.0f); });
}

const std::vector<double>& EnvironmentController::doubleListForKey(std::string_view key) {
  return cachedList(cachedDoubleList_, key,
                    [](std::string_view item) { return MathExtensions::parseDouble(item, 0.0); });
}

EnvironmentMarketplace EnvironmentController::marketplace() {
  // Unknown doubles as "not found yet", so an unrecognised name is looked up again on each call
  // and a later write can still settle it.
  if (cachedMarketplace_ != EnvironmentMarketplace::Unknown) return cachedMarketplace_;
  static const std::array<std::pair<std::string_view, EnvironmentMarketplace>, 9> kStores{{
      {"ios", EnvironmentMarketplace::iOS},
      {"tvos", EnvironmentMarketplace::tvOS},
      {"google", EnvironmentMarketplace::GooglePlay},
      {"amazon", EnvironmentMarketplace::Amazon},
      {"huawei", EnvironmentMarketplace::Huawei},
      {"steam", EnvironmentMarketplace::Steam},
      {"ps4", EnvironmentMarketplace::PS4},
      {"xboxone", EnvironmentMarketplace::XboxOne},
      {"switch", EnvironmentMarketplace::Switch},
  }};
  // The table is compared exactly and holds lower-case names, so the text is lowered first.
  const std::string name = AsciiCase::toLower(stringForKey("marketplaceForLinking"));
  for (const auto& [known, store] : kStores) {
    if (known == name) return cachedMarketplace_ = store;
  }
  return EnvironmentMarketplace::Unknown;
}

std::string EnvironmentController::majorVersionString() const {
  const std::string version = stringForKey("bundleversion");
  const auto parts = split(version, '.');
  // Without a dot the whole text is the answer, including the empty text of a missing key.
  if (parts.size() < 2) return version;
  std::string major(parts[0]);
  major.push_back('.');
  // One character of the second part is kept, so "3.1" and "3.14" both give "3.1", and "3." stays
  // "3.".
  if (!parts[1].empty()) major.push_back(parts[1].front());
  return major;
}

Color EnvironmentController::colorForKey(std::string_view key) const { return colorWithString(stringForKey(key)); }

// Tries "#" notation, then the built-in names, then components. A built-in name therefore wins
// over a "color name " key for the same text.
Color EnvironmentController::colorWithString(std::string_view colorString) const {
  if (colorString.empty()) return Color::white();
  if (colorString.front() == '#') return hexColor(colorString);
  if (const auto named = namedColor(colorString)) return *named;

  // The text is its own default, so "1,0.5,0" with no such key is split directly. A stored value
  // is read as components alone, not as another name or "#" form.
  const std::string components = stringForKey("color name " + std::string(colorString), colorString);
  const auto parts = split(components, ',');
  // Too few parts give white without a warning; a missing fourth part means opaque, and parts past
  // the fourth are ignored.
  if (parts.size() < 3) return Color::white();
  // Not-a-number marks a part that does not read, since the parser never answers it otherwise.
  constexpr float kUnreadable = std::numeric_limits<float>::quiet_NaN();
  Color color{};
  color.r = MathExtensions::parseFloat(parts[0], kUnreadable);
  color.g = MathExtensions::parseFloat(parts[1], kUnreadable);
  color.b = MathExtensions::parseFloat(parts[2], kUnreadable);
  color.a = parts.size() > 3 ? MathExtensions::parseFloat(parts[3], kUnreadable) : 1.0f;
  if (std::isnan(color.r) || std::isnan(color.g) || std::isnan(color.b) || std::isnan(color.a)) {
    KDebug::LogWarning("[EnvironmentController] Cannot read the colour " + std::string(colorString));
    return Color::white();
  }
  return color;
}

// "#ff8000" gives 255, 128 and 0, each divided by 255, with alpha 1. A wrong length gives white
// silently, a bad digit gives white with a warning.
Color EnvironmentController::hexColor(std::string_view colorString) const {
  // This hand-over cannot loop, because colorWithString comes back here only for text starting
  // with "#".
  if (colorString.empty() || colorString.front() != '#') return colorWithString(colorString);
  if (colorString.size() != 7) return Color::white();
  const auto r = hexByte(colorString.substr(1, 2));
  const auto g = hexByte(colorString.substr(3, 2));
  const auto b = hexByte(colorString.substr(5, 2));
  if (!r || !g || !b) {
    KDebug::LogWarning("[EnvironmentController] Cannot read the colour " + std::string(colorString));
    return Color::white();
  }
  return {static_cast<float>(*r) / 255.0f, static_cast<float>(*g) / 255.0f, static_cast<float>(*b) / 255.0f, 1.0f};
}

// Writes the "r,g,b,a" form that colorWithString reads; fmt picks the shortest digits that give
// back the same float.
std::string EnvironmentController::stringWithColor(const Color& color) {
  return fmt::format("{},{},{},{}", color.r, color.g, color.b, color.a);
}

// Each step can only answer yes; a miss falls through to the next, and the system language decides
// last.
bool EnvironmentController::isInChina() {
  // Hooks may be unset: a text hook then reads as empty and matches no code, a flag hook reads as
  // false.
  auto text = [](const std::function<std::string()>& hook) {
    return hook ? AsciiCase::toLower(hook()) : std::string();
  };
  auto flag = [](const std::function<bool()>& hook) { return hook && hook(); };

  const std::string network = text(regionalInputs_.networkCountryCode);
  if (network == "cn" || network == "chn") return true;
  if (text(regionalInputs_.localeCountryCode) == "cn") return true;

  // With an override from this run the key is read as it stands, and the remembered line is not
  // searched even when the key is false.
  if (flag(regionalInputs_.remoteOverrideThisRun)) {
    if (boolForKey("IsInChina", false)) return true;
  } else if (flag(regionalInputs_.remoteOverrideRemembered) && regionalInputs_.findRemoteLineContaining) {
    if (const auto line = regionalInputs_.findRemoteLineContaining("IsInChina")) {
      // The line runs before the key is read, so a value it writes to this store is seen; such a
      // write also drops a cached false.
      if (regionalInputs_.runCommand) regionalInputs_.runCommand(*line);
      if (boolForKey("IsInChina", false)) return true;
    }
  }

  const std::string language = regionalInputs_.systemLanguage ? regionalInputs_.systemLanguage() : std::string();
  return language == "Chinese" || language == "ChineseSimplified" || language == "ChineseTraditional";
}

// The evaluator is built on first use and kept. Names resolve through intForKey, so a key holding
// "-4" counts as 0.
int EnvironmentController::evaluateString(std::string_view raw) {
  if (!evaluator_) evaluator_.emplace();
  return evaluator_->evaluateString(raw, [this](const std::string& name) { return std::max(0, intForKey(name, 0)); });
}

}  // namespace carom
