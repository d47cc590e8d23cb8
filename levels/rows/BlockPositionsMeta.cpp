/*
 * Turns a line of seven column weights into a loot table keyed by the column number as text, draws
 * columns from it and writes the weights back in the same order.
 */
#include "levels/rows/BlockPositionsMeta.h"

#include <string>
#include <vector>

#include "engine/commands/Command.h"
#include "engine/config/MathExtensions.h"
#include "levels/rows/RowLineText.h"

namespace carom {

BlockPositionsMeta::BlockPositionsMeta(const Command& line) : itemID(RowLineText::textField(line, 1)) {
  // Column -3 reads argument 2 and column 3 reads argument 8; exportConfig writes the weights in
  // this order, so both loops must change together.
  for (std::int32_t column = -3; column <= 3; ++column) {
    positionTable.addEntry(std::to_string(column), line.intForArg(column + 5));
  }
}

std::string BlockPositionsMeta::exportConfig(std::optional<std::string_view> withName) {
  std::vector<std::string> fields{"_dbp", RowLineText::nameFor(withName, itemID)};
  for (std::int32_t column = -3; column <= 3; ++column) fields.push_back(std::to_string(weightForPosition(column)));
  return RowLineText::joinFields(fields);
}

std::shared_ptr<BlockPositionsMeta> BlockPositionsMeta::makeCopy(BlockPositionsMeta& source,
                                                                 std::string_view withName) {
  // The copy is parsed from the exported line, so it takes over id and weights but not how far the
  // source's bag is drawn.
  return std::make_shared<BlockPositionsMeta>(Command(source.exportConfig(withName), true, true, false));
}

std::int32_t BlockPositionsMeta::newColumnPosition(bool reset) {
  if (reset) positionTable.resetBag();
  return MathExtensions::parseInt(std::string_view(positionTable.dropLootFromBag()), 0);
}

std::int32_t BlockPositionsMeta::weightForPosition(std::int32_t position) const {
  return positionTable.weightForEntry(std::to_string(position));
}

}  // namespace carom
