#pragma once

#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class LocalizedUIText;

// Tells the player the outcome of a support code (panel "SupportRedeemPanel"): the message, an
// item's icon and name when one is given, and the continue prompt. A tap or the button closes it
// once it has been in for `delayUntilTappable` seconds.
class SupportRedeemPanel : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "SupportRedeemPanel";
  static constexpr const char* kNoItem = "none";
  static constexpr const char* kBombItem = "lootpickup_bomb";

  struct Context {
    std::function<void()> action;
    std::string key;
    std::string item = kNoItem;
  };

  std::string currentTutorial;
  double timeWhenPanelMovedIn = 0;
  Ref<LocalizedUIText> content;
  Ref<LocalizedUIText> itemName;
  Ref<GameObject> tuteIcons;
  Ref<GameObject> bombIcon;
  // Our own art, shown when the outcome names no item.
  Ref<GameObject> giftIcon;
  float delayUntilTappable = 0.8f;
  bool debounce = false;
  std::function<void()> completion;

  static void registerTemplate();
  static void showRedeemPanel(const std::string& contentKey, std::function<void()> completion);

  void setPanelContext(const std::any& context) override;
  void panelWillMoveIn() override;
  void panelDidMoveIn() override;
  void panelDidMoveOut() override;
  void panelDidTap();
  void buttonDidPress();

 private:
  // Taps while the panel is still moving in are ignored like those of its first moments.
  bool stillWaiting() const;
  void finishTutorial();

  bool movedIn_ = false;
};

}  // namespace carom
