#pragma once

#include <any>

#include "engine/notifications/NotificationSubscription.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Rgba.h"

namespace carom {

class Image;
class LevelEditorBuildPanel;
class Text;

// The builder's level label with its previous and next buttons; the label follows
// "LevelEditorLevelDidChange".
class LevelEditorLevelNavigator : public Component {
 public:
  Ref<Text> levelLabel;
  Ref<Image> labelBackdrop;
  Ref<LevelEditorBuildPanel> buildPanel;

  void changeLevelWasPressed(int amount);
  void setLevelLabelColor(Rgba color);

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void levelDidChange(const std::any& level);
  NotificationSubscription levelChanged_;
};

}  // namespace carom
