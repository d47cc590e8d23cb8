#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/slots/ServiceSlot.h"

namespace carom {

class Transform;

// What the level detail screen asks of the boosts: which exist, how many the player holds, the
// free-boost callout with its buy panel and lesson, and the director's starting boosts. The powerup
// controller installs its own; the neutral form asks the powerup catalogue whether a boost is
// unlocked, holds none and has no callout due.
class LevelStartBoosts : public ServiceSlot<LevelStartBoosts> {
 public:
  using Action = std::function<void()>;

  virtual ~LevelStartBoosts() = default;
  // The boost type ids, one toggle each on the level detail screen.
  virtual std::vector<std::string> boostTypes();
  virtual bool boostIsUnlocked(const std::string& boostID);
  virtual int boostCount(const std::string& boostID);
  virtual int initialCount(const std::string& boostID);
  // The boost whose free callout is due at this level, or none.
  virtual std::optional<std::string> getBoostTypeForCallout(int level, const std::optional<std::string>& map);
  virtual void boostCalloutSeen(const std::string& boostID);
  // The buy panel in its free form; completion runs when it closes.
  virtual void showFreeItemPanel(const std::string& boostID, const std::string& source, int amount, Action completion);
  // The buy panel selling the boost for coins.
  virtual void showBuyBoostPanel(const std::string& boostID);
  // Points the player at a toggle with an arrow and a text above it.
  virtual void highlightElementWithArrow(Transform* target, const std::string& text);
  virtual void clearStartingBoosts();
  virtual void addStartBoost(const std::string& boostID);
};

}  // namespace carom
