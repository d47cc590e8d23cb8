/*
 * Rewrites levels under other ids and puts the results in the level store. Each move first asks
 * the exporter, through the current editor, for the level's text and its baked text under the new
 * id, then hands both to store. The variants with alts reduce both ids to their base and repeat
 * the move for the revision letters. Without a current editor no text can be made, so such a move
 * ends in store or swapLevels with an error and false.
 */
#include "editor/reorder/LevelOrderManager.h"

#include <string>

#include "editor/controller/LevelEditorController.h"
#include "editor/export/LevelEditorLevelExporter.h"
#include "editor/store/LevelStore.h"
#include "engine/logging/KDebug.h"
#include "levels/catalogue/LevelController.h"

namespace carom {
namespace {

LevelController* catalogue() { return LevelController::instance(); }

// A missing catalogue counts as the level not existing, so renameLevel refuses and
// trySwapAltLevels does nothing.
bool exists(std::string_view id) {
  LevelController* levels = catalogue();
  return levels != nullptr && levels->levelWithNameExists(id);
}

}  // namespace

std::optional<std::string> LevelOrderManager::getUpdatedLevelContents(std::string_view levelId,
                                                                      std::string_view newLevelId) {
  LevelEditorController* editor = LevelEditorController::current();
  if (editor == nullptr) return std::nullopt;
  auto text = LevelEditorLevelExporter(*editor).movedLevelContents(levelId, newLevelId);
  // The stored text keeps plain line feeds as its line ends.
  if (text) std::erase(*text, '\r');
  return text;
}

std::optional<std::string> LevelOrderManager::getUpdateBakedLevelContents(std::string_view levelId,
                                                                          std::string_view newLevelId) {
  LevelEditorController* editor = LevelEditorController::current();
  if (editor == nullptr) return std::nullopt;
  return LevelEditorLevelExporter(*editor).movedBakedLevelContents(levelId, newLevelId);
}

// Missing contents are an error and nothing is written. Missing baked contents are no failure, as
// a level may have none.
bool LevelOrderManager::store(std::string_view level, const std::optional<std::string>& contents,
                              const std::optional<std::string>& baked) {
  if (!contents) {
    KDebug::LogError("[LevelOrderManager] No level " + std::string(level) + " to move");
    return false;
  }
  const bool bakeStored = !baked || LevelStore::saveBakeToResources(*baked, level, false);
  // The content is saved on the left of the && so that a failed bake still lets it be written; the
  // result is true when both went well.
  return LevelStore::saveLevelContent(*contents, level, true) && bakeStored;
}

bool LevelOrderManager::copyLevel(std::string_view source, std::string_view dest) {
  KDebug::LogOrange("COPY " + std::string(source) + " -> " + std::string(dest));
  return store(dest, getUpdatedLevelContents(source, dest), getUpdateBakedLevelContents(source, dest));
}

// The ids may name revisions, since both are cut to their base first. A revision entry "b" then
// copies source + "b" to dest + "b"; revisions that only the destination has are left alone.
void LevelOrderManager::copyLevelWithAlts(std::string_view sourceID, std::string_view destID) {
  const std::string source = LevelController::baseComponentsOfID(sourceID);
  const std::string dest = LevelController::baseComponentsOfID(destID);
  copyLevel(source, dest);
  LevelController* levels = catalogue();
  if (levels == nullptr) return;
  const auto revisions = levels->existingRevisionsForLevel(source);
  // The first entry is the base itself.
  for (std::size_t i = 1; i < revisions.size(); ++i) copyLevel(source + revisions[i], dest + revisions[i]);
}

// All four texts are made before the first store. Storing A under B's id earlier would replace B
// before its own text had been read, and both ids would end up with A.
bool LevelOrderManager::swapLevels(std::string_view levelA, std::string_view levelB) {
  KDebug::LogWhite("SWAP " + std::string(levelA) + " <-> " + std::string(levelB));
  const auto aUnderB = getUpdatedLevelContents(levelA, levelB);
  const auto bUnderA = getUpdatedLevelContents(levelB, levelA);
  const auto bakedAUnderB = getUpdateBakedLevelContents(levelA, levelB);
  const auto bakedBUnderA = getUpdateBakedLevelContents(levelB, levelA);
  if (!aUnderB || !bUnderA) {
    KDebug::LogError("[LevelOrderManager] Cannot swap " + std::string(levelA) + " and " + std::string(levelB));
    return false;
  }
  // The texts carry the hard marks along with the levels.
  if (LevelController* levels = catalogue()) {
    // The old marks go before the stores, so that this step cannot wipe a mark that a stored text
    // brings in.
    if (levels->isLevelHard(levelA)) levels->markLevelHard(levelA, false);
    if (levels->isLevelHard(levelB)) levels->markLevelHard(levelB, false);
  }
  // Two separate statements, so that a failure on B does not keep A from being stored.
  const bool b = store(levelB, aUnderB, bakedAUnderB);
  const bool a = store(levelA, bUnderA, bakedBUnderA);
  return a && b;
}

void LevelOrderManager::swapLevelsWithAlts(std::string_view sourceID, std::string_view destID) {
  const std::string source = LevelController::baseComponentsOfID(sourceID);
  const std::string dest = LevelController::baseComponentsOfID(destID);
  swapLevels(source, dest);
  for (const char letter : std::string_view(kRevisionLetters)) trySwapAltLevels(source + letter, dest + letter);
}

// Revisions may exist on one side alone: two are swapped, a single one is copied to the id that
// lacks it, and with none nothing happens.
void LevelOrderManager::trySwapAltLevels(std::string_view altA, std::string_view altB) {
  KDebug::LogYellow("TRYSWAP " + std::string(altA) + " <-> " + std::string(altB));
  const bool hasA = exists(altA);
  const bool hasB = exists(altB);
  if (hasA && hasB) {
    swapLevels(altA, altB);
  } else if (hasA) {
    copyLevel(altA, altB);
  } else if (hasB) {
    copyLevel(altB, altA);
  }
}

bool LevelOrderManager::renameLevel(std::string_view levelName, std::string_view newName) {
  KDebug::Log("RENAME LEVEL: " + std::string(levelName));
  if (!exists(levelName)) return false;
  return store(newName, getUpdatedLevelContents(levelName, newName), getUpdateBakedLevelContents(levelName, newName));
}

}  // namespace carom
