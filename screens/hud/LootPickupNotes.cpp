#include "screens/hud/LootPickupNotes.h"

#include "levels/kinds/BlockTreasure.h"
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

LootPickupNotes* notes() { return findObjectOfType<LootPickupNotes>() ? LootPickupNotes::instance() : nullptr; }

}  // namespace

void LootPickupNotes::start() {
  if (LootNote* first = firstNote.get()) returnNoteToPool(first);
}

void LootPickupNotes::showNote(BlockTreasureType treasure, Vector3 worldPosition) {
  showNote("+" + ScreenText::text("lootpickup_" + BlockTreasure::memberName(treasure)), worldPosition);
}

void LootPickupNotes::showNote(const std::string& content, Vector3 worldPosition) {
  LootPickupNotes* pickup = notes();
  const PlaytimeOverseer* director = HudDirector::director();
  if (pickup == nullptr || (director && director->levelIsComplete)) return;
  LootNote* note = pickup->nextNote();
  if (note == nullptr) return;
  MenuController* menu = MenuController::instance();
  Vector3 at = menu ? menu->uiPositionForWorldPosition(worldPosition) : Vector3{};
  at.z = 0.0f;
  note->transform()->setPosition(at);
  note->gameObject()->setActive(true);
  note->floatUp(content);
}

LootNote* LootPickupNotes::nextNote() {
  while (!notePool_.empty()) {
    LootNote* idle = notePool_.front().get();
    notePool_.pop_front();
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
