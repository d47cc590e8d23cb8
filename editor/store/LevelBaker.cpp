/*
 * Turns catalogue levels into files through LevelStore. bakeLevel settles the name, exports the
 * level with LevelEditorLevelExporter, stores that bake and then hands the level's own lines to
 * saveLevel. bakeEverything repeats this for the whole catalogue as a routine.
 */
#include "editor/store/LevelBaker.h"

#include <memory>
#include <string>
#include <vector>

#include "editor/controller/LevelEditorController.h"
#include "editor/export/LevelEditorLevelExporter.h"
#include "editor/store/LevelStore.h"
#include "engine/logging/KDebug.h"
#include "levels/catalogue/LevelController.h"
#include "levels/catalogue/LevelMeta.h"

namespace carom {

bool LevelBaker::bakeLevel(LevelMeta& theLevel, std::string_view levelName) {
  std::string name(levelName);
  if (name.empty()) name = theLevel.itemID.empty() ? theLevel.levelID : theLevel.itemID;
  const std::string text = LevelEditorLevelExporter(editor_).levelExport(theLevel, name, true);
  const bool baked = LevelStore::saveBakeToResources(text, name, false);
  // saveLevel stands first so that it runs even when the bake could not be written; the result is
  // true only if both succeed.
  return saveLevel(theLevel, name) && baked;
}

bool LevelBaker::saveLevel(LevelMeta& theLevel, std::string_view withName) {
  std::string text = theLevel.exportConfig(withName);
  std::erase(text, '\r');
  return LevelStore::saveLevelContent(text, withName);
}

Routine LevelBaker::bakeEverything() {
  LevelController* catalogue = LevelController::instance();
  if (catalogue == nullptr) co_return;
  const std::vector<LevelController::LevelRef> levels = catalogue->allLevels();
  for (const auto& level : levels) {
    // Fetched anew for each level, because the editor may have gone during the frame waited; the
    // routine then ends early.
    LevelEditorController* editor = LevelEditorController::current();
    if (editor == nullptr) co_return;
    KDebug::LogGreen("BAKE LEVEL: " + level->itemID);
    LevelBaker(*editor).bakeLevel(*level, "");
    co_await nextFrame();
  }
}

}  // namespace carom
