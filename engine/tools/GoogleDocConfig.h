#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/TextAsset.h"
#include "engine/net/DownloadHelper.h"
#include "platform/core/Component.h"

namespace carom {

// One configuration file shipped with the app (the factory text) that a newer version published on
// a configuration server can replace. The server holds, per app version line, a manifest and a
// packed bundle with the text. The manifest's first word is the version number; a later word
// "sha256:<64 hex digits>" is the digest of the configuration text, checked before the text is
// cached or applied. Only https addresses are used. The check runs once per process and calls its
// completion at most once; every failure falls back to the cached or factory text.
class GoogleDocConfig : public Component {
 public:
  using Completion = std::function<void()>;

  // Loads and applies the configuration, usually through configFile().
  virtual void loadConfiguration() = 0;
  // Its name: the cache file's name and the last part of its address.
  virtual std::string configurationName() const = 0;
  virtual bool shouldLoadFromCloud() = 0;
  // The app's version, at least three parts separated by ".".
  virtual std::string bundleVersion() const = 0;
  // The platform part of the address; empty by default.
  virtual std::string currentPlatform() const { return ""; }

  std::string localConfigCacheFilepath() const;
  // The cached text when there is one (its version noted in the key store), else the factory text.
  std::string configFile();
  void getLatestConfigFromCloud(Completion onComplete);
  void downloadManifest(DownloadHelper::CompletionAction onComplete, DownloadHelper::ErrorAction onFailure);
  void downloadConfiguration(DownloadHelper::CompletionAction onComplete, DownloadHelper::ErrorAction onFailure);
  void downloadCloudConfig(Completion onComplete, DownloadHelper::ErrorAction onFailure);

  // "1.4" and "7" for "1.4.7".
  std::string majorVersionNumber() const;
  std::string minorVersionNumber() const;
  std::string manifestUrl() const;
  std::string configurationUri() const;
  // The parts joined with "/", none added after a part ending in "/" or after the last.
  static std::string formatUrl(const std::vector<std::optional<std::string>>& parts);

  // The factory configuration; its name is also the asset's name inside a downloaded bundle.
  std::shared_ptr<TextAsset> localConfigFile;
  std::string configID = "config";
  std::string configurationUrl;
  int version = -1;
  bool _isBootstrapped = false;

 private:
  void fallback(const std::string& message);
  void finishCheck();
  void applyBundle(const FinishedDownload& download, const DownloadHelper::ErrorAction& onFailure);

  Completion pendingCompletion_;
  std::string expectedDigest_;
};

}  // namespace carom
