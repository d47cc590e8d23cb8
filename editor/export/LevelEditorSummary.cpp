/*
 * Condenses one level into a line of tags for a report. The constructor walks the level's set
 * entries in play order, asks the board for each set's rows and stops reading rows once the third
 * star's row count is used up. The names found in those rows pass through mechanicForString into
 * one list without duplicates, which is then parted into mechanics and modifiers and sorted.
 * toString only joins what the constructor stored, so later changes to the level do not show in
 * it.
 */
#include "editor/export/LevelEditorSummary.h"

#include <algorithm>
#include <memory>

#include "editor/export/LevelSetIds.h"
#include "engine/text/AsciiCase.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "levels/catalogue/LevelMeta.h"
#include "levels/kinds/BlockKinds.h"
#include "levels/kinds/BlockTreasure.h"
#include "levels/rows/BlockMeta.h"
#include "levels/rows/LevelRowMeta.h"

namespace carom {
namespace {

// The search resumes at the erase point because the text behind the match has moved up to it.
void eraseAll(std::string& text, std::string_view part) {
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

std::string lower(std::string_view text) {
  std::string out(text);
  // The character goes in as unsigned char because std::tolower is undefined for negative values
  // other than EOF.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string joined(const std::vector<std::string>& tags) {
  std::string out;
  for (const std::string& tag : tags) out += (out.empty() ? "" : ",") + tag;
  return out;
}

}  // namespace

// The order of the tests matters: "ball_gold" has to be matched before the "ball" prefix, which
// would turn it into "none". The "none" half of a pair is cut off first, so "ice:none" and
// "none:ice" both become "ice". A name that no test matches comes back in lower case.
std::string LevelEditorSummary::mechanicForString(std::string_view thing) {
  std::string text(thing);
  eraseAll(text, ":none");
  eraseAll(text, "none:");
  if (startsWith(text, "polymorph")) return "polymorph";
  if (startsWith(text, "knock")) return "knock";
  if (text == "ball_gold" || text == "goldBallCrate") return "superwumble";
  if (startsWith(text, "bomb")) return "boomies";
  if (startsWith(text, "armour")) return "shield";
  if (startsWith(text, "ice")) return "ice";
  if (AsciiCase::equal(text, "plusOnePowerup")) return "lightning";
  if (text == "pinata") return "pigata";
  if (text == "pineapple") return "pineapple";
  if (AsciiCase::equal(text, "boulderRolling")) return "roller";
  if (AsciiCase::equal(text, "randomizer")) return "spinner";
  if (startsWith(text, "square") || startsWith(text, "ball")) return "none";
  return lower(text);
}

void LevelEditorSummary::collect(std::vector<std::string>& tags, std::string_view thing) {
  std::string tag = mechanicForString(thing);
  if (std::find(tags.begin(), tags.end(), tag) == tags.end()) tags.push_back(std::move(tag));
}

LevelEditorSummary::LevelEditorSummary(const LevelMeta& theLevel, ProceduralLevelFactory& board)
    : objective(levelObjectiveModeName(theLevel.objectiveMode)),
      levelID(theLevel.itemID),
      levelRows(theLevel.rowsToStar(3)) {
  std::vector<std::string> tags;
  int visited = 0;
  for (const std::string& entry : theLevel.levelSets) {
    for (const std::string& id : LevelSetIds::split(entry)) {
      const std::int32_t rows = board.rowsInLevelSet(id);
      // visited runs on across all sets. With 30 rows to the third star and sets of 20 and 25
      // rows, the first gives 20 rows and the second only its first 10. A row the board cannot
      // supply still counts as visited.
      for (std::int32_t r = 0; r < rows && visited < levelRows; ++r, ++visited) {
        const std::shared_ptr<LevelRowMeta> row = board.rowForLevel(id, r);
        if (!row) continue;
        if (row->isSpecificRow()) {
          for (const BlockMeta& block : board.buildRowMeta(*row, true)) {
            collect(tags, BlockKinds::memberName(block.blockType));
            collect(tags, BlockKinds::memberName(block.blockTypeSecondary));
            collect(tags, BlockTreasure::memberName(block.treasure));
          }
        }
        for (const std::string& name : board.allMechanicsInRow(*row)) collect(tags, name);
      }
    }
  }
  for (std::string& tag : tags) {
    if (tag == "none") continue;
    (tag == "spinner" || tag == "powerUp" || tag == "direction" ? mods : mechs).push_back(std::move(tag));
  }
  // Boosts are added before the sort, so their "rec_" tags are ordered among the other modifiers.
  for (const std::string& boost : theLevel.boostRecommendations) mods.push_back("rec_" + lower(boost));
  std::sort(mechs.begin(), mechs.end());
  std::sort(mods.begin(), mods.end());
}

std::string LevelEditorSummary::toString() const {
  return levelID + "\t" + objective + "\t" + std::to_string(levelRows) + "\t" + joined(mechs) + "\t" + joined(mods);
}

}  // namespace carom
