#pragma once

#include "engine/scheduling/AnimationHelper.h"
#include "platform/core/Component.h"
#include "platform/render/Rgba.h"

namespace carom {

class BlockNumberRenderer;

// The floating hit-point label of a block: shows 1 to 999 (more reads 999) and hides itself at 0
// or less. Lives on the number layer; the block places it every late frame.
class BlockCountLabel : public Component {
 public:
  static constexpr float kWidth = 1.7f;
  static constexpr float kHeight = 0.85f;

  void setNumber(int number);
  int number() const { return number_; }
  bool showsNumber() const;
  // Back to white at unit scale.
  void resetLook();
  // Tints the label, fading back to white over the seconds.
  void flash(Rgba color, float seconds);

 protected:
  void awake() override;

 private:
  BlockNumberRenderer* renderer() const;

  int number_ = 0;
  AnimationHelper::Handle flash_;
};

}  // namespace carom
