#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class CraftingPattern;

// The reveal of a freshly crafted pattern (panel "PatternCreatePanel"): the frame swells, the ball is
// thrown and lands, the name shows, and the panel closes itself a second later. The pattern becomes
// the selected one as the panel opens.
class CraftingPatternCreatePanel : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "PatternCreatePanel";

  // The panel's context.
  struct Context {
    std::string patternId;
    std::function<void()> completion;
  };

  Ref<Text> nameLabel;
  Ref<Image> revealedIcon;
  Ref<GameObject> content;
  Ref<SimpleAnimator> frameScalar;
  Ref<SimpleAnimator> revealCraftedObject;
  float delayAtEndBeforeClose = 1.0f;
  std::shared_ptr<CraftingPattern> myPattern;
  // Runs once when the panel leaves.
  std::function<void()> completion;

  static void showPatternGainedAnimation(std::string_view patternId, std::function<void()> completion);

  void setPanelContext(const std::any& context) override;
  void panelDidMoveIn() override;
  void panelWillMoveOut() override;
  // The reveal's steps; the frame's swell starts it.
  void triggerRevealCraftingResult();

 private:
  void bindPattern(const std::string& patternId);
};

}  // namespace carom
