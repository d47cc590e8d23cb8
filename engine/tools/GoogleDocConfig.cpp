/*
 * Chooses between a configuration shipped with the app, a cached copy and a newer one on a server,
 * and has the subclass load the result. A check fetches the manifest first, takes the version and
 * digest from it, and then fetches the bundle, whose text must match that digest before it
 * replaces the cache. The version, the digest and the pending completion are members shared by
 * these steps, so the manifest has to be handled before the bundle. Failures along the way end in
 * the fallback, which loads what is already on the device.
 */
#include "engine/tools/GoogleDocConfig.h"

#include <fmt/format.h>

#include <sstream>

#include "engine/config/EnvironmentController.h"
#include "engine/config/MathExtensions.h"
#include "engine/files/SystemHelper.h"
#include "engine/logging/KDebug.h"
#include "engine/text/StringExtensions.h"
#include "platform/core/GameObject.h"
#include "platform/crypto/Sha256.h"
#include "platform/files/Files.h"

namespace carom {

namespace {
constexpr float kManifestTimeout = 5.0f;
constexpr float kBundleTimeout = 10.0f;
constexpr std::string_view kDigestPrefix = "sha256:";

// An empty version gives no parts, and a trailing "." adds none: "1.4." gives "1" and "4".
std::vector<std::string> versionParts(const std::string& version) {
  std::vector<std::string> parts;
  std::stringstream stream(version);
  for (std::string part; std::getline(stream, part, '.');) parts.push_back(part);
  return parts;
}

std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> found;
  std::istringstream stream(text);
  for (std::string word; stream >> word;) found.push_back(word);
  return found;
}

// Accepts lowercase digits only. An empty text fails too, which is how a manifest without a digest
// is caught later.
bool isDigest(std::string_view hex) {
  return hex.size() == 64 && hex.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}
}  // namespace

// Empty when no document path is available; reading and writing the cache both test for that
// before they use the path.
std::string GoogleDocConfig::localConfigCacheFilepath() const {
  return SystemHelper::documentFilePath(configurationName()).value_or("");
}

// The cache wins over the factory text whenever its file exists; the two versions are not compared
// here. The version comes from a sibling file with "_version" appended, which applyBundle writes.
// With neither a cache nor a factory asset the result is an empty string.
std::string GoogleDocConfig::configFile() {
  const std::string cache = localConfigCacheFilepath();
  if (!cache.empty() && Files::exists(cache)) {
    const std::string versionText = Files::readText(cache + "_version").value_or("");
    EnvironmentController::instance().addEnvironmentValueForKey(versionText, "configurationFileLoaded_" + configID);
    KDebug::LogRed("Loading locally saved configs for " + configurationName() + " version: " + versionText);
    return Files::readText(cache).value_or("");
  }
  KDebug::LogRed("Loading factory configs for " + configurationName());
  return localConfigFile ? localConfigFile->text : std::string();
}

// The first two parts name the version line on the server, so app versions 1.4.7 and 1.4.9 read
// the same manifest. A version with a single part is returned as it is, and an empty one gives an
// empty string.
std::string GoogleDocConfig::majorVersionNumber() const {
  const std::vector<std::string> parts = versionParts(bundleVersion());
  if (parts.size() < 2) return parts.empty() ? std::string() : parts[0];
  return parts[0] + "." + parts[1];
}

// The third part, or an empty string when the version is shorter; downloadCloudConfig then reads
// that as 0.
std::string GoogleDocConfig::minorVersionNumber() const {
  const std::vector<std::string> parts = versionParts(bundleVersion());
  return parts.size() > 2 ? parts[2] : std::string();
}

std::string GoogleDocConfig::manifestUrl() const {
  return formatUrl({configurationUrl, majorVersionNumber(), std::string("manifest")});
}

std::string GoogleDocConfig::configurationUri() const {
  return formatUrl({configurationUrl, majorVersionNumber(), currentPlatform(), configurationName()});
}

