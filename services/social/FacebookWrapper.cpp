/*
 * Sends logins, score list requests and score posts to the social network through ServiceGuard and
 * keeps the latest answers on the singleton. tryCheckFBScore sets loadingScores and requests the
 * list; scoresDidArrive parses it, stamps the time and clears the flag. shouldReloadScore uses
 * that flag and time to hold back the refreshes asked for after a level or a pause. Posting goes
 * from tryPostScore, through a permission login if needed, to sendScore. Listeners are notified
 * when a check starts and again when it ends, so they can follow loadingScores.
 */
#include "services/social/FacebookWrapper.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/text/AsciiCase.h"
#include "foundation/clock/TimeController.h"
#include "foundation/pause/ApplicationPauseController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/device/Preferences.h"
#include "platform/services/SocialNetworkService.h"
#include "services/social/ServiceGuard.h"
#include "ui/dialogs/PleaseWaitPanel.h"

namespace carom {
namespace {

const std::string kFacebookTag = "[FacebookWrapper] ";

using GraphAnswer = SocialNetworkService::GraphAnswer;
using LoginResult = SocialNetworkService::LoginResult;

SocialNetworkService& socialNetwork() { return SocialNetworkService::current(); }

void announceChange() { NotificationServer::instance().postNotification(FacebookWrapper::kDetailsChanged); }

// A call that throws gives no token, so the callers treat a failing service like a missing token.
std::optional<SocialNetworkService::AccessToken> currentSocialToken() {
  return ServiceGuard::guarded(kFacebookTag, "currentAccessToken", std::optional<SocialNetworkService::AccessToken>(),
                               [] { return socialNetwork().currentAccessToken(); });
}

// A graph request whose answer arrives once: an error when the call throws or is never answered.
void socialGraphRequest(bool post, const std::string& path, std::function<void(const GraphAnswer&)> callback) {
  const char* call = post ? "graph POST" : "graph GET";
  auto once = ServiceGuard::once<const GraphAnswer&>(
      kFacebookTag, call, std::move(callback), GraphAnswer{"the social network did not answer", {}, std::nullopt});
  std::string failure;
  const bool sent = ServiceGuard::attempt(
      kFacebookTag, call,
      [&] { post ? socialNetwork().graphPost(path, once.answer) : socialNetwork().graphGet(path, once.answer); },
      &failure);
  // The failure text of this very call is delivered as the answer, in place of the general one
  // given to once, so the callback learns the cause.
  if (!sent) once.answer(GraphAnswer{failure, {}, std::nullopt});
}

// A login whose result arrives once: a failure when the call throws or is never answered.
void socialLogin(bool publish, std::function<void(const LoginResult&)> callback) {
  const char* call = publish ? "logInWithPublishPermissions" : "logInWithReadPermissions";
  auto once = ServiceGuard::once<const LoginResult&>(kFacebookTag, call, std::move(callback),
                                                     LoginResult{false, "the social network did not answer"});
  std::string failure;
  const bool sent = ServiceGuard::attempt(
      kFacebookTag, call,
      [&] {
        publish ? socialNetwork().logInWithPublishPermissions(FacebookWrapper::facebookPublishPermissions, once.answer)
                : socialNetwork().logInWithReadPermissions(FacebookWrapper::facebookReadPermissions, once.answer);
      },
      &failure);
  if (!sent) once.answer(LoginResult{false, failure});
}

}  // namespace

// On a repeated call the score check runs again, while the flag keeps the pause registration and
// the observer from being added twice.
void FacebookWrapper::bootstrap() {
  tryCheckFBScore();
  if (!registeredForPauses_) {
    ApplicationPauseController::registerForPauses(this);
    registeredForPauses_ = true;
    NotificationServer::instance().addObserver(gameObject(), "LevelDidEnd", [] { refreshFriendScores(); });
  }
}

void FacebookWrapper::onDestroy() {
  // The pause controller was handed this object's address, so it is taken off the list before the
  // object goes.
  if (registeredForPauses_) ApplicationPauseController::deregisterForPauses(this);
  registeredForPauses_ = false;
}

bool FacebookWrapper::isLoggedIn() {
  return ServiceGuard::guarded(kFacebookTag, "isLoggedIn", false, [] { return socialNetwork().isLoggedIn(); });
}

bool FacebookWrapper::isLoggedInWithExpiredToken() {
  if (!isLoggedIn()) return false;
  const std::optional<SocialNetworkService::AccessToken> token = currentSocialToken();
  // Being logged in without a token counts as expired; being logged out gave false above, as there
  // is nothing to expire.
  if (!token) return true;
  const DateTime expires{std::chrono::seconds(token->expiresUnix)};
  return expires < TimeController::timeNow();
}

void FacebookWrapper::tryLoginWithCallback(bool showWait, std::function<void(bool loggedIn)> callback) {
  if (showWait) PleaseWaitPanel::show();
  socialLogin(false, [showWait, callback = std::move(callback)](const LoginResult& result) {
    if (showWait) PleaseWaitPanel::hide();
    // Success is judged by asking the service, not by the result passed in, so a login that left
    // the user logged in counts whatever the result says.
    if (isLoggedIn()) {
      if (callback) callback(true);
      return;
    }
    int counter = Preferences::device().getInt(SDKPreferenceKey, 0);
    KDebug::Log("User cancelled login - count is now at " + std::to_string(counter));
    // Only a cancel raises the count: a stored 0 or negative value becomes 1, and 1 becomes 2.
    // Another failure keeps it, and a successful login does not reset it; that takes
    // ResetSDKPopupCounter.
    if (result.cancelled) counter = counter < 1 ? 1 : counter + 1;
    Preferences::device().setInt(SDKPreferenceKey, counter);
    timesCancelledSDKPopup = counter;
    if (callback) callback(false);
  });
}

// The callback carries no result and runs after a refusal as well, so the caller has to check the
// permission again, as tryPostScore does.
void FacebookWrapper::tryGetPublishPermissionsWithCallback(bool showWait, std::function<void()> callback) {
  if (showWait) PleaseWaitPanel::show();
  socialLogin(true, [showWait, callback = std::move(callback)](const LoginResult&) {
    if (showWait) PleaseWaitPanel::hide();
    if (!isLoggedIn()) KDebug::Log("User cancelled login (2)");
    if (callback) callback();
  });
}

void FacebookWrapper::ResetSDKPopupCounter() {
  KDebug::Log("Resetting the SDK popup counter");
  Preferences::device().setInt(SDKPreferenceKey, 0);
  timesCancelledSDKPopup = 0;
}

void FacebookWrapper::logout() {
  ServiceGuard::attempt(kFacebookTag, "logOut", [] { socialNetwork().logOut(); });
  announceChange();
}

void FacebookWrapper::refreshFriendScores() {
  if (shouldReloadScore()) tryCheckFBScore();
}

bool FacebookWrapper::shouldReloadScore() {
  const FacebookWrapper* self = instance();
  if (self == nullptr || self->loadingScores) return false;
  // The initial lowest() makes the difference huge, so the first check is due at once. With a
  // stamp of 40, a call at 100 seconds gives 60 and is too early, while one at 131 gives 91 and is
  // due.
  return Time::timeSinceLevelLoad() - self->lastTimeScoreChecked > kScoreRecheckSeconds;
}

void FacebookWrapper::tryCheckFBScore() {
  FacebookWrapper* self = instance();
  if (self == nullptr || !isLoggedIn()) return;
  ServiceGuard::attempt(kFacebookTag, "refreshCurrentAccessToken", [] { socialNetwork().refreshCurrentAccessToken(); });
  // The flag is set before the notification, so listeners that read it see a load in progress.
  self->loadingScores = true;
  announceChange();
  // The answer can come after the wrapper is gone, so the callback holds a Ref and drops the
  // answer when it yields null.
  const Ref<FacebookWrapper> ref(self);
  socialGraphRequest(false, composeAppQuery("scores"), [ref](const GraphAnswer& answer) {
    if (FacebookWrapper* wrapper = ref.get()) wrapper->scoresDidArrive(answer.error, answer.json);
  });
}

void FacebookWrapper::scoresDidArrive(const std::string& error, const std::string& json) {
  if (error.empty()) {
    // With exceptions turned off, unreadable text parses to a discarded value, which is not an
    // object and so ends in the warning below.
    const nlohmann::json result = nlohmann::json::parse(json, nullptr, false);
    const auto data = result.is_object() ? result.find("data") : result.end();
    if (result.is_object() && data != result.end() && data->is_array()) {
      parseScores(*data);
    } else {
      KDebug::LogWarning(kFacebookTag + "The score list had no list under \"data\"; keeping the previous one");
    }
    // An answer without an error stamps the time even when its list was unusable, so the next
    // refresh waits out the interval. An error leaves the stamp alone, and the next refresh may
    // try again sooner.
    lastTimeScoreChecked = Time::timeSinceLevelLoad();
    tryPostHighScoreAutomatically();
  } else {
    KDebug::LogWarning(kFacebookTag + "The score list could not be read: " + error);
  }
  // Cleared on both paths, since shouldReloadScore refuses every refresh while the flag is set.
  loadingScores = false;
  announceChange();
}

void FacebookWrapper::parseScores(const nlohmann::json& list) {
  scoresInOrder.clear();
  playerScore.reset();
  friendCount = 0;
  KDebug::LogSalmon("queryList.Count: " + std::to_string(list.size()));
  const std::optional<SocialNetworkService::AccessToken> token = currentSocialToken();
  // Ids are compared without regard to ASCII case. Without a token this stays empty and the player
  // test below fails for each entry, so an entry with an empty id is not taken for the player and
  // all are counted as friends.
  const std::string me = token ? AsciiCase::toLower(token->userId) : std::string();
  for (const nlohmann::json& entry : list) {
    std::shared_ptr<FacebookScore> score = FacebookScore::fromEntry(entry);
    scoresInOrder.push_back(score);
    if (!me.empty() && AsciiCase::toLower(score->userID) == me) {
      KDebug::LogSalmon("PLAYER: " + score->dump());
      // playerScore and the list share one record, so the value sendScore sets shows in both; the
      // order of the list does not follow until sortScores runs.
      playerScore = score;
      userID = score->userID;
      userName = score->userName;
    } else {
      KDebug::LogSeaFoam("NOT PLAYER: " + score->dump());
      ++friendCount;
    }
  }
}

std::shared_ptr<FacebookScore> FacebookWrapper::scoreAtIndex(int index) const {
  if (index < 0 || index >= scoresCount()) return nullptr;
  return scoresInOrder[static_cast<std::size_t>(index)];
}

void FacebookWrapper::sortScores() {
  // Highest score first; the stable sort leaves equal scores in the order they already had.
  std::stable_sort(scoresInOrder.begin(), scoresInOrder.end(),
                   [](const auto& a, const auto& b) { return a->scoreValue > b->scoreValue; });
}

bool FacebookWrapper::hasPermission(const std::string& permission) {
  const std::optional<SocialNetworkService::AccessToken> token = currentSocialToken();
  if (!token) return false;
  const std::string wanted = AsciiCase::toLower(permission);
  return std::any_of(token->permissions.begin(), token->permissions.end(),
                     [&](const std::string& granted) { return AsciiCase::toLower(granted) == wanted; });
}

bool FacebookWrapper::canPostScore() { return isLoggedIn() && hasPermission("publish_actions"); }

void FacebookWrapper::tryPostScore(int score) {
  const bool loggedIn = isLoggedIn();
  KDebug::LogCarnation("postHighScore " + std::string(loggedIn ? "True" : "False") + " " + std::to_string(score));
  if (!loggedIn) return;
  if (hasPermission("publish_actions")) return sendScore(score);
  tryGetPublishPermissionsWithCallback(true, [score] {
    if (hasPermission("publish_actions")) sendScore(score);
  });
}

void FacebookWrapper::sendScore(int score) {
  socialGraphRequest(
      true, composeUserQuery("scores?score=" + std::to_string(score)), [score](const GraphAnswer& answer) {
        if (FacebookWrapper* self = instance(); self != nullptr && self->playerScore)
          self->playerScore->scoreValue = score;
        KDebug::LogCarnation("scorePostCallback ");
        if (!answer.error.empty()) {
          KDebug::LogDarkRed("DID NOT POST SCORE, there was an error: " + answer.error);
          return;
        }
        const nlohmann::json result = nlohmann::json::parse(answer.json, nullptr, false);
        const auto success = result.is_object() ? result.find("success") : result.end();
        // Only an explicit false counts as a refusal; an answer without a boolean "success" is
        // taken as posted.
        if (result.is_object() && success != result.end() && success->is_boolean() && !success->get<bool>()) {
          KDebug::LogOrange("DID NOT POST SCORE!");
          return;
        }
        KDebug::LogChartreuse("SUCCESSFULLY POSTED SCORE!");
        announceChange();
      });
}

std::string FacebookWrapper::composeAppQuery(const std::string& end) {
  return "/" + EnvironmentController::instance().stringForKey("FacebookAppID") + "/" + end;
}

std::string FacebookWrapper::composeUserQuery(const std::string& end) {
  const std::optional<SocialNetworkService::AccessToken> token = currentSocialToken();
  // A user id of "42" and an end of "scores?score=50" give "/42/scores?score=50".
  return "/" + (token ? token->userId : std::string()) + "/" + end;
}

}  // namespace carom
