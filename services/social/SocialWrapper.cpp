/*
 * Passes each request to the current game services inside an exception guard and turns failures
 * into neutral answers. Queries with a direct result return that neutral value when the call
 * throws. Requests with a callback first wrap it in a once-only answer, then start the call, and
 * give up on the answer if starting it throws. The only state is whether the client has been
 * activated and which platform is active. Authentication and explicit activation both go through
 * the same activation step, which does its work once until the state is reset.
 */
#include "services/social/SocialWrapper.h"

#include "engine/logging/KDebug.h"
#include "services/social/ServiceGuard.h"

namespace carom {
namespace {

const std::string kWrapperTag = "[SocialWrapper] ";

// Looked up afresh on each call, not cached, so a change of the current services takes effect at
// the next request.
GameServices& gameServices() { return GameServices::current(); }

}  // namespace

GameServices* SocialWrapper::Active() { return active_; }

void SocialWrapper::setActive(GameServices* platform) { active_ = platform; }

void SocialWrapper::LoadAchievementDescriptions(
    std::function<void(const std::vector<AchievementDescription>&)> callback) {
  // The last argument is the neutral answer, here an empty list. A caller therefore sees the same
  // result for a failed load as for a game without achievements.
  auto once = ServiceGuard::once<const std::vector<AchievementDescription>&>(kWrapperTag, "LoadAchievementDescriptions",
                                                                             std::move(callback), {});
  if (!ServiceGuard::attempt(kWrapperTag, "LoadAchievementDescriptions", [&] {
        // The services deliver the list by value while the caller expects a const reference, so
        // this lambda adapts one to the other. It captures a copy of the answer function because
        // the reply may arrive after this method has returned and its locals are gone.
        gameServices().loadAchievementDescriptions(
            [answer = once.answer](std::vector<AchievementDescription> descriptions) { answer(descriptions); });
      })) {
    once.giveUp();
  }
}

void SocialWrapper::LoadAchievements(std::function<void(const std::vector<Achievement>&)> callback) {
  auto once =
      ServiceGuard::once<const std::vector<Achievement>&>(kWrapperTag, "LoadAchievements", std::move(callback), {});
  if (!ServiceGuard::attempt(kWrapperTag, "LoadAchievements", [&] {
        gameServices().loadAchievements(
            [answer = once.answer](std::vector<Achievement> achievements) { answer(achievements); });
      })) {
    once.giveUp();
  }
}

void SocialWrapper::LoadScores(const std::string& leaderboardID,
                               std::function<void(const std::vector<Score>&)> callback) {
  auto once = ServiceGuard::once<const std::vector<Score>&>(kWrapperTag, "LoadScores", std::move(callback), {});
  if (!ServiceGuard::attempt(kWrapperTag, "LoadScores", [&] {
        // Only the answer is captured by copy for the later reply. The leaderboard id is used by
        // reference, which is enough because the guarded block itself runs before this method
        // moves on to test its result.
        gameServices().loadScores(leaderboardID, [answer = once.answer](std::vector<Score> scores) { answer(scores); });
      })) {
    once.giveUp();
  }
}

void SocialWrapper::LoadUsers(const std::vector<std::string>& userIDs,
                              std::function<void(const std::vector<Profile>&)> callback) {
  auto once = ServiceGuard::once<const std::vector<Profile>&>(kWrapperTag, "LoadUsers", std::move(callback), {});
  if (!ServiceGuard::attempt(kWrapperTag, "LoadUsers", [&] {
        gameServices().loadUsers(userIDs, [answer = once.answer](std::vector<Profile> profiles) { answer(profiles); });
      })) {
    once.giveUp();
  }
}

void SocialWrapper::ReportProgress(const std::string& achievementID, double progress, Result callback) {
  // The neutral answer is false, so a report that throws or is never answered counts as not
  // delivered.
  auto once = ServiceGuard::once<bool>(kWrapperTag, "ReportProgress", std::move(callback), false);
  if (!ServiceGuard::attempt(kWrapperTag, "ReportProgress",
                             [&] { gameServices().reportProgress(achievementID, progress, once.answer); })) {
    once.giveUp();
  }
}

void SocialWrapper::ReportScore(std::int64_t score, const std::string& board, Result callback) {
  auto once = ServiceGuard::once<bool>(kWrapperTag, "ReportScore", std::move(callback), false);
  if (!ServiceGuard::attempt(kWrapperTag, "ReportScore",
                             [&] { gameServices().reportScore(score, board, once.answer); })) {
    once.giveUp();
  }
}

// There is no callback, so a failure to open the page is not reported to the caller.
void SocialWrapper::ShowAchievementsUI() {
  ServiceGuard::attempt(kWrapperTag, "ShowAchievementsUI", [] { gameServices().showAchievementsUI(); });
}

void SocialWrapper::ShowLeaderboardUI() {
  ServiceGuard::attempt(kWrapperTag, "ShowLeaderboardUI", [] { gameServices().showLeaderboardUI(); });
}

bool SocialWrapper::LocalUser::authenticated() {
  return ServiceGuard::guarded(kWrapperTag, "localUser.authenticated", false,
                               [] { return gameServices().localUserAuthenticated(); });
}

std::optional<std::string> SocialWrapper::LocalUser::userName() {
  // None means the services could not be asked, whereas a player without a name gives a present
  // but empty string. Callers that want plain text must choose their own fallback, as the games
  // display name does.
  return ServiceGuard::guarded(kWrapperTag, "localUser.userName", std::optional<std::string>(),
                               [] { return std::optional<std::string>(gameServices().localUser().userName); });
}

std::optional<std::string> SocialWrapper::LocalUser::id() {
  return ServiceGuard::guarded(kWrapperTag, "localUser.id", std::optional<std::string>(),
                               [] { return std::optional<std::string>(gameServices().localUser().id); });
}

std::optional<DownloadedTexture> SocialWrapper::LocalUser::image() {
  return ServiceGuard::guarded(kWrapperTag, "localUser.image", std::optional<DownloadedTexture>(),
                               [] { return gameServices().localUser().image; });
}

bool SocialWrapper::LocalUser::isFriend() {
  return ServiceGuard::guarded(kWrapperTag, "localUser.isFriend", false,
                               [] { return gameServices().localUser().isFriend; });
}

bool SocialWrapper::LocalUser::underage() {
  return ServiceGuard::guarded(kWrapperTag, "localUser.underage", false,
                               [] { return gameServices().localUser().underage; });
}

GameServices::UserState SocialWrapper::LocalUser::state() {
  // A player whose state cannot be read is treated as offline.
  return ServiceGuard::guarded(kWrapperTag, "localUser.state", GameServices::UserState::offline,
                               [] { return gameServices().localUser().state; });
}

std::vector<SocialWrapper::Profile> SocialWrapper::LocalUser::friends() {
  return ServiceGuard::guarded(kWrapperTag, "localUser.friends", std::vector<Profile>(),
                               [] { return gameServices().friends(); });
}

void SocialWrapper::LocalUser::LoadFriends(Result callback) {
  auto once = ServiceGuard::once<bool>(kWrapperTag, "localUser.LoadFriends", std::move(callback), false);
  if (!ServiceGuard::attempt(kWrapperTag, "localUser.LoadFriends", [&] { gameServices().loadFriends(once.answer); })) {
    once.giveUp();
  }
}

void SocialWrapper::LocalUser::Authenticate(std::function<void(bool success, const std::string& message)> callback) {
  constexpr const char* kCall = "localUser.Authenticate";
  // Built before the call because the once-only answer needs its neutral values up front. This
  // text is used when the services stay silent; an exception supplies its own text through the
  // failure string below.
  const std::string timedOut = ServiceGuard::failureText(kCall, "no answer from the game services");
  auto once = ServiceGuard::once<bool, const std::string&>(kWrapperTag, kCall, callback, false, timedOut);
  std::string failure;
  const bool started = ServiceGuard::attempt(
      kWrapperTag, kCall,
      [&] {
        // Activation runs inside the guard and before the request, so an exception from it ends as
        // a failed login with a message and does not escape to the caller.
        activateClient();
        gameServices().authenticate([answer = once.answer](bool success, const std::string& message) {
          if (!success) KDebug::LogError(kWrapperTag + "localUser.Authenticate: " + message);
          answer(success, message);
        });
      },
      &failure);
  // After a successful start the reply, or the deadline, delivers the answer. Answering here as
  // well would cut a pending login short with a failure.
  if (started) return;
  // The neutral answer carries the logged text rather than the deadline's.
  once.answer(false, failure);
}

void SocialWrapper::LocalUser::Authenticate(Result callback) {
  // The two-parameter lambda selects the overload that carries a message, so this does not call
  // itself. That overload always receives a filled function, even when the caller's own callback
  // is empty, which is why emptiness is tested inside.
  Authenticate([callback = std::move(callback)](bool success, const std::string&) {
    if (callback) callback(success);
  });
}

void SocialWrapper::LocalUser::ActivateGPGS() {
  ServiceGuard::attempt(kWrapperTag, "localUser.ActivateGPGS", [] { activateClient(); });
}

void SocialWrapper::activateClient() {
  // Makes repeated calls harmless: a second login, or a login after an explicit activation, does
  // not configure the client again.
  if (gpgsHasBeenActivated) return;
  GameServices::ClientConfiguration configuration;
  configuration.debugLog = true;
  configuration.savedGames = true;
  // Agrees with the logins class, whose server code is always empty.
  configuration.requestServerAuthCode = false;
  gameServices().activate(configuration);
  // Set only after activate has returned. If activate throws, the flag stays false and no platform
  // is recorded, so the next login or activation tries again.
  gpgsHasBeenActivated = true;
  setActive(&gameServices());
}

void SocialWrapper::resetClassState() {
  gpgsHasBeenActivated = false;
  active_ = nullptr;
}

}  // namespace carom
