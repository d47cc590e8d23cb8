#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/slots/ServiceSlot.h"
#include "playfield/tutorials/AnimatedTutorialEvent.h"

namespace carom {

class BlockController;
class LevelMeta;

// What the highlight overlay ("PlayfieldHighlightPanel") is opened with for a lesson.
struct PlayfieldHighlightContext {
  AnimatedTutorialEvent tutorial{};
  // Runs once the overlay has moved out; may be empty.
  std::function<void()> completion{};
  // Whether the lesson is on the map rather than the playfield.
  bool map = false;
  std::string mode{};
};

// What the director's interludes ask of the onboarding: the level's lessons, the highlight overlay
// that shows a lesson or points at a powerup button, and which powerup introductions were shown
// (the flags under "ncco"). The neutral form has no lessons, opens "PlayfieldHighlightPanel" by
// name when the panel stack knows it (else the completion runs at once), points at nothing, and
// keeps the introduction flags itself.
class LevelTutorials : public ServiceSlot<LevelTutorials> {
 public:
  using Action = std::function<void()>;

  virtual ~LevelTutorials() = default;
  virtual void prepareTutorials(const LevelMeta* level);
  virtual bool hasTutorials();
  // The first lesson left for the block's kind and the trigger, taken from the level's list with
  // the block recorded; none when there is none.
  virtual std::optional<AnimatedTutorialEvent> findTutorial(BlockController& block, AnimatedTutorialTrigger trigger);
  // The completion runs once the overlay has moved out.
  virtual void showHighlight(const AnimatedTutorialEvent& tutorial, Action completion);
  // An arrow at the bar's button of the powerup, with the text above it.
  virtual void highlightPowerupButton(std::string_view powerupId, const std::string& text);
  virtual bool calloutUnlocked(int calloutType);
  virtual void unlockCallout(int calloutType);
};

}  // namespace carom
