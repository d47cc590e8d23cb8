/*
 * Plays whole runs of the game one after another, each with its own data folder but with one
 * shared folder for the platform cloud. A run builds the start-up scene, boots through the real
 * boot chain and uploads when the app is paused. A later run then finds that upload and has to
 * merge it, offer it or reject it. Because the platform store is a single shared object, each run
 * discards it first so that it starts out like a new process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/boot/BootController.h"
#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "foundation/cloudsave/CloudSaveHandOver.h"
#include "foundation/cloudsave/CloudSavePanel.h"
#include "foundation/cloudsave/CloudSavePanelTemplates.h"
#include "foundation/cloudsave/PlatformSpecificCloudSave.h"
#include "foundation/pause/ApplicationPauseController.h"
#include "foundation/state/GameStateController.h"
#include "foundation/state/GameStateControllerBooter.h"
#include "platform/app/Application.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/files/FileWriter.h"
#include "platform/files/Files.h"
#include "platform/scene/SceneManager.h"
#include "tests/support/TestGame.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelHelper.h"

namespace carom {
namespace {

namespace fs = std::filesystem;

// Hands over to the boot chain once the scene is up, as the start-up scene's loader does.
class BootKick : public Component {
 public:
  // The reference is checked again in start, which runs later than this constructor, when the boot
  // controller might already be gone.
  explicit BootKick(BootController* boot) : boot_(boot) {}

 protected:
  void start() override {
    if (BootController* boot = boot_.get()) boot->bootLoadDidComplete();
  }

 private:
  Ref<BootController> boot_;
};

// Counts finished boots. It lives outside the scene because switching to the cloud save loads the
// scene again, and the count must survive that.
int boots = 0;

// The start-up scene of these runs: the state store in the boot chain, the pause broadcaster, the
// panel stack with the save choice, and a merge handler that keeps the higher star count.
void buildCloudStartup(Scene) {
  auto* store = GameObject::create("GameStateController")->addComponent<GameStateController>();
  // Registered while the scene is being built, before the boot chain runs, so the handler is in
  // place when a cloud copy is merged.
  store->addCloudSaveMergeHandler("stars", [](const std::string& cloud) {
    // Text that is not a number reads as 0, which cannot beat a count of zero or more.
    const int stars = std::atoi(cloud.c_str());
    if (stars > GameStateController::playerIntForKey("stars", 0))
      GameStateController::setPlayerIntForKey("stars", stars);
  });
  auto* pause = GameObject::create("ApplicationPauseController")->addComponent<ApplicationPauseController>();
  GameObject* root = GameObject::create("UI Root");
  root->addComponent<RectTransform>();
  auto* menu = root->addComponent<MenuController>();
  menu->panelHelper = Ref<PanelHelper>(root->addComponent<PanelHelper>());
  instantiate(CloudSavePanel::kPanelName, root->transform())->setName(CloudSavePanel::kPanelName);
  GameObject* bootObject = GameObject::create("Boot");
  auto* boot = bootObject->addComponent<BootController>();
  boot->bootChain.emplace_back(GameObject::create("StateBooter")->addComponent<GameStateControllerBooter>());
  // The listeners hold checked references instead of raw pointers, so an event that fires after
  // the object has gone does nothing.
  const Ref<MenuController> panels(menu);
  boot->preBootEvent.addListener([panels] {
    if (MenuController* m = panels.get()) m->bootstrap();
  });
  const Ref<ApplicationPauseController> broadcaster(pause);
  boot->gameStartEvent.addListener([broadcaster] {
    ++boots;
    // Tells the pause broadcaster that booting is over. The runs use its pause handling afterwards
    // to save and upload.
    if (ApplicationPauseController* p = broadcaster.get()) p->appDidCompleteBooting();
  });
  // Added last, once the chain and both listeners are in place, since this component is what sets
  // the boot going.
  bootObject->addComponent<BootKick>(boot);
}

// One run of the game over its own data folder, with the platform cloud in the editor's file in a
// folder every run shares.
class CloudRun {
 public:
  explicit CloudRun(const fs::path& cloudFolder, const fs::path& seedSaves = {}) {
    // Logging is opened up because the tests look for certain log lines. The destructor turns it
    // off again.
    KDebug::SetLogLevel(KDebug::LogLevel::All);
    PlatformSpecificCloudSave::discardInstance();  // a new process
    PlatformSpecificCloudSave::setEditorFolder(cloudFolder);
    // Creates a fresh data folder, so a run without seed saves starts as a new game with an id of
    // its own.
    game = std::make_unique<TestGame>();
    // The seed files must be there before boot() loads the scene, where the state store reads
    // them.
    if (!seedSaves.empty()) fs::copy(seedSaves, game->dataFolder(), fs::copy_options::recursive);
    boots = 0;
    CloudSavePanelTemplates::registerAll();
    SceneManager::registerScene("Startup", buildCloudStartup);
  }
  ~CloudRun() { KDebug::SetLogLevel(KDebug::LogLevel::None); }

  bool boot() {
    // Answers false if the scene cannot be loaded or the boot does not finish in time, so tests
    // stop at their assertion.
    return game->loadScene("Startup") && game->stepUntil([] { return boots == 1; }, 30);
  }
  // The app goes to the background: the pause broadcaster saves and uploads.
  void pause() {
    Application::setPaused(true);
    // Resuming at once leaves the app running, so later steps are not held up by a pause.
    Application::setPaused(false);
  }
  bool choiceIsShowing() const { return MenuController::panelIsShowing(CloudSavePanel::kPanelName); }

  std::unique_ptr<TestGame> game;
};

// Owns the folder that stands for the cloud between runs. It also switches the platform cloud on
// for every run and selects the editor's file as its store.
class CloudSaveRuns : public ::testing::Test {
 protected:
  CloudSaveRuns() {
    EnvironmentController::instance().addEnvironmentValueForKey("true", "enablePlatformCloud");
    PlatformSpecificCloudSave::overridePlatformKind(PlatformCloudKind::Editor);
    // A writable array is needed, since mkdtemp replaces the X characters in place with the name
    // of the folder it creates.
    char pattern[] = "/tmp/carom-cloud-XXXXXX";
    shared = mkdtemp(pattern);
  }
  ~CloudSaveRuns() override {
    EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, "enablePlatformCloud");
    PlatformSpecificCloudSave::overridePlatformKind(std::nullopt);
    PlatformSpecificCloudSave::setEditorFolder({});
    PlatformSpecificCloudSave::discardInstance();
    fs::remove_all(shared);
  }

  // The first run: progress up to `stars`, an older copy of its saves kept in "snapshot", then one
  // star more and a pause, which uploads. Answers the run's game id.
  std::string playFirstRun() {
    // The run is a local object, so the game and its data folder handling end with this function.
    // Only the shared folder and the returned id carry over.
    CloudRun run(shared / "cloud");
    EXPECT_TRUE(run.boot());
    GameStateController::setPlayerIntForKey("stars", 1);
    GameStateController::save();
    // Saving hands the files to a background writer. Without draining it, the copy below could
    // miss files or take half-written ones.
    FileWriter::shared().drain();
    fs::create_directories(shared / "snapshot");
    for (const auto& entry : fs::directory_iterator(run.game->dataFolder())) {
      // Takes only files whose name begins with "core.dmp", the state store's saves, and leaves
      // the rest of the data folder behind.
      if (entry.path().filename().string().rfind("core.dmp", 0) == 0) fs::copy(entry.path(), shared / "snapshot");
    }
    // Set after the snapshot was taken, so the snapshot holds 1 star while the cloud copy uploaded
    // next holds 5.
    GameStateController::setPlayerIntForKey("stars", 5);
    run.pause();
    EXPECT_TRUE(fs::exists(shared / "cloud" / "fakeICloudSave"));
    return GameStateController::playerStringForKey("cgid", "");
  }

  fs::path shared;
};

TEST_F(CloudSaveRuns, ProgressUploadedByOneRunIsMergedIntoAnOlderCopyOfTheSameGame) {
  const std::string gameId = playFirstRun();
  // Seeding with the snapshot gives this run the same game id but less progress, which is what
  // leads to a merge instead of an offer.
  CloudRun second(shared / "cloud", shared / "snapshot");
  ASSERT_TRUE(second.boot());
  EXPECT_EQ(GameStateController::playerStringForKey("cgid", ""), gameId);
  // The snapshot alone would give 1, so the 5 can only have come through the merge handler.
  EXPECT_EQ(GameStateController::playerIntForKey("stars", 0), 5);
  EXPECT_TRUE(second.game->log().contains("Cloud save ID and local save ID match, will need to merge"));
  EXPECT_FALSE(second.choiceIsShowing());
}

TEST_F(CloudSaveRuns, AnotherGamesCopyIsOfferedAndChoosingItRestartsIntoTheCloudState) {
  const std::string firstId = playFirstRun();
  // Without seed saves this is a different game that finds the first run's upload in the shared
  // folder.
  CloudRun other(shared / "cloud");
  ASSERT_TRUE(other.boot());
  const std::string deviceId = GameStateController::playerStringForKey("cgid", "");
  ASSERT_NE(deviceId, firstId);
  ASSERT_TRUE(other.choiceIsShowing());
  // Changes the local state so that the pause has something new to save while the choice is still
  // open.
  GameStateController::setPlayerIntForKey("stars", 2);
  other.pause();  // the copy on screen must not be overwritten
  // The first game's id must still be in the file. Had the pause uploaded, this device's id would
  // have taken its place.
  EXPECT_NE(Files::readText(shared / "cloud" / "fakeICloudSave").value_or("").find(firstId), std::string::npos);

  MenuController::instance()
      ->panelWithName(CloudSavePanel::kPanelName)
      ->gameObject()
      ->getComponent<CloudSavePanel>()
      ->confirmButtonWasPressed();
  // The second count comes from the start-up scene being built and booted again after the switch.
  ASSERT_TRUE(other.game->stepUntil([] { return boots == 2; }, 60));  // booted afresh
  EXPECT_EQ(GameStateController::playerIntForKey("stars", 0), 5);
  EXPECT_EQ(GameStateController::playerStringForKey("cgid", ""), deviceId);
  EXPECT_FALSE(other.choiceIsShowing());
  const std::string uploaded = Files::readText(shared / "cloud" / "fakeICloudSave").value_or("");
  // The adopted state was uploaded under this device's id, which is why the second boot found a
  // copy of its own game and had nothing to offer.
  EXPECT_NE(uploaded.find(deviceId), std::string::npos);
}

TEST_F(CloudSaveRuns, ADamagedCloudCopyIsIgnoredWithALogLineAndReplacedByTheNextUpload) {
  playFirstRun();
  const fs::path file = shared / "cloud" / "fakeICloudSave";
  std::string text = Files::readText(file).value_or("");
  // Changes the characters right after the "stars" key. The file is JSON, so the backslash and t
  // are written as an escape and not as a real tab. The file can still be parsed, and it is the
  // save text inside it that fails its checksum.
  text.replace(text.find("stars") + 5, 2, "\\t9");
  ASSERT_TRUE(Files::writeText(file, text));

  CloudRun other(shared / "cloud");
  ASSERT_TRUE(other.boot());
  EXPECT_TRUE(other.game->log().contains("[GameStateController] The cloud save fails its checksum"));
  EXPECT_FALSE(other.choiceIsShowing());
  // A rejected copy does not hold uploads back, so this pause may overwrite the damaged file.
  other.pause();
  const std::string deviceId = GameStateController::playerStringForKey("cgid", "");
  EXPECT_NE(Files::readText(file).value_or("").find(deviceId), std::string::npos);
}

}  // namespace
}  // namespace carom
