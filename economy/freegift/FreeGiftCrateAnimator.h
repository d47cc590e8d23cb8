#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace carom {

// The crate's moves, by state name: "FreeGiftCrate_Idle" rests, "FreeGiftCrate_Pulse" breathes,
// "FreeGiftCrate_Hide" shrinks away, "FreeGiftCrate_Reveal" grows in past its size and settles,
// "FreeGiftCrate_BoingPop" pops and settles. Scales its own object on the game clock.
class FreeGiftCrateAnimator : public Component {
 public:
  static constexpr const char* kIdle = "FreeGiftCrate_Idle";
  static constexpr const char* kPulse = "FreeGiftCrate_Pulse";
  static constexpr const char* kHide = "FreeGiftCrate_Hide";
  static constexpr const char* kReveal = "FreeGiftCrate_Reveal";
  static constexpr const char* kBoingPop = "FreeGiftCrate_BoingPop";

  void play(std::string_view state);
  const std::string& state() const { return state_; }

 protected:
  void update() override;

 private:
  std::string state_ = kIdle;
  float elapsed_ = 0.0f;
};

}  // namespace carom
