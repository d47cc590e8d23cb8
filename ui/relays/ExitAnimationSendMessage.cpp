/*
 * Listens to the animator's state changes while enabled and sends a message upwards when the
 * entered state matches. The stored connection id marks the subscription: it prevents a second
 * connection and is what onDisable needs to end it.
 */
#include "ui/relays/ExitAnimationSendMessage.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"

namespace carom {

void ExitAnimationSendMessage::onEnable() {
  Animator* animator = getComponent<Animator>();
  if (animator == nullptr || entered_) return;
  animator_ = animator;
  // The handler holds a Ref rather than a bare this, so it can tell when the component is gone.
  const Ref<ExitAnimationSendMessage> self(this);
  entered_ = animator->stateEntered().connect([self](int, const std::string& state) {
    ExitAnimationSendMessage* relay = self.get();
    if (relay != nullptr && state == relay->stateName) {
      relay->sendMessageUpwards("AnimationDidExit", {}, SendMessageOptions::DontRequireReceiver);
    }
  });
}

void ExitAnimationSendMessage::onDisable() {
  if (Animator* animator = animator_.get(); animator != nullptr && entered_) animator->stateEntered().disconnect(*entered_);
  entered_.reset();
}

}  // namespace carom
