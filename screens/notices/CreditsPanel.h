#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class ScrollRect;
class Text;

// The credits (panel "Credits"): the credits text with the game's version and, for support, the
// kind of input in use and whether the clock was seen tampered with. The text is filled in at the
// first showing only; every showing scrolls it back to the top.
class CreditsPanel : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "Credits";

  Ref<Text> creditsText;
  // The text key of the credits text.
  std::string creditsAsset = "credits_text";
  Ref<ScrollRect> scrollRect;
  bool hasReplaced = false;

  void panelWillMoveIn() override;
};

}  // namespace carom
