#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/clock/DateTime.h"
#include "tests/app/PlayableGame.h"
#include "tests/foundation/clock/ClockFakes.h"

namespace carom {

class LoopbackTimeServer;
class RectTransform;

// How a level the player starts came out (or stopped, when the player takes continue offers).
enum class LevelOutcome { won, lost, continueOffered, stuck };

// What the player holds, read from the running game; compared across a restart and against what a
// session did.
struct Holdings {
  int coins = 0;
  int stars = 0;
  int hearts = 0;
  int highestCompleted = 0;
  std::map<int, int> starsOnLevel;
  std::string inventory;
  std::map<std::string, int> ingredients;
  std::string pattern;

  bool operator==(const Holdings&) const = default;
};

// One session of the player's fortnight: the real game booted headless over the saved data folder
// at a moment of the calendar, driven only through the platform's input queue (taps on what the
// screens draw, drags over the playfield, the back key), and ended by quitting. Every screen it
// passes is kept as a picture under the fortnight's folder, and each must show no raw text key.
class FortnightPlayer : public PlayableGame {
 public:
  // `dataFolder` empty is a first launch; `session` names the pictures' folder.
  FortnightPlayer(const std::filesystem::path& dataFolder, std::string session, DateTime now);
  ~FortnightPlayer() override;
  void TestBody() override {}

  using PlayableGame::declineContinueOffers;
  using PlayableGame::newPlayer;
  using PlayableGame::test;

  // The words after the program's name on the command line the game was started with (a link the
  // desktop opens it with), read before the boot as the game's main does.
  bool startedWith(const std::vector<std::string>& words);
  // The boot to the map (or, on a first launch, into the first level's lessons). With the backend
  // on, a first launch logs in by device.
  bool boot();
  // A session online: a time server on this machine answers the game's ask for the network time,
  // which the bottom bar's events button waits for. Called before the boot.
  void serveNetworkTime();
  bool networkTimeIsIn();
  // Steps until the condition holds, answering lessons on the way; exchanges with the backend finish
  // before each frame.
  bool waitFor(const std::function<bool()>& condition, int seconds);
  void pause(int seconds) {
    waitFor([] { return false; }, seconds);
  }
  bool showing(const char* panel, int seconds = 10);
  bool gone(const char* panel, int seconds = 10);
  bool onTheMap(int seconds = 15);

  // A tap on the element of that name below the panel once it is drawn and has settled.
  bool press(const std::string& panel, const std::string& element, int seconds = 5);
  bool pressLevel(int level);
  // Drags the list under the panel up until the element stands inside the screen's middle.
  bool scrollTo(const std::string& panel, const std::string& element);
  void pressBack();

  // Plays the running level by drags: `win` aims to clear it, otherwise every shot goes straight up
  // its own column, so the other columns' rows come down. Lessons that show are gone through by taps.
  LevelOutcome playLevel(bool win);
  // Plays the running stage of a three-stage event to win it: `won` once the event's own screen
  // follows the level, `lost` when a loss or the lost-run screen does.
  LevelOutcome playStage();

  // The screen now, kept as the next picture of this session, with its labels checked.
  void screenshot(const std::string& name);

  // The back key on the map, a yes to the question, and the process's end; the saved folder is
  // copied to `keepIn` for the next session.
  bool quit(const std::filesystem::path& keepIn);

  static Holdings holdings();
  using PlayableGame::buttonsShowing;
  using PlayableGame::topPanel;
  // How many analytics events of that name the data folder holds.
  int analyticsEvents(const std::string& name) const;
  // The level detail's leaderboard rows once they are in: "rank:score" each, "*" before the
  // player's own, whose face must be the marked one. Empty when none came.
  std::vector<std::string> levelBoardRows();
  const std::string& session() const { return session_; }

  FakeTrustedTime trusted;
  // Runs after each throw of playLevel once its balls are out.
  std::function<void()> afterEachThrow;
  int lessonsAnswered = 0;

 private:
  bool answerLesson();
  bool logInByDevice();
  bool aimReady() const;

  ScopedTimeZone zone_{"UTC0"};
  std::unique_ptr<LoopbackTimeServer> timeServer_;
  std::string session_;
  int pictures_ = 0;
  int lessonFrames_ = 0;
};

}  // namespace carom
