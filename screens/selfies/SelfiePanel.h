#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class GameObject;
class Image;
class SimpleAnimator;
class Text;

// What the selfie panel is opened with.
struct SelfieContext {
  std::string worldName;
  std::string selfieSVG;
  std::function<void()> action;
};

// A completed world's selfie shown again, panel "SelfiePanel": it flashes white while the share
// picture is captured, then the selfie slides in; with selfie sharing on it can be shared. A failed
// capture closes it.
class SelfiePanel : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "SelfiePanel";

  Ref<Image> shareImage;
  Ref<SimpleAnimator> animator;
  Ref<GameObject> whiteThing;
  Ref<Text> headerText;
  Ref<GameObject> shareButton;
  Ref<GameObject> shareButtonContainer;
  std::vector<std::string> tweetKeys;
  std::string worldName;
  std::string svgToShow;
  std::function<void()> completion;

  static void showSelfiePanel(const std::string& theWorldName, const std::string& selfieSVG,
                              std::function<void()> done);

  void setPanelContext(const std::any& context) override;
  void panelWillMoveIn() override;
  void panelDidMoveIn() override;
  void panelDidMoveOut() override;
  void shareButtonWasPressed();
  void closeButtonWasPressed();
};

}  // namespace carom
