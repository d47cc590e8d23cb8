#pragma once

#include <optional>
#include <string>

#include "engine/slots/ServiceSlot.h"
#include "platform/core/Component.h"
#include "screens/neighbours/LevelStartBoosts.h"

namespace carom {

// The level screens' boosts answered by the playfield: the powerup controller's boosts, stocks and
// introductions, its claim panel, and the director's queue of start boosts. Sits beside the
// powerup controller and installs itself while it lives; without a controller or a director each
// question gets the neutral answer.
class ControllerLevelStartBoosts : public Component, public LevelStartBoosts {
 public:
  bool boostIsUnlocked(const std::string& boostID) override;
  int boostCount(const std::string& boostID) override;
  int initialCount(const std::string& boostID) override;
  std::optional<std::string> getBoostTypeForCallout(int level, const std::optional<std::string>& map) override;
  void boostCalloutSeen(const std::string& boostID) override;
  void showFreeItemPanel(const std::string& boostID, const std::string& source, int amount, Action completion) override;
  void showBuyBoostPanel(const std::string& boostID) override;
  void clearStartingBoosts() override;
  void addStartBoost(const std::string& boostID) override;

 protected:
  void awake() override { boostsSlot_ = install(*this); }
  void onDestroy() override;

 private:
  SlotHandle boostsSlot_;
};

}  // namespace carom
