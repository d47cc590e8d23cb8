/*
 * Brings the editor up by walking the scene's list of members twice, each member starting the next
 * through its completion callback. When the second pass runs off the end, the final step loads
 * definitions and saved work and opens the start panel.
 */
#include "editor/controller/LevelEditorBoot.h"

#include "editor/controller/LevelEditorController.h"
#include "editor/playfield/LevelSetFiles.h"
#include "editor/store/LevelStore.h"
#include "engine/commands/CommandDispatch.h"
#include "engine/logging/KDebug.h"
#include "levels/themes/TilesetController.h"
#include "platform/core/GameObject.h"
#include "platform/files/Files.h"
#include "platform/input/InputSystem.h"
#include "ui/panels/MenuController.h"

namespace carom {

void LevelEditorBoot::start() {
  KDebug::SetLogLevel(KDebug::LogLevel::All);
  TilesetController::setTileset(kEditorTileset);
  startRoutine(preloadPool());
  bootMember(0, false);
}

Routine LevelEditorBoot::preloadPool() {
  co_await nextFrame();
  // Looked up after the wait, because the controller may not be there when `start` runs.
  if (LevelEditorController* controller = LevelEditorController::current()) controller->preloadPool();
}

void LevelEditorBoot::bootMember(std::size_t index, bool completionPass) {
  // With three members, index 3 starts the second pass at 0, and reaching 3 again runs the final
  // step. An empty list goes straight through both.
  if (index >= partialBoot.size()) {
    if (completionPass) {
      bootstrapFinalStep();
    } else {
      bootMember(0, true);
    }
    return;
  }
  // An empty entry is skipped, so it does not stop the chain.
  BootableComponent* member = partialBoot[index].get();
  if (member == nullptr) {
    bootMember(index + 1, completionPass);
    return;
  }
  // A member may finish later, so the callback checks that this object still exists.
  Ref<LevelEditorBoot> self(this);
  const std::string step = member->typeName() + (completionPass ? " completion" : "");
  BootCompletion next(step, [self, index, completionPass] {
    if (LevelEditorBoot* boot = self.get()) boot->bootMember(index + 1, completionPass);
  });
  if (completionPass) {
    member->bootstrapDidComplete(std::move(next));
  } else {
    member->bootstrap(std::move(next));
  }
}

void LevelEditorBoot::bootstrapFinalStep() {
  if (MenuController* menu = MenuController::instance()) menu->bootstrap();
  // The editor's own templates, then what it saved before, as it was saved.
  CommandDispatch::runBlock(kEditorDefinitions);
  LevelSetFiles::defineSavedSets([](std::string_view setID) {
    if (LevelEditorController* controller = LevelEditorController::current()) controller->clearLevelSet(setID);
  });
  LevelStore::defineSavedLevels();
  // Set only after the saved sets and levels are defined.
  hasBooted = true;
  KDebug::LogGreen("[LevelEditorBoot] The editor has booted");
  LevelEditorController::showStartPanel();
  InputSystem::setCursorVisible(true);
}

}  // namespace carom
