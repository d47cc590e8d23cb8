/*
 * Keeps a hand-placed row as seven cell texts, reads it from a command line and writes it back as
 * one. Columns run from -3 to 3 and are checked before they become array indexes. An editor choice
 * is first turned into a cell text by configForBlock, then stored and announced, so the row holds
 * just the text and not the choice behind it.
 */
#include "levels/rows/SpecificRowMeta.h"

#include <algorithm>
#include <vector>

#include "engine/commands/Command.h"
#include "engine/notifications/NotificationServer.h"
#include "levels/kinds/BlockKinds.h"
#include "levels/kinds/BlockTreasure.h"
#include "levels/rows/BlockSetMeta.h"
#include "levels/rows/RowLineText.h"
#include "levels/themes/TilesetController.h"

namespace carom {

namespace {

const std::string kNoBlock = "none";

// Column -3 is index 0 and column 3 is index 6. Check validPosition first: -4 would wrap to a huge
// unsigned index.
std::size_t cellIndex(std::int32_t position) { return static_cast<std::size_t>(position + 3); }

bool validPosition(std::int32_t position) { return position >= -3 && position <= 3; }

}  // namespace

SpecificRowMeta::SpecificRowMeta(std::string id) : itemID(std::move(id)) { rowItems.fill(kNoBlock); }

SpecificRowMeta::SpecificRowMeta(const Command& line) : itemID(RowLineText::textField(line, 1)) {
  for (std::size_t i = 0; i < kColumns; ++i) {
    // Field 0 is the command and field 1 the id, so cells are fields 2 to 8. A shorter line leaves
    // its remaining cells at "none".
    const int field = static_cast<int>(i) + 2;
    rowItems[i] = field < line.argCount() ? RowLineText::textField(line, field) : std::string(kNoBlock);
  }
}

std::string SpecificRowMeta::exportConfig(std::optional<std::string_view> withName) {
  std::vector<std::string> fields{"_dsr", RowLineText::nameFor(withName, itemID)};
  fields.insert(fields.end(), rowItems.begin(), rowItems.end());
  return RowLineText::joinFields(fields);
}

// Copies by exporting under the new name and parsing that line again, so a cell property that
// exportConfig leaves out would be lost in the copy.
std::shared_ptr<SpecificRowMeta> SpecificRowMeta::makeCopy(SpecificRowMeta& source, std::string_view withName) {
  return std::make_shared<SpecificRowMeta>(Command(source.exportConfig(withName), true, true, false));
}

const std::string& SpecificRowMeta::blockAtPosition(std::int32_t position) const {
  return validPosition(position) ? rowItems[cellIndex(position)] : kNoBlock;
}

bool SpecificRowMeta::rowIsEmpty() const {
  return std::all_of(rowItems.begin(), rowItems.end(), [](const std::string& cell) { return cell == kNoBlock; });
}

void SpecificRowMeta::mirror() { std::reverse(rowItems.begin(), rowItems.end()); }

void SpecificRowMeta::nudge(std::int32_t direction) {
  if (direction > 0) {
    // Reverse iterators turn the left rotation into a right one: a b c d e f g becomes g a b c d e
    // f. A direction of 0 takes the other branch and shifts left.
    std::rotate(rowItems.rbegin(), rowItems.rbegin() + 1, rowItems.rend());
  } else {
    std::rotate(rowItems.begin(), rowItems.begin() + 1, rowItems.end());
  }
}

void SpecificRowMeta::updateItem(std::int32_t position, BlockType blockType, BlockType secondaryType,
                                 BlockTreasureType treasure, float angle, float secondaryAngle,
                                 const BlockSetMeta* blockSet) {
  if (!validPosition(position)) return;
  std::string& cell = rowItems[cellIndex(position)];
  // The cell is a reference into rowItems, so the row is already changed when observers of the
  // notification run.
  cell = configForBlock(blockType, secondaryType, treasure, angle, secondaryAngle, blockSet);
  NotificationServer::instance().postNotification("EditorEvent", std::any(std::string("BLOCK CHANGE: ") + cell));
}

std::string SpecificRowMeta::configForBlock(BlockType blockType, BlockType secondaryType, BlockTreasureType treasure,
                                            float angle, float secondaryAngle, const BlockSetMeta* blockSet) {
  // A block set replaces the whole choice; types, treasure and angles are then ignored.
  if (blockSet != nullptr) return "s:" + blockSet->itemID;

  std::string suffix;
  if (secondaryType != BlockType::none) {
    suffix = ":" + BlockKinds::levelDataName(secondaryType);
    // The secondary angle is written only above 0, as a whole number: 89.6 adds ":90", 0 adds
    // nothing.
    if (secondaryAngle > 0.0f) suffix += ":" + std::to_string(RowLineText::roundHalfEven(secondaryAngle));
  }

  if (treasure != BlockTreasureType::none) {
    // These two keep their own name and carry the treasure as a block name behind it. For other
    // blocks the treasure text below takes the place of the block type.
    if (blockType == BlockType::jelly || blockType == BlockType::hermit) {
      return BlockKinds::levelDataName(blockType) + ":" +
             BlockKinds::levelDataName(BlockTreasure::blockForTreasure(treasure));
    }
    return "t:" + BlockTreasure::levelDataName(treasure) + suffix;
  }

  const TilesetMeta* tile = TilesetController::tileForType(blockType);
  // The main angle goes last, after the secondary part, and is written even when it is 0. A type
  // without a tile falls through to the plain names.
  if (tile != nullptr && tile->canRotate) {
    return BlockKinds::levelDataName(blockType) + suffix + ":" + std::to_string(RowLineText::roundHalfEven(angle));
  }

  switch (blockType) {
    case BlockType::giftCrate:
      return "l:loot_basics" + suffix;
    case BlockType::ballCrate:
      return "t:ball_standard" + suffix;
    case BlockType::rareDropCrate:
      return "t:collectable" + suffix;
    case BlockType::gem:
      return "t:gem" + suffix;
    default:
      return BlockKinds::levelDataName(blockType) + suffix;
  }
}

}  // namespace carom
