#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "foundation/cloudsave/BackendCloudSave.h"
#include "foundation/cloudsave/CloudSaveHandOver.h"
#include "platform/files/Files.h"
#include "platform/services/LocalBackendService.h"
#include "tests/foundation/support/BootedStateStore.h"

namespace carom {
namespace {

class BackendCloudSaveTest : public ::testing::Test {
 protected:
  BackendCloudSaveTest() {
    // The backend folder lies inside this test's own data folder, so no copy from another test can
    // turn up at login.
    LocalBackendService::shared().setFolder(state.game.dataFolder() / "backend");
    CloudSaveHandOver::setBackendProvider(&backend);
  }
  ~BackendCloudSaveTest() override {
    // The hand-over and the local service are shared objects that outlive the test, and the
    // registered pointer refers to a member destroyed right after this body.
    CloudSaveHandOver::setBackendProvider(nullptr);
    LocalBackendService::shared().setFolder({});
    LocalBackendService::shared().setFailure(std::nullopt);
  }
  // Answers nullopt when no callback arrived within two steps, so comparing with false also proves
  // that the callback came.
  std::optional<bool> upload() {
    std::optional<bool> result;
    backend.UploadCloudSave([&result](bool success) { result = success; });
    state.game.step(2);
    return result;
  }

  BootedStateStore state;
  BackendCloudSave backend;
};

TEST_F(BackendCloudSaveTest, UploadsGoOutOneAtATimeOnceLoggedInAndTheNextLoginBringsTheCopyBack) {
  ASSERT_TRUE(state.boot());
  state.finishBoot();
  EXPECT_EQ(upload(), false);  // not logged in
  backend.SetCloudSaveStringForKey("gameid", "ignored");
  EXPECT_FALSE(backend.cloudSaveData.has_value());

  backend.login();
  ASSERT_TRUE(state.game.stepUntil([this] { return backend.IsLoggedIn(); }, 5));
  EXPECT_TRUE(state.game.log().contains("[GameStateController] There is no cloud save"));
  GameStateController::setPlayerIntForKey("stars", 4);
  state.store->saveStateToCloud();
  std::optional<bool> second;
  backend.UploadCloudSave([&second](bool success) { second = success; });
  // No step lies between the call and this check, so the refusal has to arrive from inside the
  // call itself.
  EXPECT_EQ(second, false);  // the first upload is still in flight
  state.game.step(2);
  EXPECT_FALSE(backend.isUploadingCloudSave);
  EXPECT_TRUE(Files::exists(LocalBackendService::shared().filePath()));

  LocalBackendService::shared().setFailure("server down");
  EXPECT_EQ(upload(), false);
  EXPECT_TRUE(state.game.log().contains(
      "[GameSparksController] LogEventRequest_UpdateCloudSave failed with error: server down"));
  LocalBackendService::shared().setFailure(std::nullopt);

  // Another login of the same game: its copy is merged, not offered.
  int merged = 0;
  // Counts calls whose text is exactly "4", the stars value uploaded above.
  state.store->addCloudSaveMergeHandler("stars", [&merged](const std::string& text) { merged += text == "4"; });
  BackendCloudSave again;
  again.login();
  ASSERT_TRUE(state.game.stepUntil([&again] { return again.IsLoggedIn(); }, 5));
  EXPECT_EQ(merged, 1);
  EXPECT_FALSE(state.store->cloudSaveChoiceNeedsToBeShown);
}

}  // namespace
}  // namespace carom
