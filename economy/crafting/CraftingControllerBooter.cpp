/*
 * Forwards both boot passes to one CraftingController, trying the assigned item first and then a
 * search of the scene.
 */
#include "economy/crafting/CraftingControllerBooter.h"

#include "engine/logging/KDebug.h"
#include "platform/core/Objects.h"

namespace carom {

CraftingController* CraftingControllerBooter::controller() {
  // Nothing is cached between the passes, so a controller that stays missing is logged once in
  // each.
  CraftingController* crafting = itemToBoot.get();
  if (crafting == nullptr) crafting = findObjectOfType<CraftingController>();
  if (crafting == nullptr) KDebug::LogError("[CraftingControllerBooter] Cannot find CraftingController to boot it.");
  return crafting;
}

void CraftingControllerBooter::bootstrap(BootCompletion completion) {
  if (CraftingController* crafting = controller()) crafting->bootstrap();
  completion();
}

void CraftingControllerBooter::bootstrapDidComplete(BootCompletion completion) {
  if (CraftingController* crafting = controller()) crafting->bootstrapDidComplete();
  completion();
}

}  // namespace carom
