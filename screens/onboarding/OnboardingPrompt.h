#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class GameObject;
class Text;

// A lesson's prompt set in the scene: hidden when it comes in, with its text written in; shown and
// hidden on demand.
class OnboardingPrompt : public Component {
 public:
  Ref<GameObject> promptContentParent;
  Ref<Text> promptText;
  std::string promptContent;

  void SetActiveState(bool isActive);

 protected:
  void onEnable() override;
};

}  // namespace carom
