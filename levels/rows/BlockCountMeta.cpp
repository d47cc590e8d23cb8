/*
 * Holds the weights for how many blocks a row gets, draws counts from them and converts them to
 * and from a config line. Counts serve as text keys in the loot table, so they are parsed back
 * after a draw.
 */
#include "levels/rows/BlockCountMeta.h"

#include <string>
#include <vector>

#include "engine/commands/Command.h"
#include "engine/config/MathExtensions.h"
#include "levels/rows/RowLineText.h"

namespace carom {

BlockCountMeta::BlockCountMeta() : itemID(kDefaultID) {
  // The second weight belongs to count 2, the only one that can be drawn.
  const std::int32_t weights[] = {0, 100, 0, 0, 0, 0, 0};
  for (std::int32_t count = 1; count <= 7; ++count) countTable.addEntry(std::to_string(count), weights[count - 1]);
}

BlockCountMeta::BlockCountMeta(const Command& line) : itemID(RowLineText::textField(line, 1)) {
  // Field 1 is the id, so the weight of count 1 is in field 2 and that of count 7 in field 8.
  for (std::int32_t count = 1; count <= 7; ++count)
    countTable.addEntry(std::to_string(count), line.intForArg(count + 1));
}

// Writes the fields in the order the line constructor reads them; makeCopy relies on that match.
std::string BlockCountMeta::exportConfig(std::optional<std::string_view> withName) {
  std::vector<std::string> fields{"_dbc", RowLineText::nameFor(withName, itemID)};
  for (std::int32_t count = 1; count <= 7; ++count) fields.push_back(std::to_string(weightForCount(count)));
  return RowLineText::joinFields(fields);
}

// Copies by exporting under the new name and parsing the result, so only what the line carries
// reaches the copy.
std::shared_ptr<BlockCountMeta> BlockCountMeta::makeCopy(BlockCountMeta& source, std::string_view withName) {
  return std::make_shared<BlockCountMeta>(Command(source.exportConfig(withName), true, true, false));
}

std::int32_t BlockCountMeta::newBlockCount() {
  if (countTable.tableIsEmpty()) return 1;
  const std::int32_t count = MathExtensions::parseInt(std::string_view(countTable.dropLoot(true)), 0);
  // An entry that is not a number parses as 0 and so also gives 1 block.
  return count < 2 ? 1 : count;
}

std::int32_t BlockCountMeta::weightForCount(std::int32_t count) const {
  return countTable.weightForEntry(std::to_string(count));
}

}  // namespace carom
