#pragma once

#include <any>
#include <cstdint>
#include <functional>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace carom {

// One registration on the notification bus: the owning object and what to call.
struct Notification {
  using Action = std::function<void(const std::any& payload)>;
  using SimpleAction = std::function<void()>;

  Ref<GameObject> theObject;
  Action theAction;
  SimpleAction theSimpleAction;
  // Tells this registration apart from any other, so a post can see whether it was removed meanwhile.
  std::uint64_t serial = 0;

  // The payload callback first, then the simple one.
  void send(const std::any& payload) const {
    if (theAction) theAction(payload);
    if (theSimpleAction) theSimpleAction();
  }
};

}  // namespace carom
