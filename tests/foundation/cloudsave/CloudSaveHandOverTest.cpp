/*
 * Checks how the state store treats cloud copies that providers report before, during and after
 * boot. A copy with the local game id goes through the merge handlers, one with another id is
 * offered on the choice panel, and a damaged or overlong one is ignored. Uploads are held back
 * while a copy is still waiting for its merge or for the player's answer. Further tests cover
 * adopting the cloud state, which providers join at boot, and how long the boot waits for them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/commands/ConfigurationController.h"
#include "foundation/cloudsave/CloudSaveHandOver.h"
#include "platform/files/FileWriter.h"
#include "platform/files/Files.h"
#include "platform/scene/SceneManager.h"
#include "tests/foundation/cloudsave/CloudSaveFixture.h"

namespace carom {
namespace {

// Adds a "stars" merge handler to a store that has been booted but whose boot is not yet finished,
// so each test decides when finishBoot lets the merge or the offer happen.
class CloudSaveHandOverTest : public CloudSaveFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(state.boot());
    state.store->addCloudSaveMergeHandler("stars", [this](const std::string& text) {
      // Each call is recorded, even one that changes nothing, so a test can tell a second merge
      // from none.
      merged.push_back(text);
      // The higher count wins: with 3 stars locally, a cloud text of "7" raises the value to 7,
      // while "2" would leave it at 3.
      if (std::stoi(text) > GameStateController::playerIntForKey("stars", 0)) {
        GameStateController::setPlayerIntForKey("stars", std::stoi(text));
      }
    });
  }

  std::vector<std::string> merged;
};

TEST_F(CloudSaveHandOverTest, ACopyOfTheSameGameIsMergedOnceAfterBootAndUploadsWaitForTheMerge) {
  GameStateController::setPlayerIntForKey("stars", 3);
  putCopy({{"cgid", localId()}, {"stars", "7"}, {"coins", "900"}}, localId());
  state.store->cloudDidUpdate(&cloud);
  state.store->cloudDidUpdate(&cloud);  // the same provider again before boot has completed
  EXPECT_TRUE(merged.empty());
  state.store->saveStateToCloud();
  EXPECT_TRUE(cloud.uploads.empty());  // the cloud copy has not been looked at yet

  state.finishBoot();
  // Exactly one entry, although the copy was reported twice before boot had completed.
  EXPECT_EQ(merged, (std::vector<std::string>{"7"}));
  EXPECT_EQ(GameStateController::playerIntForKey("stars", 0), 7);
  EXPECT_FALSE(GameStateController::playerKeyExists("coins"));  // no handler: the local value stands
  EXPECT_FALSE(choiceIsShowing());

  state.store->saveStateToCloud();
  ASSERT_EQ(cloud.uploads.size(), 1u);
  EXPECT_EQ(cloud.uploads[0].at("gameid"), localId());
  // The uploaded text is parsed again, which shows that it carries the merged 7 and not the 3 from
  // before the merge.
  const auto uploaded = PersistentStorage::storageFromString(cloud.uploads[0].at("gamestate"));
  EXPECT_EQ(uploaded->stringForKey("stars", std::nullopt), "7");

  // Reported after boot, a copy of the same game is merged at once.
  putCopy({{"cgid", localId()}, {"stars", "11"}}, localId());
  state.store->cloudDidUpdate(&cloud);
  EXPECT_EQ(GameStateController::playerIntForKey("stars", 0), 11);
}

// One row for a foreign copy: either its outer id names another game, or that id is empty although
// a save text is there.
struct OtherGameCase {
  const char* name;
  bool idMissing;
};

class OtherGameCopy : public CloudSaveHandOverTest, public ::testing::WithParamInterface<OtherGameCase> {};

TEST_P(OtherGameCopy, IsOfferedAfterBootAndUploadsWaitUntilThePlayerHasAnswered) {
  putCopy({{"cgid", "another-game"}, {"stars", "5"}}, GetParam().idMissing ? "" : "another-game");
  state.store->cloudDidUpdate(&cloud);
  // Compares two booleans, so the log line must appear when the id is missing and must stay away
  // when it is present.
  EXPECT_EQ(state.game.log().contains("I HAVE A CLOUD SAVE BUT NO ID?!?! HOW DID THIS HAPPEN"), GetParam().idMissing);
  EXPECT_FALSE(choiceIsShowing());

  state.finishBoot();
  EXPECT_TRUE(choiceIsShowing());
  EXPECT_TRUE(merged.empty());
  // The panel has to come to rest before the choice is made below.
  ASSERT_TRUE(settle());
  state.store->saveStateToCloud();  // a pause while the choice is on screen
  EXPECT_TRUE(cloud.uploads.empty());

  choicePanel()->selectLocalSave();
  choicePanel()->confirmButtonWasPressed();
  ASSERT_TRUE(settle());
  EXPECT_FALSE(choiceIsShowing());
  state.store->saveStateToCloud();
  // Exactly one upload: the attempt made while the choice was open was not recorded, and keeping
  // the local save opens the way for the next one.
  ASSERT_EQ(cloud.uploads.size(), 1u);
  EXPECT_EQ(cloud.uploads[0].at("gameid"), localId());
}

INSTANTIATE_TEST_SUITE_P(Cases, OtherGameCopy,
                         ::testing::Values(OtherGameCase{"OtherId", false}, OtherGameCase{"NoId", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CloudSaveHandOverTest, ACopyThatFailsItsChecksumOrIsTooLongCountsAsNoCloudSave) {
  std::string broken = saveTextWith({{"cgid", "another-game"}, {"stars", "5"}});
  // Swaps a single digit and keeps the length, so the text still looks like a save but no longer
  // agrees with its checksum.
  broken.replace(broken.find("5"), 1, "9");
  // One character above the longest length accepted, which tests the limit right at its edge.
  const std::string tooLong(CloudSaveHandOver::kMaxCloudSaveLength + 1, 'x');
  for (const std::string& text : {broken, tooLong}) {
    // Each bad text is tried under a foreign id and under the local one, since those take
    // different paths when the copy is good. Two texts times two ids give the four log lines
    // expected below.
    for (const std::string& id : {std::string("another-game"), localId()}) {
      cloud.copy = {{"gamestate", text}, {"gameid", id}};
      state.store->cloudDidUpdate(&cloud);
    }
  }
  EXPECT_EQ(state.game.log().count("it counts as no cloud save"), 4);
  state.finishBoot();
  EXPECT_FALSE(choiceIsShowing());
  EXPECT_TRUE(merged.empty());
  // The level is 0 because neither the rejected copies nor the new local game contribute any
  // progress.
  EXPECT_EQ(state.store->getHighestLevelCompleted(true), 0);
  state.store->saveStateToCloud();
  EXPECT_EQ(cloud.uploads.size(), 1u);  // nothing waits on a copy that was never taken in
}

TEST_F(CloudSaveHandOverTest, SwitchingAdoptsTheCloudStateUnderTheLocalIdAndRestartsFromTheStartUpScene) {
  bool startupLoaded = false;
  SceneManager::registerScene("Startup", [&startupLoaded](Scene) { startupLoaded = true; });
  // Read before the switch, because the cloud state brings its own "cgid" and the test must show
  // that it does not replace this one.
  const std::string deviceId = localId();
  GameStateController::setPlayerStringForKey("name", "local");
  putCopy({{"cgid", "another-game"}, {"lvlctr", "12,1"}, {"name", "cloud"}}, "another-game");
  state.store->cloudDidUpdate(&cloud);
  state.finishBoot();
  ASSERT_TRUE(choiceIsShowing());
  // The offered copy already counts towards the highest level before the player has chosen: "12,1"
  // gives 12.
  EXPECT_EQ(state.store->getHighestLevelCompleted(true), 12);
  EXPECT_FALSE(choicePanel()->localSaveIsSelected());  // a new game against level 12

  // Nothing was selected by hand, so confirming takes the preselected cloud save.
  choicePanel()->confirmButtonWasPressed();
  EXPECT_EQ(GameStateController::playerStringForKey("name", ""), "cloud");
  EXPECT_EQ(localId(), deviceId);
  // Saves are written in the background, so the test waits for the data folder's writes before it
  // looks for the file.
  FileWriter::shared().waitFor(state.game.dataFolder());
  EXPECT_TRUE(std::filesystem::exists(state.game.dataFolder() / "core.dmp.2.1"));
  // The switch itself uploads the adopted state under the device's id. Otherwise the cloud would
  // still hold the foreign id and the same choice would come up again.
  ASSERT_EQ(cloud.uploads.size(), 1u);
  EXPECT_EQ(cloud.uploads[0].at("gameid"), deviceId);
  // The next report of that copy is the same game now: merged, not offered again.
  cloud.copy = cloud.uploads[0];

  const std::size_t notesBefore = state.notes.size();
  NotificationServer::instance().postNotification("GameStateWillSave");
  EXPECT_EQ(state.notes.size(), notesBefore);  // every observer is gone
  state.store->saveStateToCloud();
  EXPECT_EQ(cloud.uploads.size(), 1u);  // this store object is finished
  // The scene load finishes in a later step, so the old store can still be examined above.
  EXPECT_TRUE(state.game.stepUntil([&] { return startupLoaded; }, 10));
}

// One row per setting: the environment value (nullopt leaves it unset), the kind of platform
// store, and whether that store should be listed as a provider.
struct ProvidersCase {
  const char* name;
  std::optional<std::string> enablePlatformCloud;
  PlatformCloudKind kind;
  bool platformListed;
};

// Derives from the plain fixture, because the environment and the editor's file have to be in
// place before the store is booted, and each case sets them itself.
class ProvidersAtBoot : public CloudSaveFixture, public ::testing::WithParamInterface<ProvidersCase> {};

// The boot never waits on a platform store that cannot answer; an editor copy of another game is
// offered once boot has completed.
TEST_P(ProvidersAtBoot, ThePlatformStoreJoinsOnlyWhenEnabledAndTheBootGoesOn) {
  const ProvidersCase& setup = GetParam();
  EnvironmentController::instance().addEnvironmentValueForKey(setup.enablePlatformCloud, "enablePlatformCloud");
  PlatformSpecificCloudSave::overridePlatformKind(setup.kind);
  PlatformSpecificCloudSave::setEditorFolder(state.game.dataFolder() / "cloud");
  ASSERT_TRUE(Files::createFolder(state.game.dataFolder() / "cloud"));
  const std::string copy = saveTextWith({{"cgid", "another-game"}, {"lvlctr", "4"}});
  // The editor's file is a JSON object with the same two keys that the providers use, so it can be
  // written here without going through an upload.
  const nlohmann::json file = {{"gameid", "another-game"}, {"gamestate", copy}};
  ASSERT_TRUE(Files::writeText(PlatformSpecificCloudSave::editorFilePath(), file.dump()));

  ASSERT_TRUE(state.boot());
  std::vector<ICloudSaveProvider*> expected;
  // The order matters to the comparison: the platform store comes before the backend provider.
  if (setup.platformListed) expected.push_back(&PlatformSpecificCloudSave::instance());
  expected.push_back(&cloud);
  EXPECT_EQ(state.store->cloudSaveProviders, expected);
  // True for the last of the four cases only. With kind None the store is listed but has no copy
  // to offer, and in the first two cases the file exists but is not read into a choice.
  const bool editorCopy = setup.platformListed && setup.kind == PlatformCloudKind::Editor;
  // The need for a choice is known once the boot call returns, but the panel appears only after
  // finishBoot.
  EXPECT_EQ(state.store->cloudSaveChoiceNeedsToBeShown, editorCopy);
  state.finishBoot();
  EXPECT_EQ(choiceIsShowing(), editorCopy);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProvidersAtBoot,
    ::testing::Values(ProvidersCase{"Unset", std::nullopt, PlatformCloudKind::Editor, false},
                      ProvidersCase{"Disabled", "false", PlatformCloudKind::Editor, false},
                      ProvidersCase{"EnabledWithoutAPlatformStore", "true", PlatformCloudKind::None, true},
                      ProvidersCase{"EnabledInTheEditor", "true", PlatformCloudKind::Editor, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CloudSaveFixture, TheBootWaitsForTheEditorStoresFirstAnswer) {
  GameObject::create("ConfigurationController")->addComponent<ConfigurationController>();
  EnvironmentController::instance().addEnvironmentValueForKey("true", "enablePlatformCloud");
  PlatformSpecificCloudSave::overridePlatformKind(PlatformCloudKind::Editor);
  PlatformSpecificCloudSave::setEditorFolder(state.game.dataFolder() / "cloud");
  bool completed = false;
  // The store is created by hand instead of through state.boot(), so the test holds the completion
  // and can see the moment it is called.
  state.store = GameObject::create("GameStateController")->addComponent<GameStateController>();
  state.store->bootstrap(BootCompletion("GameStateController", [&completed] { completed = true; }));
  state.game.step();
  EXPECT_FALSE(completed);
  EXPECT_FALSE(PlatformSpecificCloudSave::instance().CloudSaveIsReady());
  // The limit of 30 steps leaves room for the store's delayed first answer. The single step above
  // is too short for it.
  EXPECT_TRUE(state.game.stepUntil([&completed] { return completed; }, 30));  // a quarter second later
  EXPECT_TRUE(PlatformSpecificCloudSave::instance().CloudSaveIsReady());
}

TEST_F(CloudSaveFixture, WithoutABackendTheStoreSaysSoAndWorksOn) {
  // Takes away the fake that the fixture registered. This must come before the boot, where the
  // list of providers is put together.
  CloudSaveHandOver::setBackendProvider(nullptr);
  ASSERT_TRUE(state.boot());
  EXPECT_TRUE(state.store->cloudSaveProviders.empty());
  EXPECT_TRUE(state.game.log().contains(
      "[GameStateController] GameSparksController.instance is null when trying to add it to the list of cloud save "
      "providers"));
  // With an empty provider list there is nothing to upload to, and the call simply has to return.
  state.store->saveStateToCloud();
}

}  // namespace
}  // namespace carom
