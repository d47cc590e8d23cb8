#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"

namespace carom {

class Button;
class Image;

// The button that opens the platform's own achievements screen: pressable only while the player is
// signed in to the platform, its icon tinted with the button's normal or disabled colour and showing
// the platform's own picture. Refreshes whenever it is enabled. Scene data but the behaviour.
class AchievementNativeUIButton : public Component {
 public:
  Ref<Button> TheButton;
  Ref<Image> ButtonIcon;
  Sprite IosIcon;
  Sprite AndroidIcon;

  void refresh();
  // Signed in: the platform's screen; otherwise a new sign-in.
  void OnButtonClick();

 protected:
  void onEnable() override { refresh(); }
};

}  // namespace carom
