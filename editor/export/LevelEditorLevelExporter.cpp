/*
 * Turns levels into config text, either the level's own lines alone or together with the sets it
 * uses. A bake borrows the editor: each set is loaded into its working set and exported from
 * there, so the editor ends up on the last set baked. The level record is worked on as a copy, or
 * has its map put back after the export.
 */
#include "editor/export/LevelEditorLevelExporter.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "editor/controller/LevelEditorController.h"
#include "editor/export/LevelEditorProblemFinder.h"
#include "editor/export/LevelSetIds.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "levels/catalogue/LevelController.h"
#include "levels/catalogue/LevelMeta.h"

namespace carom {

void LevelEditorLevelExporter::loadWholeSet(std::string_view setID) {
  // A set of 22 rows raises a count of 15 to 22 for this one load; a shorter set, or no board,
  // leaves it at 15.
  const std::int32_t shown = editor_.displayRowCount;
  ProceduralLevelFactory* board = editor_.factory.get();
  // The editor shows fifteen rows; a longer set would lose its last rows in the bake.
  editor_.displayRowCount = std::max(shown, board != nullptr ? board->rowsInLevelSet(setID) : 0);
  editor_.loadLevelSet(setID);
  editor_.displayRowCount = shown;
}

std::string LevelEditorLevelExporter::levelExport(LevelMeta& theLevel, std::string_view levelName, bool trim) {
  // Trimming, renaming the sets and the export below all change the record, so they work on this
  // copy.
  const std::shared_ptr<LevelMeta> copy = LevelMeta::makeCopy(theLevel, theLevel.itemID);
  ProceduralLevelFactory* board = editor_.factory.get();
  if (trim && board != nullptr) LevelEditorProblemFinder(*board).trimLevelSets(*copy);

  std::string text;
  const std::vector<std::string> ids = LevelSetIds::distinct(copy->levelSets);
  // The loops below pair names[i] with ids[i], so both lists must keep the same order.
  std::vector<std::string> names;
  for (std::size_t i = 0; i < ids.size(); ++i) names.push_back(fmt::format("l{}_{}", levelName, i));
  for (std::size_t i = 0; i < ids.size(); ++i) {
    loadWholeSet(ids[i]);
    text += editor_.workingExportConfigs(names[i]) + "\n";
  }
  for (std::size_t i = 0; i < ids.size(); ++i) copy->replaceLevelSetID(ids[i], names[i]);
  text += copy->exportConfig(levelName) + "\n";
  // The last set stays loaded, in the editor's own number of slots.
  if (!ids.empty()) editor_.loadLevelSet(ids.back());
  std::erase(text, '\r');
  return text;
}

std::optional<std::string> LevelEditorLevelExporter::movedLevelContents(std::string_view levelID,
                                                                        std::string_view newLevelID) {
  LevelController* catalogue = LevelController::instance();
  const auto level = catalogue != nullptr ? catalogue->levelWithName(levelID) : nullptr;
  if (!level) return std::nullopt;
  // Saved before the export, which runs on the catalogue's own record here, not on a copy.
  const std::string sourceMap = level->mapId;
  std::string text = level->exportConfig(newLevelID);
  // Exporting names the record's map after the new id; the catalogue's level stays where it is.
  level->mapId = sourceMap;
  return text;
}

std::optional<std::string> LevelEditorLevelExporter::movedBakedLevelContents(std::string_view levelID,
                                                                             std::string_view newLevelID) {
  LevelController* catalogue = LevelController::instance();
  const auto level = catalogue != nullptr ? catalogue->levelWithName(levelID) : nullptr;
  if (!level) return std::nullopt;
  // Untrimmed, so sets past the third star move along with the level.
  return levelExport(*level, newLevelID, false);
}

}  // namespace carom
