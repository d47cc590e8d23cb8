/*
 * Shows short texts where treasure was collected and reuses the notes through a pool. `showNote`
 * takes an idle note or copies the first one, places it, switches it on and starts its float; the
 * note comes back through `returnNoteToPool`.
 */
#include "screens/hud/LootPickupNotes.h"

#include <algorithm>

#include "levels/kinds/BlockTreasure.h"
#include "platform/canvas/Rect.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "screens/hud/HudDirector.h"
#include "screens/hud/LootNote.h"
#include "screens/text/ScreenText.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

// Asks for the instance only after a search has found one, so callers get null where the interface
// has no notes.
LootPickupNotes* notes() { return findObjectOfType<LootPickupNotes>() ? LootPickupNotes::instance() : nullptr; }

// A note from a block at the playfield's side slides in until its whole text is on the screen.
void keepOnScreen(LootNote& note) {
  const Transform* parent = note.transform()->parent();
  const RectTransform* area = parent ? parent->gameObject()->getComponent<RectTransform>() : nullptr;
  const Text* label = note.theLabel.get();
  if (area == nullptr || label == nullptr) return;
  const Rect bounds = area->rect();
  // In an area from -540 to 540 a text 200 wide keeps its centre within -440 and 440. Capping the
  // width at the area's keeps the lower limit from passing the upper one, which std::clamp
  // requires; an over-wide text ends up centred.
  const float half = std::min(label->preferredWidth(), bounds.width) * 0.5f;
  Vector3 local = note.transform()->localPosition();
  local.x = std::clamp(local.x, bounds.xMin() + half, bounds.xMax() - half);
  note.transform()->setLocalPosition(local);
}

}  // namespace

void LootPickupNotes::start() {
  // Switches the model note off until it is needed and makes it the pool's first entry.
  if (LootNote* first = firstNote.get()) returnNoteToPool(first);
}

void LootPickupNotes::showNote(BlockTreasureType treasure, Vector3 worldPosition) {
  showNote("+" + ScreenText::text("lootpickup_" + BlockTreasure::memberName(treasure)), worldPosition);
}

void LootPickupNotes::showNote(const std::string& content, Vector3 worldPosition) {
  LootPickupNotes* pickup = notes();
  const PlaytimeOverseer* director = HudDirector::director();
  // Nothing is shown once the level is complete; a missing director doesn't prevent a note.
  if (pickup == nullptr || (director && director->levelIsComplete)) return;
  LootNote* note = pickup->nextNote();
  if (note == nullptr) return;
  MenuController* menu = MenuController::instance();
  Vector3 at = menu ? menu->uiPositionForWorldPosition(worldPosition) : Vector3{};
  at.z = 0.0f;
  note->transform()->setPosition(at);
  note->gameObject()->setActive(true);
  note->floatUp(content);
  // Comes after `floatUp`, because the width it measures is that of the new text.
  keepOnScreen(*note);
}

LootNote* LootPickupNotes::nextNote() {
  while (!notePool_.empty()) {
    LootNote* idle = notePool_.front().get();
    notePool_.pop_front();
    // A pooled note that has been destroyed reads as null; it is dropped and the next one is
    // tried.
    if (idle) return idle;
  }
  const LootNote* first = firstNote.get();
  if (first == nullptr) return nullptr;
  return instantiate(*first, first->transform()->parent());
}

void LootPickupNotes::returnNoteToPool(LootNote* theNote) {
  if (theNote == nullptr) return;
  theNote->gameObject()->setActive(false);
  if (LootPickupNotes* pickup = notes()) pickup->notePool_.push_back(Ref<LootNote>(theNote));
}

}  // namespace carom
