#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/services/RemoteConfigService.h"

namespace carom {

// The stand-in for the hosted remote-configuration service. A fetch reads a JSON object of keys and
// values from "remote_config.json" in the data folder, or from the https address set with
// setSourceUrl (certificate verified; plain http is refused). The last good answer is kept in
// "remote_config_cache.json" in the data folder and held from the start of the next run, so a fetch
// that fails reports Cached (or Default when nothing was ever fetched). Main thread only; an https
// fetch runs on a worker thread and completes from poll().
class LocalRemoteConfigService : public RemoteConfigService {
 public:
  static constexpr const char* kSourceFileName = "remote_config.json";
  static constexpr const char* kCacheFileName = "remote_config_cache.json";
  static constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

  LocalRemoteConfigService() = default;
  ~LocalRemoteConfigService() override;

  // The process-wide service.
  static LocalRemoteConfigService& shared();

  // An https address to fetch from; empty fetches the data-folder file.
  void setSourceUrl(std::string url) { sourceUrl_ = std::move(url); }

  void fetch(const Attributes& appAttributes) override;
  void poll() override;
  std::vector<std::string> keys() const override;
  bool hasKey(std::string_view key) const override;
  std::optional<std::string> stringValue(std::string_view key) const override;

  // The attributes of the last fetch (what the hosted service would have been sent).
  const Attributes& lastAttributes() const { return attributes_; }

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  struct Values {
    std::vector<std::string> order;
    std::unordered_map<std::string, std::optional<std::string>, KeyHash, std::equal_to<>> byKey;
  };
  // The outcome of a fetch, filled by the worker and taken by poll().
  struct Pending {
    std::mutex mutex;
    bool done = false;
    std::optional<std::string> document;
    std::string failure;
  };

  static std::optional<Values> parse(const std::string& document, std::string& failure);
  static std::optional<std::string> readSourceFile(std::string& failure);
  void loadCacheOnce() const;
  void complete(std::optional<std::string> document, const std::string& failure);

  std::string sourceUrl_;
  Attributes attributes_;
  mutable bool cacheLoaded_ = false;
  mutable Values values_;
  // Values from a fetch, this run's or the cached one of an earlier run.
  mutable bool holdsFetchedValues_ = false;
  std::shared_ptr<Pending> pending_;
  std::jthread worker_;
};

}  // namespace carom
