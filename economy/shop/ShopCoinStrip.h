#pragma once

#include "platform/canvas/Text.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace carom {

class SimpleAnimator;
class Transform;

// The shop's strip of the player's coins, sliding in under the title; the count follows the
// director's wallet.
class ShopCoinStrip : public Component {
 public:
  Ref<Text> countLabel;

  // The strip at `position` below the top of `parent`, with the animator that slides it in (forward).
  static SimpleAnimator* build(Transform* parent, Vector2 position);

 protected:
  void update() override;

 private:
  int shown_ = -1;
};

}  // namespace carom
