/*
 * Gives the cloud save tests a common stage: a fake provider, a save text builder and a fixture
 * with a real panel stack. A test fills the fake's copy, reports it to the state store with
 * cloudDidUpdate, finishes the boot, and then looks at the panel or at the recorded uploads. The
 * provider must be registered before the store boots, which the fixture's constructor takes care
 * of. Everything set on shared objects is undone in the destructor so that it does not reach the
 * next test.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/config/EnvironmentController.h"
#include "engine/storage/PersistentStorage.h"
#include "foundation/cloudsave/CloudSaveHandOver.h"
#include "foundation/cloudsave/CloudSavePanel.h"
#include "foundation/cloudsave/CloudSavePanelTemplates.h"
#include "foundation/cloudsave/PlatformSpecificCloudSave.h"
#include "foundation/state/ICloudSaveProvider.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Objects.h"
#include "tests/foundation/support/BootedStateStore.h"
#include "ui/dialogs/DialogTemplates.h"
#include "ui/localization/LocalizedTextLookup.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelHelper.h"

namespace carom {

// A backend-like provider: holds whatever copy the test puts in it, records what the store uploads.
class FakeCloud : public ICloudSaveProvider {
 public:
  bool CloudSaveIsReady() override { return ready; }
  void SetCloudSaveStringForKey(std::string_view key, std::string_view text) override {
    // Keys gather here until an upload, and they are not cleared by it: a key that is not set
    // again goes out with its earlier text.
    pendingUpload[std::string(key)] = std::string(text);
  }
  std::optional<std::string> GetCloudSaveStringForKey(std::string_view key) override {
    const auto it = copy.find(std::string(key));
    return it == copy.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  // Records a snapshot of the whole pending map. The completion callback is dropped, so whoever
  // asked for the upload never hears how it ended.
  void UploadCloudSave(std::function<void(bool)>) override { uploads.push_back(pendingUpload); }

  bool ready = true;
  std::map<std::string, std::string> copy;
  std::map<std::string, std::string> pendingUpload;
  std::vector<std::map<std::string, std::string>> uploads;
};

// The plain save text of a store holding these values.
inline std::string saveTextWith(const std::map<std::string, std::string>& values) {
  // A scratch store produces the text, so it has the same format and checksum as a real save. It
  // does not touch the booted store's values.
  PersistentStorage store;
  for (const auto& [key, value] : values) store.setString(key, value);
  return store.storeAsString();
}

// A booted state store with a fake backend provider, and an interface root whose panel stack
// builds the real save-choice and sign-in panels on request.
class CloudSaveFixture : public ::testing::Test {
 protected:
  CloudSaveFixture() {
    CloudSaveHandOver::setBackendProvider(&cloud);
    CloudSavePanelTemplates::registerAll();
    GameObject* root = GameObject::create("UI Root");
    root->addComponent<RectTransform>();
    auto* helper = root->addComponent<PanelHelper>();
    menu = root->addComponent<MenuController>();
    menu->panelHelper = Ref<PanelHelper>(helper);
    DialogTemplates::registerAll();
    // The panels are created and named under the root before the menu's bootstrap. The names must
    // match those that panelWithName and panelIsShowing are asked for later.
    for (const char* name : {CloudSavePanel::kPanelName, "GPGSCloudSaveNote", "PleaseWait"}) {
      instantiate(name, root->transform())->setName(name);
    }
    menu->bootstrap();
  }
  ~CloudSaveFixture() override {
    // The registered pointer refers to the member cloud, which is destroyed once this body has
    // ended.
    CloudSaveHandOver::setBackendProvider(nullptr);
    PlatformSpecificCloudSave::discardInstance();
    PlatformSpecificCloudSave::overridePlatformKind(std::nullopt);
    PlatformSpecificCloudSave::setEditorFolder({});
    LocalizedTextLookup::setSource(nullptr);
    // A value of nullopt takes the override away again instead of setting an empty text.
    EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, "enablePlatformCloud");
  }

  std::string localId() const { return GameStateController::playerStringForKey("cgid", ""); }
  // Puts a copy of a game with these values into the fake provider, under `gameId`.
  void putCopy(std::map<std::string, std::string> values, const std::string& gameId) {
    // The id travels twice: as "cgid" inside the save text and as "gameid" beside it. Tests can
    // therefore let the two disagree, for instance by leaving only the outer one empty.
    cloud.copy = {{"gamestate", saveTextWith(values)}, {"gameid", gameId}};
  }
  CloudSavePanel* choicePanel() const {
    PanelMover* panel = menu->panelWithName(CloudSavePanel::kPanelName);
    return panel ? panel->gameObject()->getComponent<CloudSavePanel>() : nullptr;
  }
  bool choiceIsShowing() const { return MenuController::panelIsShowing(CloudSavePanel::kPanelName); }
  bool settle() {
    // Answers false if a panel is still moving when the limit is reached, so callers assert on it
    // before they press anything.
    return state.game.stepUntil([this] { return !menu->panelIsMoving(); }, 120);
  }

  BootedStateStore state;
  FakeCloud cloud;
  MenuController* menu = nullptr;
};

}  // namespace carom
