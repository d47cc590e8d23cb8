#pragma once

#include <any>
#include <vector>

#include "engine/notifications/NotificationSubscription.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace carom {

class GameObject;
class SimpleAnimator;
class Transform;

// The companion waiting beside the chat button that ends the current world: it sits there, bobbing,
// until the avatar sets off towards that button, then its balloon carries it away; once the avatar
// stands at the button it is gone. Buttons and the avatar tell it through notifications whose
// payload is the button's object as a Ref<GameObject>.
class NarrativeMapRozazer : public Component {
 public:
  static constexpr const char* kTargetUpdated = "RozazerTargetUpdated";
  static constexpr const char* kCarriedOffSound = "EVENT_Doc_ExtendClaw";

  // Moved under the chosen chat button.
  Ref<Transform> rozazerParent;
  // The companion's picture inside the holder.
  Ref<Transform> rozazerVisual;
  // Drawn behind the button (its first child) rather than in front.
  bool isBehindButtons = true;
  Vector3 buttonOffset;
  Ref<SimpleAnimator> idleAnim;
  Ref<SimpleAnimator> kidnapAnim;
  Ref<SimpleAnimator> fadeAnim;

  void targetUpdated(const std::any& note);
  void avatarMovesTowards(const std::any& note);
  void avatarArrivedAt(const std::any& note);

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  // The holder sits under this button and shows.
  bool waitsAt(const std::any& note) const;
  void pictureToOrigin();

  std::vector<NotificationSubscription> subscriptions_;
};

}  // namespace carom
