/*
 * Drives the cloud save provider on its three backings: no store, an editor file and Google Play
 * saved games. The fixture switches the platform cloud on through an environment value, boots the
 * provider on a chosen backing and notes the keys held at each report. Tests then set keys,
 * upload, and read back through the provider or straight from the file on disk. With no store or
 * the editor file the answers come inside the call; the Google Play tests step frames until the
 * second report or the upload answer arrives. The provider, the environment value and the local
 * services are shared by the whole process, so the fixture's destructor puts them back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "foundation/cloudsave/GPGSCloudSave.h"
#include "foundation/cloudsave/PlatformSpecificCloudSave.h"
#include "foundation/state/ResetGameButton.h"
#include "platform/core/GameObject.h"
#include "platform/device/Preferences.h"
#include "platform/files/Files.h"
#include "platform/services/LocalSavedGamesService.h"
#include "platform/services/LocalSocialSignIn.h"
#include "tests/foundation/cloudsave/CloudSaveFixture.h"

namespace carom {
namespace {

namespace fs = std::filesystem;

class PlatformCloudTest : public ::testing::Test {
 protected:
  // `game` is a member, so it is already built here and its data folder can host the editor file.
  // That keeps the file inside the test's own folder.
  PlatformCloudTest() {
    KDebug::SetLogLevel(KDebug::LogLevel::All);
    EnvironmentController::instance().addEnvironmentValueForKey("true", "enablePlatformCloud");
    PlatformSpecificCloudSave::setEditorFolder(game.dataFolder() / "cloud");
  }
  // Runs while `game` is still alive, since members are destroyed after this body. A provider,
  // forced failure or backing override left in place would carry over into the next test.
  ~PlatformCloudTest() override {
    KDebug::SetLogLevel(KDebug::LogLevel::None);
    EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, "enablePlatformCloud");
    PlatformSpecificCloudSave::discardInstance();
    PlatformSpecificCloudSave::overridePlatformKind(std::nullopt);
    PlatformSpecificCloudSave::setEditorFolder({});
    LocalSocialSignIn::shared().reset();
    LocalSavedGamesService::shared().setFailure(std::nullopt);
  }

  // Boots the provider on the given backing; each report records the keys it then holds.
  PlatformSpecificCloudSave& boot(PlatformCloudKind kind) {
    // The backing is chosen before bootstrap, which starts the store. The report callback can run
    // more than once: with Google Play it comes first with no keys and again when sign-in and
    // loading are settled, so tests wait for `reports.size() == 2`.
    PlatformSpecificCloudSave::overridePlatformKind(kind);
    PlatformSpecificCloudSave::bootstrap(
        [this](ICloudSaveProvider*) { reports.push_back(PlatformSpecificCloudSave::instance().cloudKeys()); });
    return PlatformSpecificCloudSave::instance();
  }
  // A missing key turns into a visible text, so a failed comparison prints it and no empty
  // optional is dereferenced.
  static std::string read(const char* key) {
    return PlatformSpecificCloudSave::instance().GetCloudSaveStringForKey(key).value_or("<none>");
  }
  fs::path savedGameFile() const { return game.dataFolder() / "saved_games" / "gpgs_save_kuldra.savedgame"; }
  // The folder is made first because the test writes before the service has run. A failed
  // ASSERT_TRUE returns from this helper only, marking the test as failed while its body
  // continues.
  void putSavedGame(const std::string& data) {
    fs::create_directories(savedGameFile().parent_path());
    ASSERT_TRUE(Files::writeText(savedGameFile(), data));
  }

  TestGame game;
  std::vector<std::vector<std::string>> reports;
};

TEST_F(PlatformCloudTest, WithoutAPlatformStoreTheProviderReportsEmptyAtOnceAndIsReady) {
  PlatformSpecificCloudSave& provider = boot(PlatformCloudKind::None);
  // Exactly one report, holding no keys; zero reports would be an empty outer list and would fail.
  EXPECT_EQ(reports, (std::vector<std::vector<std::string>>{{}}));
  EXPECT_TRUE(provider.CloudSaveIsReady());
  EXPECT_TRUE(game.log().contains("[PlatformSpecificCloudSave] Cloud disabled"));
  EXPECT_FALSE(PlatformSpecificCloudSave::needsBoot());
  // Starts as true, so a false afterwards proves that the callback ran, and that it ran within the
  // call.
  bool uploaded = true;
  provider.UploadCloudSave([&uploaded](bool success) { uploaded = success; });
  EXPECT_FALSE(uploaded);  // nowhere to send it
}

TEST_F(PlatformCloudTest, TheEditorFileKeepsTheKeysAndReadsThemBackInAnyCase) {
  PlatformSpecificCloudSave& provider = boot(PlatformCloudKind::Editor);
  ASSERT_EQ(reports.size(), 1u);
  provider.SetCloudSaveStringForKey("gameid", "id-1");
  provider.SetCloudSaveStringForKey("gamestate", "state text");
  EXPECT_EQ(read("gameid"), "id-1");  // the editor's store is the local copy itself
  bool uploaded = false;
  provider.UploadCloudSave([&uploaded](bool success) { uploaded = success; });
  EXPECT_TRUE(uploaded);
  // Emptying the copy in memory means the next read can only succeed if the upload reached the
  // file and loadForEditor brings it back.
  provider.cloudStore.clear();
  provider.loadForEditor();
  EXPECT_EQ(read("gamestate"), "state text");

  // Written by hand with a mixed-case key and a null. Stored `GameId` is found as `gameid` and
  // stored `gamestate` as `GAMESTATE`, so case is ignored on both sides. The null value is logged
  // and reads as if the key were absent.
  ASSERT_TRUE(Files::writeText(PlatformSpecificCloudSave::editorFilePath(),
                               R"({"GameId":"id-2","gamestate":"state text","empty":null})"));
  provider.loadForEditor();
  EXPECT_EQ(read("gameid"), "id-2");
  EXPECT_EQ(read("GAMESTATE"), "state text");
  EXPECT_EQ(read("empty"), "<none>");
  EXPECT_TRUE(game.log().contains("NULL VALUE FOR: empty"));

  // The first text is valid JSON of the wrong kind, the second does not parse. Both must leave no
  // keys, so what the previous load held is dropped as well.
  for (const char* notAnObject : {"[1,2]", "{broken"}) {
    ASSERT_TRUE(Files::writeText(PlatformSpecificCloudSave::editorFilePath(), notAnObject));
    provider.loadForEditor();
    EXPECT_TRUE(provider.cloudKeys().empty()) << notAnObject;
  }
  ResetGameButton* reset = GameObject::create("Reset")->addComponent<ResetGameButton>();
  reset->onPress();  // a game reset clears the cloud copy too
  EXPECT_FALSE(fs::exists(PlatformSpecificCloudSave::editorFilePath()));
}

TEST_F(PlatformCloudTest, NothingIsWrittenOrDeletedBeforeTheStoreHasReported) {
  // Only the backing is set; bootstrap is not called, so the store has not reported yet. Set,
  // delete and upload must all leave the file alone until it has, or an early call could overwrite
  // a save that was not loaded. The load at the end still finds `kept`.
  PlatformSpecificCloudSave::overridePlatformKind(PlatformCloudKind::Editor);
  ASSERT_TRUE(Files::createFolder(PlatformSpecificCloudSave::editorFilePath().parent_path()));
  ASSERT_TRUE(Files::writeText(PlatformSpecificCloudSave::editorFilePath(), R"({"gameid":"kept"})"));
  PlatformSpecificCloudSave& provider = PlatformSpecificCloudSave::instance();
  provider.SetCloudSaveStringForKey("gameid", "lost");
  provider.deleteAll();
  bool uploaded = true;
  provider.UploadCloudSave([&uploaded](bool success) { uploaded = success; });
  EXPECT_FALSE(uploaded);
  provider.loadForEditor();
  EXPECT_EQ(read("gameid"), "kept");
}

TEST_F(PlatformCloudTest, APlayerWhoSaidNotToAskIsNotSignedInAndTheStoreReportsEmpty) {
  Preferences::device().setString("google_play_do_not_ask_login", "YES");
  // Sign-in would succeed if tried, so zero attempts can only come from the stored preference.
  LocalSocialSignIn::shared().setSignInSucceeds(true);
  boot(PlatformCloudKind::GooglePlay);
  game.step(5);
  EXPECT_EQ(LocalSocialSignIn::shared().attempts(), 0);
  // Two empty reports: the one at boot, and the one that settles the store without a sign-in.
  EXPECT_EQ(reports, (std::vector<std::vector<std::string>>{{}, {}}));
  EXPECT_FALSE(GPGSCloudSave::isAllowedToAuthenticateForGPGS());
}

TEST_F(PlatformCloudTest, ASignedInPlayerGetsTheSavedGamesKeysAndUploadsGoBackIntoIt) {
  // The file must be there before the boot, as the provider loads it once the player is signed in.
  putSavedGame(R"({"gameid":"id-9","gamestate":"the state"})");
  LocalSocialSignIn::shared().setSignInSucceeds(true);
  PlatformSpecificCloudSave& provider = boot(PlatformCloudKind::GooglePlay);
  EXPECT_EQ(reports.size(), 1u);  // empty at once, so the boot goes on
  ASSERT_TRUE(game.stepUntil([&] { return reports.size() == 2; }, 10));
  EXPECT_EQ(reports[1], (std::vector<std::string>{"gameid", "gamestate"}));
  EXPECT_EQ(read("gameid"), "id-9");
  EXPECT_EQ(Preferences::device().getString("google_play_do_not_ask_login"), "NO");

  provider.SetCloudSaveStringForKey("gameid", "id-10");
  std::optional<bool> uploaded;
  provider.UploadCloudSave([&uploaded](bool success) { uploaded = success; });
  // Checked before any frame is stepped: the saved game opened for loading is still open, so the
  // upload writes into it without opening it again.
  EXPECT_TRUE(game.log().contains("[GPGS CLOUD] saveCloudStore: theSaveGame.IsOpen"));
  ASSERT_TRUE(game.stepUntil([&] { return uploaded.has_value(); }, 5));
  EXPECT_TRUE(*uploaded);
  EXPECT_NE(Files::readText(savedGameFile()).value_or("").find("id-10"), std::string::npos);

  // A failed commit is reported as a failure, not as the provider being ready.
  LocalSavedGamesService::shared().setFailure(SavedGameRequestStatus::InternalError);
  // Without this reset the wait below would end at once on the earlier answer.
  uploaded.reset();
  provider.UploadCloudSave([&uploaded](bool success) { uploaded = success; });
  ASSERT_TRUE(game.stepUntil([&] { return uploaded.has_value(); }, 5));
  EXPECT_FALSE(*uploaded);
  EXPECT_TRUE(game.log().contains("[GPGS CLOUD] Save Game FAIL: InternalError"));
}

TEST_F(PlatformCloudTest, ASavedGameThatCannotBeReadReportsEmptyAndTheNextUploadOpensIt) {
  // Two ways to end up without data: the saved game opens but holds a JSON array, or it cannot be
  // opened at all. The order matters, because both passes share one log and the check for the
  // reopening message must find nothing in the first pass.
  for (const bool openFails : {false, true}) {
    SCOPED_TRACE(openFails ? "open fails" : "data is no JSON object");
    // Drops the provider booted by the previous pass, so this one boots afresh and counts its
    // reports from zero.
    PlatformSpecificCloudSave::discardInstance();
    reports.clear();
    putSavedGame("[\"not an object\"]");
    LocalSocialSignIn::shared().setSignInSucceeds(true);
    if (openFails) LocalSavedGamesService::shared().setFailure(SavedGameRequestStatus::InternalError);
    PlatformSpecificCloudSave& provider = boot(PlatformCloudKind::GooglePlay);
    ASSERT_TRUE(game.stepUntil([&] { return reports.size() == 2; }, 10));
    EXPECT_TRUE(reports[1].empty());

    // Lifts the forced failure so the upload can get through.
    LocalSavedGamesService::shared().setFailure(std::nullopt);
    provider.SetCloudSaveStringForKey("gameid", "fresh");
    std::optional<bool> uploaded;
    provider.UploadCloudSave([&uploaded](bool success) { uploaded = success; });
    ASSERT_TRUE(game.stepUntil([&] { return uploaded.has_value(); }, 5));
    EXPECT_TRUE(*uploaded);
    // If opening failed, the upload has to open the saved game itself. If only the data was bad,
    // the game is open already and this message must be absent.
    EXPECT_EQ(game.log().contains("[GPGS CLOUD] saveCloudStore: openGame(cloudStoreDidOpenForWriting)"), openFails);
    // Compares the whole file: the unreadable content is replaced, not merged.
    EXPECT_EQ(Files::readText(savedGameFile()).value_or(""), R"({"gameid":"fresh"})");
  }
}

TEST_F(PlatformCloudTest, AWrongTypedSavedGameRecordStillOpensTheSavedGame) {
  putSavedGame(R"({"gameid":"kept"})");
  // The record beside the saved game has text where `playedSeconds` belongs and a number where
  // `description` belongs. The bad parts are logged and skipped, and the keys still load.
  ASSERT_TRUE(Files::writeText(savedGameFile().string() + ".json", R"({"playedSeconds":"x","description":5})"));
  LocalSocialSignIn::shared().setSignInSucceeds(true);
  boot(PlatformCloudKind::GooglePlay);
  ASSERT_TRUE(game.stepUntil([&] { return reports.size() == 2; }, 10));
  EXPECT_EQ(reports[1], std::vector<std::string>{"gameid"});
  EXPECT_EQ(read("gameid"), "kept");
  EXPECT_TRUE(game.log().contains("[LocalSavedGamesService] ignored a malformed part of"));
}

}  // namespace
}  // namespace carom
