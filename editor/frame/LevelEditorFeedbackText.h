#pragma once

#include <string>

#include "engine/notifications/NotificationSubscription.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace carom {

class Text;

// The editor's feedback line: shows each "EditorEvent" after a short blank, so a repeated message
// visibly blinks.
class LevelEditorFeedbackText : public Component {
 public:
  static constexpr const char* kEditorEvent = "EditorEvent";
  static constexpr float kBlankSeconds = 0.1f;
  Ref<Text> feedbackDisplay;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  NotificationSubscription editorEvents_;
  void eventArrived(std::string payload);
  Routine showLater(std::string payload);
  RoutineHandle pending_;
};

}  // namespace carom
