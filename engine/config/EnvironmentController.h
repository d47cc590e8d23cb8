#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/config/Color.h"
#include "engine/config/EnvironmentMarketplace.h"
#include "engine/config/RegionalModeInputs.h"
#include "engine/expressions/LogicEvaluator.h"
#include "engine/text/AsciiCase.h"

namespace carom {

// The configuration key store: named text values written by build-time flags, configuration lines
// and remote configuration, read through typed getters that take the caller's default. Keys compare
// ignoring case. Typed answers are cached per key, the default folded in, until the next write; list
// answers are cached for the life of the store. Main thread only.
class EnvironmentController {
 public:
  // Current remote-configuration value for a key, if the service holds one.
  using RemoteValueSource = std::function<std::optional<std::string>(std::string_view key)>;

  // The process-wide store; never reset, so values survive a reload of the start-up scene.
  static EnvironmentController& instance();

  EnvironmentController();

  // Stores the value (none stores "no value", read like a missing key), then empties the typed caches.
  void addEnvironmentValueForKey(std::optional<std::string> configValue, std::string_view key);
  void addEnvironmentVariables(const std::map<std::string, std::string>& newEntries);
  // Empties the bool, int, float and double caches; list caches are kept.
  void clearCache();

  // Remote values first, then the store; the default when neither has a value.
  std::string stringForKey(std::string_view key, std::string_view defaultStringValue = {}) const;
  std::optional<std::string> objectForKey(std::string_view key) const;
  std::optional<std::string> objectForLowercaseKey(std::string_view key) const;
  std::optional<std::string> objectForUnchangedCaseKey(std::string_view key) const;

  bool boolForKey(std::string_view key, bool defaultValue);
  int intForKey(std::string_view key, int defaultValue);
  float floatForKey(std::string_view key, float defaultValue);
  double doubleForKey(std::string_view key, double defaultValue);

  // "|"-separated lists, items trimmed; numbers that do not parse read 0. The returned list is shared
  // by every caller and lives as long as the store.
  const std::vector<std::string>& stringListForKey(std::string_view key);
  const std::vector<int>& intListForKey(std::string_view key);
  const std::vector<float>& floatListForKey(std::string_view key);
  const std::vector<double>& doubleListForKey(std::string_view key);

  // The store named by "marketplaceForLinking"; a recognised answer is kept for the life of the store.
  EnvironmentMarketplace marketplace();
  // The store read again on the next call, as a new process reads it (tests that change stores).
  void forgetMarketplace() { cachedMarketplace_ = EnvironmentMarketplace::Unknown; }
  // "bundleversion" shortened to major.first-minor-digit ("3.14.2" gives "3.1").
  std::string majorVersionString() const;

  Color colorForKey(std::string_view key) const;
  // A name, "#rrggbb", or "r,g,b[,a]" (directly or through the key "color name " + text); white otherwise.
  Color colorWithString(std::string_view colorString) const;
  Color hexColor(std::string_view colorString) const;
  static std::string stringWithColor(const Color& color);

  // The regional mode for China, evaluated afresh on every call.
  bool isInChina();

  // The integer value of an expression whose names are integer keys of this store (default 0, a
  // negative value read as 0). Malformed text logs and gives 0.
  int evaluateString(std::string_view raw);

  void setRemoteValueSource(RemoteValueSource source) { remoteValues_ = std::move(source); }
  void setRegionalModeInputs(RegionalModeInputs inputs) { regionalInputs_ = std::move(inputs); }

 private:
  template <class V>
  using KeyMap = std::unordered_map<std::string, V, AsciiCaseHash, AsciiCaseEqual>;

  const std::optional<std::string>* storedValue(std::string_view key) const;
  template <class V, class Parse>
  V cachedScalar(KeyMap<V>& cache, std::string_view key, V defaultValue, Parse parse);
  template <class V, class Convert>
  const std::vector<V>& cachedList(KeyMap<std::vector<V>>& cache, std::string_view key, Convert convert);

  KeyMap<std::optional<std::string>> environment_;
  KeyMap<bool> cachedBools_;
  KeyMap<int> cachedInts_;
  KeyMap<float> cachedFloats_;
  KeyMap<double> cachedDoubles_;
  KeyMap<std::vector<std::string>> cachedStringList_;
  KeyMap<std::vector<int>> cachedIntList_;
  KeyMap<std::vector<float>> cachedFloatList_;
  KeyMap<std::vector<double>> cachedDoubleList_;
  EnvironmentMarketplace cachedMarketplace_ = EnvironmentMarketplace::Unknown;
  RemoteValueSource remoteValues_;
  RegionalModeInputs regionalInputs_;
  std::optional<LogicEvaluator> evaluator_;
};

}  // namespace carom
