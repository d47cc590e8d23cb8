#pragma once

#include <functional>

#include "engine/slots/ServiceSlot.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "playfield/relays/RelayTargets.h"

namespace carom {

class CharacterAnimator;

// What the clip relays reach beyond their own object, installed for as long as the character is in
// the scene: the character's state machine (for the outfit layers) and the doc block's level-fail
// sequence. Sits on the character's holder.
class CharacterRelayTargets : public Component, public RelayTargets {
 public:
  Ref<CharacterAnimator> character;

  // The doc block's end-of-level presenter sets this when it comes into the scene and clears it
  // when it goes; without it a clip's call is logged and ignored.
  static inline std::function<void()> docBlockLevelFail;

  void showDocBlockLevelFail() override;
  Animator* playerCharacterAnimator() override;

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  SlotHandle targetsSlot_;
};

}  // namespace carom
