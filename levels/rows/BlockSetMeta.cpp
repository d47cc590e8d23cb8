/*
 * Draws block kind names from a weighted table or, when the line carries the flag, from a shuffle
 * bag kept beside that table. Every draw goes through dropType, which chooses between the two;
 * newBlockType and newSecondaryType add their limits by drawing again. The table is the source for
 * export and for refilling the bag, so a change of weight has to reach the table first and the bag
 * after it.
 */
#include "levels/rows/BlockSetMeta.h"

#include "engine/commands/Command.h"
#include "engine/text/AsciiCase.h"
#include "levels/kinds/BlockKinds.h"
#include "levels/rows/RowLineText.h"

namespace carom {

namespace {

constexpr int kDrawsForAKind = 4;

bool holdsAnotherKind(BlockType type) {
  return type == BlockType::polymorph || type == BlockType::jelly || type == BlockType::knock ||
         type == BlockType::hermit;
}

}  // namespace

BlockSetMeta::BlockSetMeta(const Command& line) : itemID(RowLineText::textField(line, 1)) {
  const auto flag = line[2];
  useShuffleBag = flag && *flag == kShuffleBagFlag;
  if (useShuffleBag) bag.emplace();
  // The flag takes argument 2 when present, which moves the first pair from argument 2 to 3.
  for (int i = useShuffleBag ? 3 : 2; i < line.argCount(); i += 2) {
    std::string type = RowLineText::textField(line, i);
    // The table gets the name before the move below leaves the string unspecified.
    typeTable.addEntry(type, line.intForArg(i + 1));
    if (bag) bag->Add(std::move(type));
  }
}

std::string BlockSetMeta::exportConfig(std::optional<std::string_view> withName) {
  std::vector<std::string> fields{"_dbsv1", RowLineText::nameFor(withName, itemID)};
  if (useShuffleBag) fields.emplace_back(kShuffleBagFlag);
  for (const auto& entry : typeTable.entries()) {
    // Kinds without a positive weight are not written, so a copy made through this line does not
    // list them.
    if (entry->lootPoints <= 0) continue;
    fields.push_back(entry->lootKey);
    fields.push_back(std::to_string(entry->lootPoints));
  }
  return RowLineText::joinFields(fields);
}

std::shared_ptr<BlockSetMeta> BlockSetMeta::makeCopy(BlockSetMeta& source, std::string_view withName) {
  return std::make_shared<BlockSetMeta>(Command(source.exportConfig(withName), true, true, false));
}

std::string BlockSetMeta::newBlockType(bool blobsAllowed) {
  std::string type = dropType();
  // Counting starts at 1 because the first draw is already made. Four times "blobgreen" in a row
  // ends the loop, and the line below turns the last one into "square".
  for (int draw = 1; !blobsAllowed && type == "blobgreen" && draw < kDrawsForAKind; ++draw) type = dropType();
  return (!blobsAllowed && type == "blobgreen") ? "square" : type;
}

std::string BlockSetMeta::dropType() {
  if (!useShuffleBag) return typeTable.dropLoot(true);
  if (!bag) fillBag();
  if (bag->Count() == 0) return "square";
  return bag->Next();
}

std::string BlockSetMeta::newSecondaryType(BlockType mainBlockType) {
  if (!holdsAnotherKind(mainBlockType)) return dropType();
  for (int draw = 0; draw < kDrawsForAKind; ++draw) {
    std::string type = dropType();
    if (BlockKinds::isAllowedSecondarySetup(mainBlockType,
                                            BlockKinds::fastParseBlockType(type, BlockType::square, true))) {
      return type;
    }
  }
  return "square";
}

void BlockSetMeta::fillBag() {
  if (!bag) bag.emplace();
  // Without clearing first, a second fill would put each kind in the bag twice.
  bag->Clear();
  bag->AddRange(allTypeStrings());
}

void BlockSetMeta::resetBag() {
  if (bag) bag->resetBag();
}

const std::vector<std::string>& BlockSetMeta::allTypeStrings() {
  // Recalculating comes before reading the list, because updateItem may have changed weights and
  // fillBag relies on this list.
  typeTable.recalculatePercentages(true);
  return typeTable.allEntries();
}

std::int32_t BlockSetMeta::weightForType(BlockType type) const {
  return typeTable.weightForEntry(BlockKinds::levelDataName(type));
}

void BlockSetMeta::updateItem(std::string_view key, std::int32_t points) {
  typeTable.updateEntry(AsciiCase::toLower(key), points);
  if (useShuffleBag) fillBag();
}

}  // namespace carom
