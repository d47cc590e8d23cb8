#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class Animator;

// Tells the animated object and its parents "AnimationDidExit" whenever its animator enters the
// named state.
class ExitAnimationSendMessage : public Component {
 public:
  std::string stateName;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  Ref<Animator> animator_;
  std::optional<std::uint64_t> entered_;
};

}  // namespace carom