// {"base/", "1.4", "manifest"} gives "base/1.4/manifest": the first part brings its own slash, the
// second gets one, the last gets none. An empty part still gets its slash, unlike a part without a
// value, which is replaced by a visible placeholder.
std::string GoogleDocConfig::formatUrl(const std::vector<std::optional<std::string>>& parts) {
  std::string url;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    std::string part;
    if (parts[i]) {
      part = *parts[i];
    } else {
      KDebug::LogWarning(fmt::format("URL parameter {}is null, this may break the URL", i));
      part = "UNKNOWN_PARAMETER";
    }
    url += part;
    if (i + 1 < parts.size() && !StringExtensions::EndsWithFast(part, "/")) url += '/';
  }
  return url;
}

// Starts the check. Once a check has set _isBootstrapped, a further call returns at once and its
// completion is not run. The completion is kept in a member rather than in the callbacks, so that
// the success path and the fallback draw on the same one and cannot both run it.
void GoogleDocConfig::getLatestConfigFromCloud(Completion onComplete) {
  if (_isBootstrapped) return;
  pendingCompletion_ = std::move(onComplete);
  KDebug::LogGreen("[S3 CONFIG] " + gameObject()->name() + " bundle version to check: " + bundleVersion());
  // The callbacks hold a plain this, so the component must still exist whenever one of them runs.
  const DownloadHelper::ErrorAction onFailure = [this](const std::string&, const std::string& message) {
    fallback(message);
  };
  if (!StringExtensions::StartsWithFast(configurationUrl, "https://")) {
    KDebug::LogError("[GoogleDocConfig] The configuration address is not https; the cloud check is skipped");
    fallback("The configuration address is not https.");
    return;
  }
  downloadManifest(
      [this, onFailure](const std::string& downloadID, const FinishedDownload& manifest) {
        const std::string text = manifest.request ? manifest.text() : std::string();
        const std::vector<std::string> found = words(text);
        // The manifest "12 sha256:..." gives version 12. An empty manifest, a reply without a
        // request or a first word that is no number gives -1, which leads to the failure path
        // below.
        version = found.empty() ? -1 : MathExtensions::parseInt(std::string_view(found[0]), -1);
        // Cleared first so that a digest from an earlier manifest can never vouch for this bundle.
        // If several words carry the prefix, the last one counts.
        expectedDigest_.clear();
        for (std::size_t i = 1; i < found.size(); ++i) {
          if (StringExtensions::StartsWithFast(found[i], std::string(kDigestPrefix))) {
            expectedDigest_ = found[i].substr(kDigestPrefix.size());
          }
        }
        if (version >= 0) {
          downloadCloudConfig([this] { finishCheck(); }, onFailure);
          return;
        }
        const std::string message = "[GoogleDocConfig] Failed to parse version string '" + text + "'";
        KDebug::LogError(message);
        onFailure(downloadID, message);
      },
      onFailure);
}

void GoogleDocConfig::downloadManifest(DownloadHelper::CompletionAction onComplete,
                                       DownloadHelper::ErrorAction onFailure) {
  const std::string address = manifestUrl();
  KDebug::LogGreen("[S3 CONFIG] Downloading manifest: " + DownloadHelper::withoutQuery(address));
  DownloadHelper::download(*this, address, std::move(onComplete), std::move(onFailure), "downloadManifest",
                           kManifestTimeout, DownloadType::Standard);
}

// Needs version to be set from the manifest. The app's third version part is the lowest version
// accepted: for app 1.4.7, version 5 is refused as too old, while 7 and 9 are downloaded.
void GoogleDocConfig::downloadCloudConfig(Completion onComplete, DownloadHelper::ErrorAction onFailure) {
  if (onFailure && version < 0) {
    KDebug::LogLtBlue("[ASSET BUNDLE] failed to get version");
    onFailure("", "Failed to get version number from manifest.");
    return;
  }
  // The view points into a temporary string, which lives until the end of this statement and so
  // outlasts the call.
  const int minimum = MathExtensions::parseInt(std::string_view(minorVersionNumber()), 0);
  if (version < minimum) {
    KDebug::LogLtBlue(
        fmt::format("[ASSET BUNDLE] asset version:{} is older than our minor version:{}", version, minimum));
    if (onFailure) onFailure("", "Asset version is too old.");
    return;
  }
  downloadConfiguration(
      [this, onFailure](const std::string&, const FinishedDownload& download) { applyBundle(download, onFailure); },
      [onFailure](const std::string&, const std::string&) {
        KDebug::LogLtBlue("[ASSET BUNDLE] www download error:");
        if (onFailure) onFailure("", "WWW download had an error:");
      });
  // The completion does not depend on how the bundle turns out: it runs as soon as the download
  // call has returned, so a caller may go on before the cloud text is applied. If the bundle
  // fails, the fallback loads the local text and finds no completion left to run.
  _isBootstrapped = true;
  if (onComplete) onComplete();
}

