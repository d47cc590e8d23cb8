#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "foundation/cloudsave/PlatformCloudKind.h"
#include "foundation/state/ICloudSaveProvider.h"

namespace carom {

class GPGSCloudSave;

// The cloud-save provider backed by the platform's own cloud store: the "fakeICloudSave" JSON file
// in the editor, one saved game on Google Play builds, and nothing anywhere else (where it reports
// an empty store at once, so the state store's boot never waits on it). Off unless
// "enablePlatformCloud" is set. Process-wide, created on first use. Main thread only.
class PlatformSpecificCloudSave : public ICloudSaveProvider {
 public:
  using CloudUpdate = std::function<void(ICloudSaveProvider* provider)>;
  // Keys lower-cased; a JSON null is an entry without a value.
  using Contents = std::map<std::string, nlohmann::json>;

  static constexpr const char* kEditorFileName = "fakeICloudSave";

  static PlatformSpecificCloudSave& instance();
  static bool needsBoot();
  // Keeps `cloudUpdate` as the handler of every report, then boots the store (once).
  static void bootstrap(CloudUpdate cloudUpdate);

  // The store backing this run: the editor file inside the editor, otherwise none on this build.
  static PlatformCloudKind platformKind();
  // Tests and tools pin the backing; none goes back to what the platform says.
  static void overridePlatformKind(std::optional<PlatformCloudKind> kind);
  // Where the editor file lives; empty means the documents folder.
  static void setEditorFolder(std::filesystem::path folder);
  static std::filesystem::path editorFilePath();
  // Forgets the process-wide provider, so the next use starts unbooted.
  static void discardInstance();

  PlatformSpecificCloudSave();
  ~PlatformSpecificCloudSave() override;

  void bootstrap();
  // The platform store reports its whole contents; none reports an empty store.
  void cloudStoreDidChange(const std::optional<Contents>& theStore);

  bool CloudSaveIsReady() override { return cloudHasBooted; }
  bool cloudHasFinishedBooting() const { return cloudHasBooted; }
  void SetCloudSaveStringForKey(std::string_view key, std::string_view theValue) override;
  std::optional<std::string> GetCloudSaveStringForKey(std::string_view key) override;
  // `completion` receives whether the copy was written (the editor file) or committed (the saved game).
  void UploadCloudSave(std::function<void(bool success)> completion) override;

  void deleteAll();
  void reloginGPGS();
  void forceRefresh();
  std::vector<std::string> cloudKeys() const;
  void loadForEditor();
  void clearForEditor();

  Contents cloudStore;
  CloudUpdate cloudDidUpdateAction;
  std::shared_ptr<GPGSCloudSave> gpgsSaver;
  bool hasBeenBootstrapped = false;
  bool cloudHasBooted = false;

 private:
  void scheduleEditorLoad(float delay, const char* logLine);
};

}  // namespace carom
