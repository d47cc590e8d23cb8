#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "playfield/powerups/BoostType.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class Button;
class GameObject;
class Image;
struct Sprite;
class Text;
struct BoostMeta;
struct PowerupMeta;

// One panel shown under two names: "BuyPowerupPanel" sells a powerup or a boost for coins,
// "ClaimPowerupPanel" hands one out for free. Short of coins the buy opens the mini shop and is
// tried again when the panel shows again.
class BuyPowerupPanel : public PanelComponent {
 public:
  using Action = std::function<void()>;
  static constexpr const char* kBuyPanelName = "BuyPowerupPanel";
  static constexpr const char* kClaimPanelName = "ClaimPowerupPanel";
  // What the panel offers: a powerup, else a boost, for coins or for free.
  struct Context {
    PowerupMeta* powerup = nullptr;
    BoostMeta* boost = nullptr;
    // Runs once the item is claimed or bought; may be empty.
    Action completion{};
    bool free = false;
    // How many the claim hands out; none keeps the panel's count.
    std::optional<int> amount{};
    std::string source = "coins";
  };

  Ref<Text> panelTitleText;
  Ref<Text> powerupNameText;
  Ref<Text> powerupDescriptionText;
  Ref<Image> powerupIconImage;
  Ref<Text> powerupCountText;
  Ref<Text> powerupCostText;
  Ref<GameObject> buyButton;
  Ref<Button> actualBuyButton;
  // Owned by the powerup controller for the whole run; at most one is set.
  PowerupMeta* thePowerup = nullptr;
  BoostMeta* theBoost = nullptr;
  int coinCost = 0;
  int count = 3;
  std::string source = "coins";
  Action complete;
  Action returnFromShopAction;

  static void showFreeItemPanel(std::string_view itemID, std::string_view source, int amount, Action completion);
  static void showBuyItemPanel(std::string_view itemID);
  static void showBuyPowerupPanel(PowerupMeta* definition);
  static void showBuyBoostPanel(BoostType type);

  void setPanelContext(const std::any& context) override;
  void panelWillMoveIn() override;
  void panelWillReShow() override;
  void panelWillMoveOut() override;
  // Runs the completion of a claim or a purchase.
  void panelDidMoveOut() override;
  void claimButtonWasPressed();
  void buyButtonWasPressed();
  // False, with nothing spent or granted, when the wallet refuses the price.
  bool tryBuyPowerup();
  void forceItemChange(std::string_view itemID);

 private:
  // Name, description, icon and the count and price texts of the item on show.
  void showItem(const std::string& nameKey, const std::string& descriptionKey, const Sprite* icon, int perPurchase,
                int price);
  void setIcon(const Sprite* icon);
  void grant();
  void completeOnceMovedOut();

  Action pendingCompletion_;
};

}  // namespace carom
