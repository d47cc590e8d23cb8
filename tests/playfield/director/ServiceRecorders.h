#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "levels/catalogue/WorldMeta.h"
#include "playfield/director/services/GameScreens.h"
#include "playfield/director/services/MapAndEvents.h"
#include "playfield/director/services/OnlineServices.h"
#include "playfield/director/services/PlayfieldSound.h"

namespace carom::testing {

// Installs a stand-in for one neighbouring service for the life of the guard.
template <class Service>
class Installed {
 public:
  explicit Installed(Service& service) : handle_(Service::install(service)) {}

 private:
  SlotHandle handle_;
};

// Keeps the continue offers it is shown (the player neither pays nor declines until the test says),
// the big messages, the victory's skip action and the success screens opened.
class RecordingScreens : public GameScreens {
 public:
  void showContinuePanel(int continueCost, bool isLastContinue, Action) override {
    offers.push_back(std::to_string(continueCost) + (isLastContinue ? " last" : ""));
  }
  void setClearMessageColorWithKey(std::string_view colorKey) override { colors.emplace_back(colorKey); }
  void showClearMessage(const std::string& message, const std::string& score) override {
    messages.push_back(message + "|" + score);
  }
  void showGameOverSkipReceiver(Action skipAction) override { skip = std::move(skipAction); }
  void showGameSuccess(bool, bool) override { ++successScreens; }
  std::vector<std::string> offers, colors, messages;
  Action skip;
  int successScreens = 0;
};

// Keeps each level-conclude event as "result stars".
class RecordingOnline : public OnlineServices {
 public:
  void logEventLevelConclude(int, const std::string& result, int, int stars, const std::string&,
                             const std::string&) override {
    concluded.push_back(result + " " + std::to_string(stars));
  }
  std::vector<std::string> concluded;
};

class RecordingSound : public PlayfieldSound {
 public:
  void playSoundEvent(std::string_view key) override { sounds.emplace_back(key); }
  void crossfadeMusic(std::string_view key) override { music.emplace_back(key); }
  void playAmbient(std::string_view key) override { ambience.emplace_back(key); }
  std::vector<std::string> sounds, music, ambience;
};

// Every level counts as the daily challenge when told so; an event world makes a map event active.
class ScriptedEvents : public MapAndEvents {
 public:
  bool isDailyChallengeLevel(const std::string&) override { return dailyChallenge; }
  EventType currentEventType() override { return eventWorld ? EventType::map : EventType::none; }
  std::shared_ptr<WorldMeta> currentEventWorld() override { return eventWorld; }
  bool dailyChallenge = false;
  std::shared_ptr<WorldMeta> eventWorld;
};

}  // namespace carom::testing
