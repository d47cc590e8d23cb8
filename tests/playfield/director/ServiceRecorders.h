#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "playfield/director/services/GameScreens.h"
#include "playfield/director/services/MapAndEvents.h"
#include "playfield/director/services/OnlineServices.h"
#include "playfield/director/services/PlayfieldSound.h"

namespace carom::testing {

// Installs a stand-in for one neighbouring service for the life of the guard.
template <class Service>
class Installed {
 public:
  explicit Installed(Service& service) { Service::install(&service); }
  ~Installed() { Service::install(nullptr); }
  Installed(const Installed&) = delete;
  Installed& operator=(const Installed&) = delete;
};

// Keeps the continue offers it is shown (the player neither pays nor declines until the test says)
// and the big messages.
class RecordingScreens : public GameScreens {
 public:
  void showContinuePanel(int continueCost, bool isLastContinue, Action) override {
    offers.push_back(std::to_string(continueCost) + (isLastContinue ? " last" : ""));
  }
  void setClearMessageColorWithKey(std::string_view colorKey) override { colors.emplace_back(colorKey); }
  void showClearMessage(const std::string& message, const std::string& score) override {
    messages.push_back(message + "|" + score);
  }
  std::vector<std::string> offers, colors, messages;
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
  std::vector<std::string> sounds;
};

// Every level counts as the daily challenge when told so.
class DailyChallengeEvents : public MapAndEvents {
 public:
  bool isDailyChallengeLevel(const std::string&) override { return dailyChallenge; }
  bool dailyChallenge = false;
};

}  // namespace carom::testing
