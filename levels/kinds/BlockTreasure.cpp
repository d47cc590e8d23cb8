/*
 * Translates treasures to and from their level-data names and picks the block kind that carries
 * each. One name table serves both directions: parsing goes through a map built from it on first
 * use, while memberName scans the table itself. The carrier choice is a separate switch, so a new
 * treasure needs an entry in both.
 */
#include "levels/kinds/BlockTreasure.h"

#include <utility>
#include <vector>

#include "engine/text/AsciiCase.h"

namespace carom {

namespace {

using T = BlockTreasureType;

// Order matters for the second name: memberName returns the first match, so "ball_gold" has to
// stand before "ball_sharp" to remain the name written for ball_gold.
const std::vector<std::pair<const char*, BlockTreasureType>>& treasureNames() {
  static const std::vector<std::pair<const char*, BlockTreasureType>> names = {
      {"none", T::none},
      {"ball_standard", T::ball_standard},
      {"ball_gold", T::ball_gold},
      {"ball_sharp", T::ball_gold},
      {"ball_magic", T::ball_magic},
      {"extra_life", T::extra_life},
      {"exploding_box", T::exploding_box},
      {"exploding_row", T::exploding_row},
      {"exploding_column", T::exploding_column},
      {"bomb", T::bomb},
      {"megascope", T::megaScope},
      {"life", T::life},
      {"gem", T::gem},
      {"pineapple", T::pineapple},
      {"score_x2", T::score_x2},
      {"score_x4", T::score_x4},
      {"damage_x2", T::damage_x2},
      {"damage_x4", T::damage_x4},
      {"collectable", T::collectable},
      {"key", T::key},
  };
  return names;
}

}  // namespace

const std::unordered_map<std::string, BlockTreasureType>& BlockTreasure::blockTreasureTypeMap() {
  static const auto map = [] {
    std::unordered_map<std::string, BlockTreasureType> built;
    for (const auto& [name, treasure] : treasureNames()) built.emplace(name, treasure);
    return built;
  }();
  return map;
}

BlockTreasureType BlockTreasure::fastParseBlockTreasure(std::string_view raw, BlockTreasureType defaultType) {
  const auto& map = blockTreasureTypeMap();
  // The map has std::string keys and no mixed-type lookup, so the view is copied into a string
  // first. Case is not adjusted: "megaScope" is a miss, "megascope" is found.
  const auto found = map.find(std::string(raw));
  return found == map.end() ? defaultType : found->second;
}

BlockTreasureType BlockTreasure::fastParseBlockTreasure(const char* raw, BlockTreasureType defaultType) {
  // Null turns into an empty view, since building a string_view from a null pointer is undefined.
  return fastParseBlockTreasure(raw != nullptr ? std::string_view(raw) : std::string_view(), defaultType);
}

// Several treasures share a carrier, so the mapping cannot be reversed: life and bomb both give
// giftCrate, and a crate alone does not tell which one it holds.
BlockType BlockTreasure::blockForTreasure(BlockTreasureType treasure) {
  switch (treasure) {
    case T::ball_standard:
      return BlockType::ballCrate;
    case T::ball_gold:
      return BlockType::goldBallCrate;
    case T::ball_magic:
    case T::extra_life:
    case T::bomb:
    case T::life:
    case T::megaScope:
    case T::score_x2:
    case T::score_x4:
    case T::damage_x2:
    case T::damage_x4:
      return BlockType::giftCrate;
    case T::exploding_box:
      return BlockType::bombSquare;
    case T::exploding_row:
      return BlockType::bombHorizontal;
    case T::exploding_column:
      return BlockType::bombVertical;
    case T::collectable:
    case T::key:
      return BlockType::rareDropCrate;
    case T::gem:
      return BlockType::gem;
    case T::pineapple:
      return BlockType::pineapple;
    // Reached by T::none and by values outside the named ones.
    default:
      return BlockType::none;
  }
}

std::string BlockTreasure::memberName(BlockTreasureType treasure) {
  // The table holds this name in lower case for parsing, so the scan below would return
  // "megascope" instead of the member's spelling.
  if (treasure == T::megaScope) return "megaScope";
  for (const auto& [name, value] : treasureNames()) {
    if (value == treasure) return name;
  }
  return std::to_string(static_cast<std::int32_t>(treasure));
}

// Lower-casing turns "megaScope" back into the table's "megascope", so the result can be parsed
// again. A treasure read as "ball_sharp" is written as "ball_gold".
std::string BlockTreasure::levelDataName(BlockTreasureType treasure) {
  return AsciiCase::toLower(memberName(treasure));
}

}  // namespace carom
