/*
 * Lets a clip run one entry of a callback list by sending animatorCallBack with its index.
 */
#include "ui/relays/AnimatorCallBack.h"

#include <fmt/format.h>

#include "engine/logging/KDebug.h"
#include "platform/core/GameObject.h"

namespace carom {

void AnimatorCallBack::awake() { addMessageHandler("animatorCallBack", &AnimatorCallBack::animatorCallBack); }

void AnimatorCallBack::animatorCallBack(int index) {
  // With three events the indices 0 to 2 pass, while -1 and 3 are logged.
  if (index < 0 || index >= static_cast<int>(triggerEvent.size())) {
    KDebug::LogError(fmt::format("[AnimatorCallBack] {} has no event {} (it has {})", gameObject()->name(), index,
                                 triggerEvent.size()),
                     gameObject());
    return;
  }
  // An entry may be an empty std::function, and calling one would throw.
  if (const auto& event = triggerEvent[static_cast<std::size_t>(index)]) event();
}

}  // namespace carom
