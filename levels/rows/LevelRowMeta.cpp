/*
 * Reads a level row from its definition line and writes it back. The row holds only the ids of its
 * tables, not the tables, so it can be read before they are defined. Copies also pass through the
 * exported line.
 */
#include "levels/rows/LevelRowMeta.h"

#include "engine/commands/Command.h"
#include "levels/rows/RowLineText.h"

namespace carom {

// Arguments are read by fixed index, in the order exportConfig writes them; specificID comes from
// argument 8, between the loot chance and the ball counter.
LevelRowMeta::LevelRowMeta(const Command& line)
    : itemID(RowLineText::textField(line, 1)),
      rowIndex(line.intForArg(2)),
      countID(RowLineText::textField(line, 3)),
      positionID(RowLineText::textField(line, 4)),
      blockSetID(RowLineText::textField(line, 5)),
      secondaryBlockSetID(RowLineText::textField(line, 6)),
      lootChance(line.floatForArg(7)),
      ballCounter(line.floatForArg(9)),
      blobSpacing(line.floatForArg(10)),
      regularHPFactor(line.floatForArg(11)),
      blobHPFactor(line.floatForArg(12)),
      hardHPFactor(line.floatForArg(13)),
      vhardHPFactor(line.floatForArg(14)),
      specificID(RowLineText::textField(line, 8)) {}

std::string LevelRowMeta::exportConfig(std::optional<std::string_view> withName) {
  std::vector<std::string> fields{"_dlr", RowLineText::nameFor(withName, itemID), std::to_string(rowIndex)};
  if (isSpecificRow()) {
    // Five placeholders keep specificID at argument 8 and the factors at 11 to 14. A copy of a
    // specific row therefore has "X" for its table ids and a loot chance of 0.
    fields.insert(fields.end(), {"X", "X", "X", "X", "0"});
  } else {
    fields.insert(fields.end(),
                  {countID, positionID, blockSetID, secondaryBlockSetID, RowLineText::twoDecimals(lootChance)});
  }
  fields.insert(fields.end(), {specificID, RowLineText::twoDecimals(ballCounter), RowLineText::noDecimals(blobSpacing),
                               RowLineText::twoDecimals(regularHPFactor), RowLineText::twoDecimals(blobHPFactor),
                               RowLineText::twoDecimals(hardHPFactor), RowLineText::twoDecimals(vhardHPFactor)});
  return RowLineText::joinFields(fields);
}

std::shared_ptr<LevelRowMeta> LevelRowMeta::makeCopy(const std::shared_ptr<LevelRowMeta>& source,
                                                     std::string_view withName) {
  // Numbers pass through text, so the copy has at most two decimals, and blobSpacing none.
  auto copy = std::make_shared<LevelRowMeta>(Command(source->exportConfig(withName), true, true, false));
  // This shared pointer keeps the source alive as long as the copy.
  copy->copiedFrom = source;
  return copy;
}

std::vector<std::string> LevelRowMeta::requiredIDs() const {
  if (isSpecificRow()) return {specificID};
  return {countID, positionID, blockSetID, secondaryBlockSetID};
}

}  // namespace carom
