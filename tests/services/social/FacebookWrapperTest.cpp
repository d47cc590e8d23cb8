/*
 * Exercises the Facebook wrapper's logins, score posts, score lists and cached profile pictures.
 * Some tests run against a local network and a loopback backend, where settle() alternates between
 * finishing HTTP requests and stepping frames until a condition holds. Others install a
 * ScriptedSocialNetwork and give its answers by hand, which makes request counts and timing exact.
 * The network, preferences, environment and backend address are shared between tests, so the
 * fixture resets them on both sides or clears them afterwards.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/config/EnvironmentController.h"
#include "engine/notifications/NotificationServer.h"
#include "platform/core/GameObject.h"
#include "platform/device/Preferences.h"
#include "platform/files/Files.h"
#include "platform/net/HttpClient.h"
#include "platform/services/LocalSocialNetwork.h"
#include "services/social/FacebookWrapper.h"
#include "services/social/ProfilePictureFile.h"
#include "tests/foundation/clock/ClockFakes.h"
#include "tests/services/social/SocialFakes.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestGame.h"
#include "tests/support/backend/LoopbackBackend.h"

namespace carom {
namespace {

using Choice = LocalSocialNetwork::LoginChoice;

// Holds one wrapper on a running game with a fake clock. The app id is set before the wrapper is
// created, and it forms the first part of the score path, as in /carom-app/scores.
class FacebookWrapperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KDebug::SetLogLevel(KDebug::LogLevel::All);
    LocalSocialNetwork::shared().reset();
    Preferences::device().setInt(FacebookWrapper::SDKPreferenceKey, 0);
    EnvironmentController::instance().addEnvironmentValueForKey(std::string("carom-app"), "FacebookAppID");
    wrapper = GameObject::create("FacebookWrapper")->addComponent<FacebookWrapper>();
  }
  void TearDown() override {
    KDebug::SetLogLevel(KDebug::LogLevel::None);
    LocalSocialNetwork::shared().reset();
    LocalServiceBackend::setUrl("");
    EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, "FacebookAppID");
  }
  // Returns whether the condition came true within the given number of frames. It is tested before
  // each frame, so a condition that already holds costs no frame, and once more at the end, so a
  // change in the last frame still counts.
  bool settle(const std::function<bool()>& condition, int frames = 600) {
    for (int i = 0; i < frames && !condition(); ++i) {
      HttpClient::shared().finishAll();
      game.step();
    }
    return condition();
  }
  // An empty result means the callback did not come within the frames settle() allows, which is
  // different from a login that answered false.
  std::optional<bool> login() {
    std::optional<bool> result;
    FacebookWrapper::tryLoginWithCallback(false, [&](bool ok) { result = ok; });
    settle([&] { return result.has_value(); });
    return result;
  }
  // Waits for the loading flag to drop. It also returns true when the check started no request, so
  // callers look at the scores themselves afterwards.
  bool checkScores() {
    FacebookWrapper::tryCheckFBScore();
    return settle([&] { return !wrapper->loadingScores; });
  }

  TestGame game;
  FakeTrustedTime clock;
  FacebookWrapper* wrapper = nullptr;
};

TEST_F(FacebookWrapperTest, AScorePostedFromOneDataFolderIsAFriendsScoreWithItsPictureInAnother) {
  LoopbackBackend backend;
  ASSERT_TRUE(backend.running());
  LocalServiceBackend::setUrl(backend.url());

  ASSERT_EQ(login(), std::optional<bool>(true));
  // Kept so that the same player can be recognised later as a friend, and again when the first
  // folder is back.
  const std::string first = LocalSocialNetwork::shared().currentAccessToken()->userId;
  FacebookWrapper::tryPostScore(1234);
  ASSERT_TRUE(settle([&] { return game.log().contains("SUCCESSFULLY POSTED SCORE!"); }));
  ASSERT_TRUE(checkScores());
  ASSERT_NE(wrapper->playerScore, nullptr);
  EXPECT_EQ(wrapper->playerScore->scoreValue, 1234);
  EXPECT_EQ(wrapper->userID, first);
  EXPECT_EQ(wrapper->friendCount, 0);

  // Changing the data folder and resetting the network stands for a second device: the login that
  // follows gets a new player id, while the backend keeps the score posted by the first player.
  ScratchFolder other;
  Files::setDataFolder(other.path());
  LocalSocialNetwork::shared().reset();
  ASSERT_EQ(login(), std::optional<bool>(true));
  EXPECT_NE(LocalSocialNetwork::shared().currentAccessToken()->userId, first) << "another folder, another player";
  ASSERT_TRUE(checkScores());
  // The second player has posted nothing, so the list holds just the friend's entry and there is
  // no own score.
  EXPECT_EQ(wrapper->playerScore, nullptr);
  EXPECT_EQ(wrapper->friendCount, 1);
  ASSERT_EQ(wrapper->scoresCount(), 1);
  const std::shared_ptr<FacebookScore> friendScore = wrapper->scoreAtIndex(0);
  EXPECT_EQ(friendScore->userID, first);
  EXPECT_EQ(friendScore->scoreValue, 1234);
  EXPECT_FALSE(friendScore->userName.empty());
  // The entry is there before its picture, which arrives over later frames and is also written to
  // the current data folder under the friend's id.
  ASSERT_TRUE(settle([&] { return friendScore->profileTexture != nullptr; }));
  EXPECT_TRUE(Files::exists(other.path() / (first + "_profile.jpg")));
  // Indexes on either side of the single entry give null instead of reading outside the list.
  EXPECT_EQ(wrapper->scoreAtIndex(-1), nullptr);
  EXPECT_EQ(wrapper->scoreAtIndex(1), nullptr);

  Files::setDataFolder(game.dataFolder());
  LocalSocialNetwork::shared().reset();
  ASSERT_EQ(login(), std::optional<bool>(true));
  EXPECT_EQ(LocalSocialNetwork::shared().currentAccessToken()->userId, first) << "the first folder keeps its player";
}

TEST_F(FacebookWrapperTest, CancelledLoginsCountUpAndOtherFailuresLeaveTheCounter) {
  LoopbackBackend backend;
  ASSERT_TRUE(backend.running());
  LocalServiceBackend::setUrl(backend.url());
  // The logins use up these choices in order. The two cancels take the counter to 1 and then 2,
  // the failure leaves it at 2, and the accepted login does not set it back to 0.
  LocalSocialNetwork::shared().scriptLogins({Choice::cancel, Choice::cancel, Choice::fail, Choice::accept});
  const struct {
    bool loggedIn;
    int counter;
  } expected[] = {{false, 1}, {false, 2}, {false, 2}, {true, 2}};
  for (const auto& step : expected) {
    EXPECT_EQ(login(), std::optional<bool>(step.loggedIn));
    // The fallback of -1 tells a counter that was not stored from one stored as 0.
    EXPECT_EQ(Preferences::device().getInt(FacebookWrapper::SDKPreferenceKey, -1), step.counter);
  }
  FacebookWrapper::ResetSDKPopupCounter();
  EXPECT_EQ(Preferences::device().getInt(FacebookWrapper::SDKPreferenceKey, -1), 0);

  // The token's end counts on the game clock.
  EXPECT_FALSE(FacebookWrapper::isLoggedInWithExpiredToken());
  // One second before the fake clock's present time, so the token has just run out by the game's
  // clock whatever the real time is.
  LocalSocialNetwork::shared().setTokenExpiry(
      std::chrono::duration_cast<std::chrono::seconds>(clock.utc.time_since_epoch()).count() - 1);
  EXPECT_TRUE(FacebookWrapper::isLoggedInWithExpiredToken());
}

TEST_F(FacebookWrapperTest, LevelEndsRefreshTheScoreListAtMostOnceInNinetySeconds) {
  ScriptedSocialNetwork network;
  const std::string scores = "/carom-app/scores";
  wrapper->bootstrap();
  ASSERT_EQ(network.requestsFor(scores), 1u) << "the boot checks at once";
  NotificationServer::instance().postNotification("LevelDidEnd");
  EXPECT_EQ(network.requestsFor(scores), 1u) << "not while a request is under way";
  // The entry's id is ME while the token's user is me, and the score comes as a string. The second
  // entry is the bare number 7, which yields an empty score instead of ending the parse.
  network.answerGraph(scores, {{}, R"({"data":[{"score":"12","user":{"id":"ME","name":"Me"}},7]})", std::nullopt});
  EXPECT_FALSE(wrapper->loadingScores);
  EXPECT_EQ(wrapper->scoresCount(), 2) << "an entry that is no record still counts, empty";
  ASSERT_NE(wrapper->playerScore, nullptr) << "ids compare in lower case";
  EXPECT_EQ(wrapper->playerScore->scoreValue, 12);
  NotificationServer::instance().postNotification("LevelDidEnd");
  EXPECT_EQ(network.requestsFor(scores), 1u) << "within 90 s";

  // 91 * 60 = 5460 frames, or 91 seconds at 60 frames a second, just past the 90 second limit.
  game.step(static_cast<int>(91 * 60));
  NotificationServer::instance().postNotification("LevelDidEnd");
  ASSERT_EQ(network.requestsFor(scores), 2u);
  // Here data is an object, not an array. The request must still count as finished, or later level
  // ends would find one under way.
  network.answerGraph(scores, {{}, R"({"data":{"not":"a list"}})", std::nullopt});
  EXPECT_FALSE(wrapper->loadingScores);
  EXPECT_EQ(wrapper->scoresCount(), 2) << "an answer without a list keeps the previous one";
}

TEST_F(FacebookWrapperTest, ACachedPictureIsAskedForAgainOnlyOnceItIsOlderThanTheDrawnDays) {
  ScriptedSocialNetwork network;
  const std::filesystem::path path = *ProfilePictureFile::pathFor("friend1");
  ASSERT_TRUE(ProfilePictureFile::write(LocalSocialNetwork::pictureFor("friend1"), path));
  // The ages are counted from the file's own write time, so moving the fake clock is enough to age
  // the picture.
  const DateTime writtenUtc = std::chrono::time_point_cast<TimeSpan>(Files::writeTime(path).value());
  // Two days has to count as fresh and six as too old, which holds for any limit between them.
  for (const int days : {2, 6}) {
    // Cleared so that the count below covers this round alone.
    network.graphPaths.clear();
    clock.utc = writtenUtc + std::chrono::days(days);
    const auto score = FacebookScore::fromEntry(nlohmann::json::parse(R"({"score":3,"user":{"id":"friend1"}})"));
    EXPECT_NE(score->profileTexture, nullptr) << days << " days: the cached picture shows at once";
    EXPECT_EQ(network.requestsFor("/friend1/picture?type=square"), days > 5 ? 1u : 0u) << days << " days";
  }
}

TEST(ProfilePictureFileTest, IdsThatCouldLeaveTheFolderAreNamedByTheirHash) {
  // Plain ids keep their name in front of _profile.jpg. An id with a slash, or one made of two
  // dots, must come out as a different name that holds neither a slash nor two dots in a row.
  const struct {
    const char* id;
    bool keptAsIs;
  } cases[] = {{"10212345", true}, {"user_1.a-b", true}, {"../../x", false}, {"a/b", false}, {"..", false}};
  for (const auto& c : cases) {
    const std::string name = ProfilePictureFile::fileNameFor(c.id).value();
    EXPECT_EQ(name == std::string(c.id) + "_profile.jpg", c.keptAsIs) << c.id;
    EXPECT_EQ(name.find('/'), std::string::npos) << c.id;
    EXPECT_EQ(name.find(".."), std::string::npos) << c.id;
  }
  // An empty id has no file name at all, so callers must be ready for an empty optional.
  EXPECT_FALSE(ProfilePictureFile::fileNameFor("").has_value());
}

TEST_F(FacebookWrapperTest, AServiceThatThrowsOrNeverAnswersEndsEveryCallAsAFailure) {
  for (const ServiceMood mood : {ServiceMood::throws, ServiceMood::silent}) {
    // Made anew for each mood, since the fake installs itself on construction and takes itself out
    // at the end of the round.
    ScriptedSocialNetwork network;
    network.mood = mood;
    network.loggedIn = false;
    // A list rather than a flag, so that a second answer to the same login would show.
    std::vector<bool> logins;
    FacebookWrapper::tryLoginWithCallback(false, [&](bool ok) { logins.push_back(ok); });
    // 31 * 60 = 1860 frames, or 31 seconds, by which time the wrapper has to give up on a service
    // that stays silent.
    game.step(static_cast<int>(31 * 60));
    EXPECT_EQ(logins, std::vector<bool>{false}) << static_cast<int>(mood);
    network.loggedIn = true;
    FacebookWrapper::tryCheckFBScore();
    game.step(static_cast<int>(31 * 60));
    EXPECT_FALSE(wrapper->loadingScores) << static_cast<int>(mood);
    EXPECT_FALSE(FacebookWrapper::canPostScore());
  }
}

}  // namespace
}  // namespace carom
