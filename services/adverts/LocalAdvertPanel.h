#pragma once

#include <functional>

#include "platform/core/Ref.h"
#include "platform/services/LocalAdMediationService.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class GameObject;
class Text;

// Panel "LocalAdvert": how the desktop stand-in of the mediation service shows an advert, full
// screen, with our own content and a countdown on unscaled game time. A rewarded advert pays out
// when the countdown ends; closed before that it pays nothing. An interstitial may be closed at any
// time and a tap on its content counts as a click. Either closes itself when the countdown ends, so
// nothing waits on a player who walked away. Each advert ends once.
class LocalAdvertPanel : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "LocalAdvert";

  struct Context {
    LocalAdvert advert;
    std::function<void(LocalAdvertEnd)> ended;
  };

  Ref<Text> countdown;
  Ref<GameObject> rewardedBadge;

  // The stand-in's display: opens the panel for the advert.
  static void present(const LocalAdvert& advert, std::function<void(LocalAdvertEnd)> ended);

  void setPanelContext(const std::any& context) override;
  void panelWillMoveOut() override;
  void closeWasPressed();
  void contentWasPressed();
  float secondsLeft() const { return secondsLeft_; }

 protected:
  void update() override;

 private:
  void finish(LocalAdvertEnd end);
  void showCountdown();

  LocalAdvert advert_;
  std::function<void(LocalAdvertEnd)> ended_;
  float secondsLeft_ = 0.0f;
};

}  // namespace carom
