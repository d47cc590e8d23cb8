#pragma once

#include <any>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "screens/onboarding/OpeningAnimaticSVGSwap.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class GameObject;
class Text;

// The short story that may open a new player's first launch. It plays beat by beat and hides
// itself after the last; two taps skip it, the second at least 0.8 s after the first. Its
// completion runs once it has left.
class OpeningAnimaticPanel : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "OpeningAnimaticPanel";
  static constexpr float kIgnoreTapSeconds = 0.8f;
  static constexpr float kPromptDelay = 0.35f;
  using Action = std::function<void()>;

  // One beat of the story: the character's mood and its caption for so many seconds.
  struct Beat {
    OpeningAnimaticSVGSwap::characterState state;
    std::string captionKey;
    float seconds;
  };

  Ref<GameObject> continueBits;
  Ref<OpeningAnimaticSVGSwap> svgSwap;
  Ref<Text> caption;
  std::vector<Beat> story;
  Action completion;
  bool canContinue = false;
  float timePanelMovedIn = std::numeric_limits<float>::max();
  // 0 while a cloud-save choice interrupts the story, 1 otherwise.
  float animationSpeed = 1.0f;

  static void ShowOpeningAnimaticPanel(Action complete);
  void OnPointerClick();
  void completeSequenceFromAnimation();

  void setPanelContext(const std::any& context) override;
  void panelWillMoveIn() override;
  void panelWillMoveOut() override;
  void panelDidMoveOut() override;

 protected:
  void update() override;

 private:
  void showBeat(std::size_t index);

  std::size_t beat_ = 0;
  float beatTime_ = 0.0f;
  bool playing_ = false;
};

}  // namespace carom