void GoogleDocConfig::downloadConfiguration(DownloadHelper::CompletionAction onComplete,
                                            DownloadHelper::ErrorAction onFailure) {
  const std::string address = configurationUri();
  KDebug::LogGreen("[S3 CONFIG] Downloading manifest: " + DownloadHelper::withoutQuery(address));
  DownloadHelper::download(*this, address, std::move(onComplete), std::move(onFailure), "downloadConfiguration",
                           kBundleTimeout, DownloadType::AssetBundle);
}

// Checks and stores the downloaded text, then applies it. Each failure returns before
// loadConfiguration, leaving the loading to the failure handler, which in a check started by
// getLatestConfigFromCloud is the fallback.
void GoogleDocConfig::applyBundle(const FinishedDownload& download, const DownloadHelper::ErrorAction& onFailure) {
  KDebug::LogLtBlue("[ASSET BUNDLE] www download complete");
  const std::shared_ptr<ContentBundle>& bundle = download.assetBundle;
  KDebug::LogLtBlue("[ASSET BUNDLE] www download: " + (bundle ? bundle->name() : std::string("null")));
  if (!bundle) {
    KDebug::LogLtBlue("[ASSET BUNDLE] null bundle. getting out.");
    if (onFailure) onFailure("", "Error loading bundle. Failing..");
    return;
  }
  // The asset is looked up by the factory asset's name, not by configurationName(). Without a
  // factory asset the name is empty.
  const std::string assetName = localConfigFile ? localConfigFile->name : std::string();
  std::shared_ptr<TextAsset> configuration;
  for (const BundleAsset& asset : bundle->assets()) {
    if (asset.name == assetName) configuration = TextAsset::fromBundleAsset(asset);
  }
  // The text asset is built before the bundle is unloaded, and the steps below use only that
  // asset.
  bundle->unload();
  if (!configuration) {
    if (onFailure) onFailure("", "The bundle holds no configuration named '" + assetName + "'.");
    return;
  }
  // A downloaded configuration runs as commands: only the text the manifest vouches for is used.
  if (!isDigest(expectedDigest_)) {
    KDebug::LogError("[GoogleDocConfig] The manifest names no sha256 digest; the download is not applied");
    if (onFailure) onFailure("", "The manifest names no digest.");
    return;
  }
  // The digest covers the configuration text itself, not the packed bundle around it.
  if (Sha256::hex(configuration->text) != expectedDigest_) {
    KDebug::LogError("[GoogleDocConfig] The downloaded configuration does not match its digest; it is not applied");
    if (onFailure) onFailure("", "The configuration does not match its digest.");
    return;
  }
  // The cache is written before loading because configFile() reads the text and its version back
  // from there; loading first would pick up the previous text.
  const std::string cache = localConfigCacheFilepath();
  if (cache.empty() || !Files::replaceText(cache, configuration->text) ||
      !Files::replaceText(cache + "_version", std::to_string(version))) {
    if (onFailure) onFailure("", "The configuration could not be cached.");
    return;
  }
  KDebug::LogRed(fmt::format("Loading {} version {} from cloud", configurationName(), version));
  loadConfiguration();
}

// Loads before finishing, so the completion finds a configuration in place. Setting
// _isBootstrapped also makes a failed check final: later calls do not try the server again.
void GoogleDocConfig::fallback(const std::string&) {
  KDebug::LogRed("Cloud " + configurationName() + " failed to download.");
  loadConfiguration();
  _isBootstrapped = true;
  finishCheck();
}

void GoogleDocConfig::finishCheck() {
  // Taken out first: the completion runs at most once per check, also when a late failure falls back.
  Completion completion = std::move(pendingCompletion_);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly. This happens
  // before the call, so a completion that leads back here finds nothing to run.
  pendingCompletion_ = nullptr;
  if (completion) completion();
}

}  // namespace carom
