#pragma once

#include <optional>
#include <string_view>
#include <string>

namespace carom {

class CelebrationShower;

// The interface's celebration effects by event key ("UI_Confetti_Single", "UI_Confetti",
// "UI_LoopingFireworks"), played into a shower; the handle stops it again. An unknown key plays
// nothing and answers none.
class CelebrationEvents {
 public:
  static std::optional<std::string> playEventInUI(std::string_view key, CelebrationShower* target);
  static void stopLoopingParticles(const std::optional<std::string>& handle, CelebrationShower* target);
};

}  // namespace carom
