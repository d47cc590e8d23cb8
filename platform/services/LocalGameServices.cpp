/*
 * Answers sign-in and leaderboard calls from the backend, and achievements from memory. The client
 * must be activated before authenticate can succeed, and signedIn_ then gates scores, achievements
 * and the local profile. Reading a board does more than return scores: its rows fill friends_ and
 * namesById_, from which friends and loadUsers answer. Results that need no backend are settled
 * inside the call and posted through later.
 */
#include "platform/services/LocalGameServices.h"

#include <algorithm>

#include "platform/core/MainThreadQueue.h"
#include "platform/log/Log.h"

namespace carom {

LocalGameServices& LocalGameServices::shared() {
  static LocalGameServices services;
  return services;
}

void LocalGameServices::later(std::function<void()> work) { MainThreadQueue::post(std::move(work)); }

// Does not sign anyone in; a repeated call replaces the configuration and is counted again.
void LocalGameServices::activate(const ClientConfiguration& configuration) {
  configuration_ = configuration;
  active_ = true;
  ++activations_;
}

GameServices::Profile LocalGameServices::localUser() const {
  Profile profile;
  // The backend can still hold an account after a later sign-in was refused, so the flag is tested
  // as well. Otherwise the answer is an empty, offline profile.
  if (!signedIn_ || !backend_.account()) return profile;
  profile.userName = backend_.account()->displayName;
  profile.id = backend_.account()->userId;
  profile.state = UserState::online;
  return profile;
}

void LocalGameServices::authenticate(SignInAnswer answer) {
  ++signInAttempts_;
  // Each attempt takes one entry, even while the client is inactive. With {true, false} the first
  // is declined, the second goes to the backend, and so does the third, as the list is then empty.
  const bool declined = !script_.empty() && script_.front();
  if (!script_.empty()) script_.pop_front();
  if (!active_ || declined) {
    const std::string message = active_ ? kRefused : kNotActive;
    later([this, message, answer = std::move(answer)] {
      // Changes together with the answer, not during the call; a refused attempt also signs out a
      // player who was signed in.
      signedIn_ = false;
      answer(false, message);
    });
    return;
  }
  backend_.logIn([this, answer = std::move(answer)](const std::optional<LocalServiceBackend::Account>& account) {
    // No account means the backend could not be reached, which ends an earlier sign-in too.
    signedIn_ = account.has_value();
    answer(signedIn_, signedIn_ ? std::string() : std::string(kUnreachable));
  });
}

void LocalGameServices::rememberNames(const std::vector<LocalServiceBackend::Row>& rows) {
  const std::string me = backend_.account() ? backend_.account()->userId : std::string();
  for (const LocalServiceBackend::Row& row : rows) {
    namesById_[row.userId] = row.userName;
    // The local player's own row is kept among the names, so loadUsers can find it, but not among
    // the friends.
    if (row.userId == me) continue;
    // The same player may stand on several boards, or be read again, and must be added only once.
    const bool known =
        std::any_of(friends_.begin(), friends_.end(), [&](const Profile& p) { return p.id == row.userId; });
    if (!known) friends_.push_back({row.userName, row.userId, true, false, UserState::offline, std::nullopt});
  }
}

void LocalGameServices::loadFriends(Result answer) {
  // The players met on the boards read so far are the friends; reading gives nothing new.
  const bool ok = signedIn_;
  later([answer = std::move(answer), ok] { answer(ok); });
}

// Ids not yet seen on a board are left out, so the answer can be shorter than the request: match
// profiles by id, not by position.
void LocalGameServices::loadUsers(const std::vector<std::string>& userIds,
                                  std::function<void(std::vector<Profile>)> answer) {
  std::vector<Profile> profiles;
  for (const std::string& id : userIds) {
    const auto known = namesById_.find(id);
    if (known != namesById_.end())
      profiles.push_back({known->second, id, true, false, UserState::offline, std::nullopt});
  }
  later([answer = std::move(answer), profiles = std::move(profiles)] { answer(profiles); });
}

void LocalGameServices::loadScores(const std::string& leaderboardId, std::function<void(std::vector<Score>)> answer) {
  if (!signedIn_) return later([answer = std::move(answer)] { answer({}); });
  backend_.readBoard(boardFor(leaderboardId), [this, answer = std::move(answer)](
                                                  const std::optional<std::vector<LocalServiceBackend::Row>>& rows) {
    std::vector<Score> scores;
    // A failed read ends as an empty list, just like a signed-out call or a board without rows.
    if (rows) {
      rememberNames(*rows);
      for (const auto& row : *rows) scores.push_back({row.userId, row.score, row.rank});
    }
    answer(std::move(scores));
  });
}

void LocalGameServices::reportScore(std::int64_t score, const std::string& leaderboardId, Result answer) {
  // A score reported while signed out is dropped, not kept for later.
  if (!signedIn_) return later([answer = std::move(answer)] { answer(false); });
  backend_.postScore(boardFor(leaderboardId), score, std::move(answer));
}

void LocalGameServices::loadAchievementDescriptions(std::function<void(std::vector<AchievementDescription>)> answer) {
  // Copied now, so a reset or a new list before the answer arrives does not change it.
  std::vector<AchievementDescription> descriptions = signedIn_ ? descriptions_ : std::vector<AchievementDescription>();
  later([answer = std::move(answer), descriptions = std::move(descriptions)] { answer(descriptions); });
}

void LocalGameServices::loadAchievements(std::function<void(std::vector<Achievement>)> answer) {
  std::vector<Achievement> achievements;
  if (signedIn_) {
    // Only achievements with reported progress appear, in order of id; the others are known from
    // their descriptions alone.
    for (const auto& [id, percent] : progress_) achievements.push_back({id, percent, percent >= 100.0});
  }
  later([answer = std::move(answer), achievements = std::move(achievements)] { answer(achievements); });
}

void LocalGameServices::reportProgress(const std::string& achievementId, double progress, Result answer) {
  const bool ok = signedIn_ && !achievementId.empty();
  // Progress never falls: with 60 stored, a report of 40 leaves 60, and 150 is cut to 100. A first
  // report starts from the 0 that the map lookup creates.
  if (ok) progress_[achievementId] = std::max(progress_[achievementId], std::clamp(progress, 0.0, 100.0));
  later([answer = std::move(answer), ok] { answer(ok); });
}

void LocalGameServices::setScreens(std::function<void()> leaderboards, std::function<void()> achievements) {
  leaderboardScreen_ = std::move(leaderboards);
  achievementScreen_ = std::move(achievements);
}

void LocalGameServices::showLeaderboardUI() {
  // Runs the installed screen inside this call, not on a later frame.
  if (leaderboardScreen_) return leaderboardScreen_();
  Log::info("[LocalGameServices] no leaderboard screen on this device");
}

void LocalGameServices::showAchievementsUI() {
  if (achievementScreen_) return achievementScreen_();
  Log::info("[LocalGameServices] no achievement screen on this device");
}

// The screens given to setScreens stay installed.
void LocalGameServices::reset() {
  backend_.forget();
  configuration_ = {};
  script_.clear();
  friends_.clear();
  namesById_.clear();
  descriptions_.clear();
  progress_.clear();
  active_ = false;
  signedIn_ = false;
  activations_ = 0;
  signInAttempts_ = 0;
}

}  // namespace carom
