#pragma once

#include "engine/slots/ServiceSlot.h"

namespace carom {

class Animator;

// What the clip relays reach beyond their own object: the doc block's end-of-level presenter and
// the player character's animator. The director installs the real ones; the neutral one logs once
// and does nothing.
class RelayTargets : public ServiceSlot<RelayTargets> {
 public:
  virtual ~RelayTargets() = default;
  virtual void showDocBlockLevelFail() { standingIn("RelayTargets"); }
  virtual Animator* playerCharacterAnimator() {
    standingIn("RelayTargets");
    return nullptr;
  }
};

}  // namespace carom
