#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/config/Color.h"
#include "levels/kinds/BlockType.h"
#include "levels/kinds/BlockTypeComparer.h"

namespace carom {

// The fixed facts about block kinds: their names and the rules the board and the blocks ask about
// them. Stateless; the block component takes these as its own class-wide operations by deriving
// from this class.
class BlockKinds {
 public:
  // Level-data name (lower-case member name) to kind, exact and case-sensitive.
  static const std::unordered_map<std::string, BlockType>& blockTypeMap();
  static const BlockTypeComparer BlockTypeDictionaryComparer;

  // The kind named by raw, else defaultType; with throwErrorOnFail a miss is logged. No text at all
  // is a miss like any other.
  static BlockType fastParseBlockType(std::string_view raw, BlockType defaultType, bool throwErrorOnFail);
  // A null text is a miss too.
  static BlockType fastParseBlockType(const char* raw, BlockType defaultType, bool throwErrorOnFail);
  // The member name as written ("sinkHole"), the block's type string; the number for unnamed values.
  static std::string memberName(BlockType type);
  // The level-data name ("sinkhole").
  static std::string levelDataName(BlockType type);

  static bool blockTypeIsSolid(BlockType type);
  static bool blockTypeCanSquashPlayer(BlockType type);
  static bool isArmorBlock(BlockType type);
  static bool isBoomBlock(BlockType type);
  static bool isMovingBlock(BlockType type);
  static bool blockTypeCanHaveSecondaryBlock(BlockType type);
  static bool isAllowedSecondarySetup(BlockType mainType, BlockType candidate);
  // The same test on a block record's (BlockMeta's) primary and secondary kinds; the records sit
  // above the kinds, so the test takes any record with those two fields.
  template <class Record>
  static bool isAllowedSecondarySetup(const Record& record) {
    return isAllowedSecondarySetup(record.blockType, record.blockTypeSecondary);
  }
  static bool blockTypeIsAllowedForPolymorph(BlockType type);
  static bool blockTypeIsAllowedForKnockBlocks(BlockType type);
  static bool blockTypeIsAllowedForJelly(BlockType type);
  static bool blockTypeIsAllowedForHermit(BlockType type);
  // The kind's debug colour.
  static Color colorForBlock(BlockType type);
};

}  // namespace carom
