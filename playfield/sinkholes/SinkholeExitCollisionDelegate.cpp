/*
 * Makes the paired entrance vanish, dropping the link first so that a repeated call does nothing.
 */
#include "playfield/sinkholes/SinkholeExitCollisionDelegate.h"

#include "playfield/blocks/BlockController.h"

namespace carom {

void SinkholeExitCollisionDelegate::destroyEntrance() {
  BlockController* entrance = entranceBlock.get();
  if (entrance == nullptr) return;
  entranceBlock = nullptr;
  entrance->blockDidVanish();
}

}  // namespace carom
