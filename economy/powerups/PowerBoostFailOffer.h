#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class Button;
class Image;
class Text;
struct BoostMeta;
struct PowerupMeta;

// The failure screen's offer of one available powerup or boost for coins, preferring one the
// player holds none of. A purchase shows the chest reveal of the item and then retries the level.
class PowerBoostFailOffer : public Component {
 public:
  // One of the two is set. Both are owned by the powerup controller for the whole run.
  struct Candidate {
    PowerupMeta* powerup = nullptr;
    BoostMeta* boost = nullptr;
  };

  Ref<Text> bannerText;
  Ref<Text> offerText;
  Ref<Image> powerupIconImage;
  Ref<Text> powerupCountText;
  Ref<Text> powerupCostText;
  Ref<Button> buyButton;
  int coinCost = 0;
  int itemCount = 0;
  std::vector<Candidate> allItems;
  std::vector<Candidate> preferredItems;
  BoostMeta* theBoost = nullptr;
  PowerupMeta* thePowerup = nullptr;
  // Runs after the reveal of a purchase; the failure screen sets it to its retry.
  std::function<void()> retryLevel;

  // Shows an offer and answers true, or hides the element and answers false when nothing is
  // available yet.
  bool tryShowOffer();
  void hide();
  void showBoost(BoostMeta* boost);
  void showPowerup(PowerupMeta* powerup);
  // Short of coins the mini shop opens and nothing is granted.
  void buyButtonWasPressed();

 private:
  bool chooseItemToShow();
  bool showItem(const Candidate& candidate);
  void showOffer(const std::string& bannerKeySetting, const std::string& id, int perPurchase, int price);
  std::string itemID() const;
};

}  // namespace carom
