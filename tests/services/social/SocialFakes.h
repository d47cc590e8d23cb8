/*
 * Test doubles for the social network and the store's game services, whose behaviour is set by a
 * ServiceMood. Each installs itself as the current service while it lives, so code under test
 * reaches it without being handed a reference. ScriptedSocialNetwork stores callbacks and records
 * graph paths, and the test decides when a graph request is answered. BrokenGameServices has no
 * answers to give: its calls throw or drop their callbacks.
 */
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/services/GameServices.h"
#include "platform/services/SocialNetworkService.h"

namespace carom {

// How a scripted outside service behaves: it answers when told, throws from every call, or takes
// every call and never answers.
enum class ServiceMood { answers, throws, silent };

// A social network whose answers the test gives by hand (answerGraph), or that throws or stays silent.
class ScriptedSocialNetwork : public SocialNetworkService {
 public:
  ScriptedSocialNetwork() { replace(this); }
  ~ScriptedSocialNetwork() override { replace(nullptr); }

  bool isInitialized() const override { return check(true); }
  // Like the two logins below, this only queues the answer in openCalls. Nothing in the class runs
  // that queue, so a test has to call the entries itself.
  void initialize(Done done) override {
    keep([done] { done(); });
  }
  void activateApp() override { check(true); }
  void logAppEvent(const std::string&, const EventParameters&) override { check(true); }
  bool isLoggedIn() const override { return check(loggedIn); }
  std::optional<AccessToken> currentAccessToken() const override {
    check(true);
    if (!loggedIn) return std::nullopt;
    return token;
  }
  void logInWithReadPermissions(const std::vector<std::string>&, LoginAnswer answer) override {
    keep([answer] { answer({}); });
  }
  void logInWithPublishPermissions(const std::vector<std::string>&, LoginAnswer answer) override {
    keep([answer] { answer({}); });
  }
  // When the mood is throws, check() leaves before the assignment, so the user stays logged in.
  void logOut() override { loggedIn = check(false); }
  void refreshCurrentAccessToken() override { check(true); }
  void graphGet(const std::string& path, GraphCallback answer) override { graph(path, std::move(answer)); }
  void graphPost(const std::string& path, GraphCallback answer) override { graph(path, std::move(answer)); }

  // Answers the oldest open graph request for the path.
  void answerGraph(const std::string& path, const GraphAnswer& answer) {
    for (auto open = openGraphs.begin(); open != openGraphs.end(); ++open) {
      if (open->first != path) continue;
      // The callback is moved out and its entry erased before it runs, because it may send another
      // request and so change openGraphs. The return matters as well, since the iterator is no
      // longer valid after the erase. With no open request for the path, the call does nothing.
      GraphCallback callback = std::move(open->second);
      openGraphs.erase(open);
      return callback(answer);
    }
  }
  // Counts answered and unanswered requests alike, including those a silent service took. A
  // request that threw is not counted, because the throw comes before the path is recorded.
  std::size_t requestsFor(const std::string& path) const {
    std::size_t count = 0;
    for (const std::string& asked : graphPaths) count += asked == path ? 1 : 0;
    return count;
  }

  ServiceMood mood = ServiceMood::answers;
  bool loggedIn = true;
  AccessToken token{"me", {"public_profile"}, 4102444800, "token"};
  std::vector<std::string> graphPaths;
  // Kept in order of arrival, so the first match for a path is the oldest.
  std::vector<std::pair<std::string, GraphCallback>> openGraphs;
  std::vector<std::function<void()>> openCalls;

 private:
  // Hands the value straight back unless the mood is throws, which lets an override both fail and
  // return in one expression.
  template <class T>
  T check(T value) const {
    if (mood == ServiceMood::throws) throw std::runtime_error("the social network fell over");
    return value;
  }
  // In the silent mood the call is accepted but its callback is dropped, so the caller waits for
  // an answer that does not come.
  void keep(std::function<void()> call) {
    check(true);
    if (mood == ServiceMood::answers) openCalls.push_back(std::move(call));
  }
  void graph(const std::string& path, GraphCallback answer) {
    check(true);
    graphPaths.push_back(path);
    if (mood == ServiceMood::answers) openGraphs.emplace_back(path, std::move(answer));
  }
};

// Store game services that throw from every call or never answer.
class BrokenGameServices : public GameServices {
 public:
  explicit BrokenGameServices(ServiceMood mood) : mood_(mood) { replace(this); }
  ~BrokenGameServices() override { replace(nullptr); }

  void activate(const ClientConfiguration&) override { fail(); }
  // The comma runs fail() first, so true is returned just when nothing was thrown. A silent
  // service therefore still answers these direct queries, and its silence concerns the callbacks.
  bool isActive() const override { return fail(), true; }
  bool localUserAuthenticated() const override { return fail(), true; }
  Profile localUser() const override {
    fail();
    return {"someone", "id", true, true, UserState::online, std::nullopt};
  }
  std::vector<Profile> friends() const override { return fail(), std::vector<Profile>(1); }
  void authenticate(SignInAnswer) override { fail(); }
  void loadFriends(Result) override { fail(); }
  void loadUsers(const std::vector<std::string>&, std::function<void(std::vector<Profile>)>) override { fail(); }
  void loadScores(const std::string&, std::function<void(std::vector<Score>)>) override { fail(); }
  void reportScore(std::int64_t, const std::string&, Result) override { fail(); }
  void loadAchievementDescriptions(std::function<void(std::vector<AchievementDescription>)>) override { fail(); }
  void loadAchievements(std::function<void(std::vector<Achievement>)>) override { fail(); }
  void reportProgress(const std::string&, double, Result) override { fail(); }
  void showLeaderboardUI() override { fail(); }
  void showAchievementsUI() override { fail(); }

 private:
  // Returns quietly for every mood but throws. A service made with the answers mood would thus
  // behave like a silent one.
  void fail() const {
    if (mood_ == ServiceMood::throws) throw std::runtime_error("the game services fell over");
  }
  ServiceMood mood_;
};

}  // namespace carom
