#pragma once

#include "economy/rewards/ChestReveal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace carom {

// One chest look of the reveal: its closed and its open picture.
struct ChestObjectSwap {
  BoxType type = BoxType::standard;
  Ref<GameObject> open;
  Ref<GameObject> closed;

  // Shows the open picture and hides the closed one, or the reverse.
  void openChest(bool isOpen) const;
  void hide() const;
};

}  // namespace carom
