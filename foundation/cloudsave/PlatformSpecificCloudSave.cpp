/*
 * Keeps the platform's copy of the cloud save in memory under lowercased keys and hides which
 * backend supplies it. The first bootstrap picks the source: an empty store when the cloud is off,
 * a local file after a short delay in the editor, or the Google Play saver. Loaded contents pass
 * through cloudStoreDidChange, which replaces the map, runs the update handler and posts a
 * notification. Writes, uploads and deletion are turned away until the store has booted.
 */
#include "foundation/cloudsave/PlatformSpecificCloudSave.h"

#include <fmt/format.h>

#include "engine/commands/ConfigurationController.h"
#include "engine/config/EnvironmentController.h"
#include "engine/files/SystemHelper.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/scheduling/AnimationHelper.h"
#include "engine/text/AsciiCase.h"
#include "foundation/cloudsave/GPGSCloudSave.h"
#include "platform/app/Application.h"
#include "platform/files/Files.h"

namespace carom {
namespace {

constexpr float kEditorLoadDelay = 0.25f;

// Created on first use, so it does not depend on the order in which static objects of different
// source files are initialised.
std::unique_ptr<PlatformSpecificCloudSave>& sharedInstance() {
  static std::unique_ptr<PlatformSpecificCloudSave> shared;
  return shared;
}

std::optional<PlatformCloudKind>& kindOverride() {
  static std::optional<PlatformCloudKind> kind;
  return kind;
}

std::filesystem::path& editorFolder() {
  static std::filesystem::path folder;
  return folder;
}

// Used both when storing and when looking up, so "Level" and "level" name the same entry. Loaded
// keys that differ only in case collapse into one.
std::string lowered(std::string_view key) { return AsciiCase::toLower(key); }

}  // namespace

PlatformSpecificCloudSave& PlatformSpecificCloudSave::instance() {
  auto& shared = sharedInstance();
  if (!shared) shared = std::make_unique<PlatformSpecificCloudSave>();
  return *shared;
}

// Delayed loads and sign-in reports look the shared instance up when they run: after a discard
// they do nothing, unless a new instance exists by then, which receives them instead.
void PlatformSpecificCloudSave::discardInstance() { sharedInstance().reset(); }

// Asking creates the instance when there is none, so the answer is true after a discard.
bool PlatformSpecificCloudSave::needsBoot() { return !instance().hasBeenBootstrapped; }

void PlatformSpecificCloudSave::bootstrap(CloudUpdate cloudUpdate) {
  PlatformSpecificCloudSave& provider = instance();
  // The handler must be in place before the boot, since a disabled cloud reports within the call
  // below. On an instance already booted, this only replaces the handler.
  provider.cloudDidUpdateAction = std::move(cloudUpdate);
  provider.bootstrap();
}

// The override wins over the environment. Without one the result is Editor or None, so GooglePlay
// applies only when set through overridePlatformKind.
PlatformCloudKind PlatformSpecificCloudSave::platformKind() {
  if (kindOverride()) return *kindOverride();
  return Application::isEditor() ? PlatformCloudKind::Editor : PlatformCloudKind::None;
}

void PlatformSpecificCloudSave::overridePlatformKind(std::optional<PlatformCloudKind> kind) { kindOverride() = kind; }

void PlatformSpecificCloudSave::setEditorFolder(std::filesystem::path folder) { editorFolder() = std::move(folder); }

// Tries the folder set by setEditorFolder, then the documents folder, and last the bare file name,
// which is relative to the working directory.
std::filesystem::path PlatformSpecificCloudSave::editorFilePath() {
  if (!editorFolder().empty()) return editorFolder() / kEditorFileName;
  return SystemHelper::documentFilePath(kEditorFileName).value_or(kEditorFileName);
}

PlatformSpecificCloudSave::PlatformSpecificCloudSave() = default;
PlatformSpecificCloudSave::~PlatformSpecificCloudSave() = default;

void PlatformSpecificCloudSave::bootstrap() {
  if (hasBeenBootstrapped) return;
  // Set before any report, so a handler that calls bootstrap again cannot start a second boot.
  hasBeenBootstrapped = true;
  const PlatformCloudKind kind = platformKind();
  // Without a backing store the enabled case behaves as the disabled one: report empty at once.
  if (!EnvironmentController::instance().boolForKey("enablePlatformCloud", false) || kind == PlatformCloudKind::None) {
    KDebug::Log("[PlatformSpecificCloudSave] Cloud disabled");
    // Set ahead of the report, so on this path the handler already sees a booted store.
    cloudHasBooted = true;
    cloudStoreDidChange(Contents());
    return;
  }
  if (kind == PlatformCloudKind::Editor) {
    KDebug::LogSeaFoam("[PlatformSpecificCloudSave] Bootstrapping EDITOR");
    scheduleEditorLoad(kEditorLoadDelay, "STARTING LOGIN FROM BOOTSTRAP");
    return;
  }
  KDebug::Log("[PlatformSpecificCloudSave] Bootstrapping GPGS");
  // Answers the caller at once with an empty store, so boot does not wait for the player to sign
  // in. The saver's own report follows as a further update.
  cloudStoreDidChange(Contents());
  reloginGPGS();
}

void PlatformSpecificCloudSave::scheduleEditorLoad(float delay, const char* logLine) {
  auto load = [logLine] {
    if (logLine) KDebug::LogOrange(logLine);
    if (sharedInstance()) sharedInstance()->loadForEditor();
  };
  // Scheduled on the configuration controller; a scene without one loads at once rather than never.
  if (!AnimationHelper::playAfterDelay(ConfigurationController::instance(), delay, load)) load();
}

// Replaces the contents rather than merging: keys missing from the new store disappear. No store
// at all ends up the same as an empty one.
void PlatformSpecificCloudSave::cloudStoreDidChange(const std::optional<Contents>& theStore) {
  cloudStore.clear();
  if (theStore) {
    KDebug::Log(fmt::format("[PlatformSpecificCloudSave] cloudStoreDidChange: {}", theStore->size()));
    for (const auto& [key, value] : *theStore) cloudStore[lowered(key)] = value;
  }
  // A copy: the handler may replace itself while it runs.
  if (const CloudUpdate action = cloudDidUpdateAction) action(this);
  // Comes after the handler, so during the first report of an editor or Google Play boot
  // SetCloudSaveStringForKey still does nothing and UploadCloudSave answers false.
  cloudHasBooted = true;
  NotificationServer::instance().postNotification("CloudStoreDidUpdateNotification");
}

void PlatformSpecificCloudSave::SetCloudSaveStringForKey(std::string_view key, std::string_view theValue) {
  if (!cloudHasBooted) return;
  switch (platformKind()) {
    case PlatformCloudKind::Editor:
      cloudStore[lowered(key)] = std::string(theValue);
      break;
    case PlatformCloudKind::GooglePlay:
      // Goes to the saver's cache with the key's case unchanged, not into cloudStore, so
      // GetCloudSaveStringForKey does not see the value until a report brings it back.
      if (gpgsSaver) gpgsSaver->setCloudString(key, theValue);
      break;
    case PlatformCloudKind::None:
      break;
  }
}

std::optional<std::string> PlatformSpecificCloudSave::GetCloudSaveStringForKey(std::string_view key) {
  const auto it = cloudStore.find(lowered(key));
  if (it == cloudStore.end()) return std::nullopt;
  if (it->second.is_null()) {
    KDebug::LogOrange("NULL VALUE FOR: " + std::string(key));
    return std::nullopt;
  }
  // Text comes back without its JSON quotes; other values come back as JSON, so the number 12
  // gives "12".
  return it->second.is_string() ? it->second.get<std::string>() : it->second.dump();
}

// The completion, when given, is called with false if the store has not booted or has no backend,
// so a caller waiting on it is not left hanging in those cases.
void PlatformSpecificCloudSave::UploadCloudSave(std::function<void(bool success)> completion) {
  if (!cloudHasBooted) {
    if (completion) completion(false);
    return;
  }
  switch (platformKind()) {
    case PlatformCloudKind::Editor: {
      const std::filesystem::path path = editorFilePath();
      KDebug::Log("[PlatformSpecificCloudSave] saveToCloud Editor: " + path.string());
      nlohmann::json document = nlohmann::json::object();
      for (const auto& [key, value] : cloudStore) document[key] = value;
      // The folder has to exist before the write; when it cannot be created, the && skips the
      // write and the upload counts as failed.
      const bool written = Files::createFolder(path.parent_path()) && Files::replaceText(path, document.dump());
      if (!written) KDebug::LogError("[PlatformSpecificCloudSave] could not write " + path.string());
      if (completion) completion(written);
      return;
    }
    case PlatformCloudKind::GooglePlay:
      if (gpgsSaver) {
        KDebug::Log("[PlatformSpecificCloudSave] saveToCloud Google: GPGSCloudSave");
        gpgsSaver->saveCloudStore(std::move(completion));
      } else if (completion) {
        completion(false);
      }
      return;
    case PlatformCloudKind::None:
      if (completion) completion(false);
      return;
  }
}

// In the editor the file is removed at once. For Google Play only the saver's cache is emptied,
// and the saved game changes with the next upload. Neither case touches cloudStore.
void PlatformSpecificCloudSave::deleteAll() {
  if (!cloudHasBooted) return;
  KDebug::Log("[PlatformSpecificCloudSave] deleteAll!");
  switch (platformKind()) {
    case PlatformCloudKind::Editor:
      clearForEditor();
      break;
    case PlatformCloudKind::GooglePlay:
      if (gpgsSaver) gpgsSaver->clearCloudStore();
      break;
    case PlatformCloudKind::None:
      break;
  }
}

void PlatformSpecificCloudSave::reloginGPGS() {
  if (platformKind() != PlatformCloudKind::GooglePlay) return;
  KDebug::Log("[PlatformSpecificCloudSave] relogging in GPGS");
  // Each call makes a new saver with its own sign-in. Its report can run before create returns,
  // while gpgsSaver still holds the previous saver or none.
  gpgsSaver = GPGSCloudSave::create([](const std::map<std::string, std::string>& contents) {
    if (!sharedInstance()) return;
    Contents reported;
    for (const auto& [key, value] : contents) reported[key] = value;
    sharedInstance()->cloudStoreDidChange(reported);
  });
}

void PlatformSpecificCloudSave::forceRefresh() {
  KDebug::Log("[PlatformSpecificCloudSave] forceRefresh");
  if (platformKind() == PlatformCloudKind::Editor) {
    KDebug::Log("[PlatformSpecificCloudSave] forceRefresh - Editor");
    // Reads the file again and reports it as a fresh update, so values set in memory but not
    // uploaded are lost.
    scheduleEditorLoad(kEditorLoadDelay, nullptr);
  }
}

std::vector<std::string> PlatformSpecificCloudSave::cloudKeys() const {
  std::vector<std::string> keys;
  keys.reserve(cloudStore.size());
  for (const auto& entry : cloudStore) keys.push_back(entry.first);
  return keys;
}

void PlatformSpecificCloudSave::loadForEditor() {
  cloudStore.clear();
  const std::filesystem::path path = editorFilePath();
  // A missing, unreadable or empty file gives empty text and is reported as an empty store, not as
  // an error.
  const std::string text = Files::exists(path) ? Files::readText(path).value_or("") : std::string();
  if (text.empty()) {
    cloudStoreDidChange(Contents());
    return;
  }
  KDebug::Log("[PlatformSpecificCloudSave] loadForEditor: " + path.string());
  const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (!document.is_object()) {
    KDebug::LogWarning("[PlatformSpecificCloudSave] " + path.string() + " holds no JSON object; reporting it empty");
    // The report goes out even for a broken file, because the boot is finished only by
    // cloudStoreDidChange.
    cloudStoreDidChange(std::nullopt);
    return;
  }
  Contents contents;
  for (const auto& [key, value] : document.items()) contents[key] = value;
  cloudStoreDidChange(contents);
}

// With the file gone, the next loadForEditor reports an empty store.
void PlatformSpecificCloudSave::clearForEditor() {
  const std::filesystem::path path = editorFilePath();
  if (Files::exists(path)) Files::remove(path);
}

}  // namespace carom
