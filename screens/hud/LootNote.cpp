/*
 * Writes a note's text, plays its float and returns it to the pool afterwards, or at once when it
 * has no animator.
 */
#include "screens/hud/LootNote.h"

#include <string>

#include "platform/canvas/Text.h"
#include "screens/hud/LootPickupNotes.h"
#include "ui/animation/SimpleAnimator.h"

namespace carom {

void LootNote::floatUp(const std::string& text) {
  if (Text* label = theLabel.get()) label->text = text;
  SimpleAnimator* mover = myMover.get();
  if (mover == nullptr) {
    LootPickupNotes::returnNoteToPool(this);
    return;
  }
  // The note may be gone before its float ends, so the callback tests a Ref instead of keeping
  // `this`.
  Ref<LootNote> self(this);
  mover->goForward([self] {
    if (LootNote* note = self.get()) LootPickupNotes::returnNoteToPool(note);
  });
}

}  // namespace carom
