/*
 * Derives a level's tags from its objective, doc block, revisions, unlocks and world, and writes
 * them as tab-separated lines. allTagsForMap walks a map's numbers and calls tagsForSaving for
 * each level found, which puts the summary's tags before those of extraTags. Without a catalogue
 * the dump is empty, and a single level merely loses the tags that depend on it.
 */
#include "editor/build/LevelTagLines.h"

#include "editor/export/LevelEditorSummary.h"
#include "engine/text/AsciiCase.h"
#include "levels/catalogue/LevelController.h"
#include "levels/catalogue/LevelMeta.h"
#include "levels/catalogue/LevelObjectiveMode.h"
#include "platform/core/Objects.h"
#include "playfield/docblock/DocBlockMeta.h"
#include "playfield/powerups/PowerupController.h"

namespace carom {
namespace {

// The main map goes by two names, an empty id and "main" in any case, and both have to be treated
// alike.
bool isMainMapID(std::string_view mapID) { return mapID.empty() || AsciiCase::equal(mapID, "main"); }

std::string joined(const std::vector<std::string>& tags) {
  std::string text;
  for (const std::string& tag : tags) text += (text.empty() ? "" : ",") + tag;
  return text;
}

}  // namespace

std::vector<std::string> LevelTagLines::extraTags(const LevelMeta& theLevel) {
  std::vector<std::string> tags;
  tags.push_back("objective_" + AsciiCase::toLower(levelObjectiveModeName(theLevel.objectiveMode)));
  const DocBlockMeta docBlock = DocBlockMeta::forLevel(theLevel);
  for (DocBlockEffect effect : docBlock.allEffects()) tags.push_back(DocBlockMeta::tagForEffect(effect));
  LevelController* catalogue = LevelController::instance();
  if (catalogue && catalogue->levelHasRevisions(theLevel)) tags.emplace_back("has_revisions");
  // Unlocks and worlds are looked up by number alone, so a level of another map would take on the
  // tags of the main map's level with the same number.
  if (!isMainMapID(theLevel.mapId)) return tags;
  if (const auto* powerups = findObjectOfType<PowerupController>()) {
    for (const std::string& id : powerups->powerupsUnlockedAtLevel(theLevel.levelNumber))
      tags.push_back("unlock_" + id);
  }
  if (const auto world = catalogue ? catalogue->worldForLevelNumber(theLevel.levelNumber) : nullptr) {
    // Two separate checks, so a world of a single level gets both tags.
    if (world->startLevel == theLevel.levelNumber) tags.emplace_back("world_start");
    if (world->endLevel == theLevel.levelNumber) tags.emplace_back("world_end");
  }
  return tags;
}

std::string LevelTagLines::tagsForSaving(const LevelMeta& theLevel, ProceduralLevelFactory& board) {
  const LevelEditorSummary summary(theLevel, board);
  std::vector<std::string> tags = summary.mechs;
  tags.insert(tags.end(), summary.mods.begin(), summary.mods.end());
  const std::vector<std::string> extra = extraTags(theLevel);
  tags.insert(tags.end(), extra.begin(), extra.end());
  const std::string map = isMainMapID(theLevel.mapId) ? "" : theLevel.mapId;
  // An empty revision or map still keeps its tab, so the columns stay in place: revision "a" of
  // main map level 12 starts with "12", tab, "a", tab, tab.
  return std::to_string(theLevel.levelNumber) + "\t" + theLevel.revision + "\t" + map + "\t" + joined(tags);
}

std::string LevelTagLines::allTagsForMap(std::string_view mapID, ProceduralLevelFactory& board) {
  LevelController* catalogue = LevelController::instance();
  std::string text;
  if (catalogue == nullptr) return text;
  for (int number = 1; number <= LevelController::kMaxLevelNumber; ++number) {
    // Asked first, so the end of the map is no failed load.
    if (!catalogue->levelWithNameExists(LevelMeta::compoundLevelID(number, "", mapID))) break;
    const auto level = catalogue->levelWithNumber(number, "", mapID);
    // The first number without a base level ends the walk, so levels and revisions beyond a gap
    // are not listed.
    if (!level) break;
    text += tagsForSaving(*level, board) + "\n";
    for (const char* letter : {"a", "b", "c"}) {
      const std::string id = LevelMeta::compoundLevelID(number, letter, mapID);
      // Revisions are tested one by one, so "b" is still listed when "a" doesn't exist.
      if (!catalogue->levelWithNameExists(id)) continue;
      if (const auto revision = catalogue->levelWithName(id)) text += tagsForSaving(*revision, board) + "\n";
    }
  }
  return text;
}

}  // namespace carom
