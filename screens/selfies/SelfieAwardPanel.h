#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/awards/AwardPanelBase.h"

namespace carom {

class GameObject;
class Image;
class WorldMeta;

// The award of a completed world, panel "SelfieAwardPanel": the world's banner and its selfie, and
// a share button once the share picture of the selfie is captured (with selfie sharing on).
class SelfieAwardPanel : public AwardPanelBase {
 public:
  static constexpr const char* kPanelName = "SelfieAwardPanel";

  Ref<Image> selfieImage;
  std::vector<std::string> tweetKeys;
  Ref<GameObject> shareButton;
  std::shared_ptr<WorldMeta> theWorld;

  // Marks the world completed and opens the award; the completion runs once it has moved out.
  static void awardSelfie(const std::string& worldID, std::function<void()> completion);

  void setPanelContext(const std::any& context) override;
  void panelDidMoveIn() override;
  std::string panelName() const override { return kPanelName; }
  // Shows another world's banner and selfie on the open panel.
  void forceWorldChange(const std::string& worldID);
  void shareButtonWasPressed();

 private:
  void showWorld(const std::string& worldID);
};

}  // namespace carom
