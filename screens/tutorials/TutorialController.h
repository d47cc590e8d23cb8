#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/boot/SingletonComponent.h"
#include "engine/slots/ServiceSlot.h"
#include "playfield/tutorials/LevelTutorials.h"
#include "screens/tutorials/AnimatedTutorialConfig.h"

namespace carom {

// The in-level lessons: at level start it keeps the steps of the first configuration that matches
// the level, and hands the director each step once, for the block that fires it. The
// configurations are the shipped "tutorials" bundle, read when the controller wakes at boot; it
// answers the director's lesson slot while it stands.
class TutorialController : public SingletonComponent<TutorialController>, public LevelTutorials {
 public:
  static constexpr const char* kBundleName = "tutorials";

  // In priority order.
  std::vector<AnimatedTutorialConfig> animatedTutorialConfig;
  std::vector<AnimatedTutorialEvent> currentLevelEvents;

  // Replaces the configurations with the document's; a broken one leaves them as they were.
  bool loadConfigurations(std::string_view json);

  void prepareTutorials(const LevelMeta* theLevel) override;
  // The steps of the first matching configuration, for the level's number, map id (empty is "main")
  // and the current event's id; during a map event, configurations passed on the main map are skipped.
  void prepareTutorials(int levelNumber, std::string mapId, std::string_view eventId, bool isMapEvent,
                        int highestMainLevel);
  bool hasTutorials() override { return !currentLevelEvents.empty(); }
  std::optional<AnimatedTutorialEvent> findTutorial(BlockController& block, AnimatedTutorialTrigger trigger) override;
  std::optional<AnimatedTutorialEvent> findTutorial(BlockController* block, AnimatedTutorialTrigger trigger);
  bool hasTutorialsInLevel(int levelNumber, std::string_view mapId, std::string_view eventId = {}) const;
  std::vector<AnimatedTutorialEvent> allTutorials() const;

  void showHighlight(const AnimatedTutorialEvent& tutorial, Action completion) override;
  void highlightPowerupButton(std::string_view powerupId, const std::string& text) override;

 protected:
  void awake() override;

 private:
  SlotHandle slot_;
};

}  // namespace carom
