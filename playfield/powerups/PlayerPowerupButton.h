#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/notifications/NotificationSubscription.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Signal.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class Button;
class GameObject;
class Image;
class Pulsate;
class Text;
struct PowerupMeta;

// One powerup's button in the in-level bar: its icon with "x" and the stock, or the level that
// unlocks it. A press uses the powerup; with none in stock it opens the buy panel and uses the
// powerup once the bar shows the buttons again after the purchase. Pulses while the character hides.
class PlayerPowerupButton : public PanelComponent {
 public:
  static constexpr const char* kUpdateDisplayForHighlight = "updateDisplayForHighlight";

  std::string powerupId;
  Ref<Image> icon;
  Ref<Text> countLabel;
  Ref<Pulsate> pulser;
  Ref<GameObject> plusIcon;
  Ref<GameObject> unlockedDetails;
  Ref<GameObject> lockedDetails;
  Ref<Text> lockedText;
  Ref<Button> myButton;
  bool didBoot = false;
  int lastItemCount = -1;
  std::function<void()> returnFromShopAction;

  // Binds the powerup once; false while there is no powerup controller or the id is undefined.
  bool boot();
  void show(bool visible);
  // Interactable only when asked to be and the powerup is bound, unlocked and allowed now.
  void enableButton(bool doEnable);
  void updateDisplay();
  // The highlight overlay's copy of the button, which the bar never binds.
  void updateDisplayForHighlight();
  void panelWillMoveIn() override;
  void panelWillMoveOut() override;
  void powerupButtonWasPressed();
  void tryActivatePowerup(bool isReturningFromShop);
  void characterIsHiding(bool hiding);
  PowerupMeta* myPowerup() const { return myPowerup_; }

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void popIconLater();

  // Owned by the powerup controller for the whole run.
  PowerupMeta* myPowerup_ = nullptr;
  Ref<Button> connectedButton_;
  Signal<>::Connection pressConnection_ = 0;
  std::vector<NotificationSubscription> observers_;
};

}  // namespace carom
