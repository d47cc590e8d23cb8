/*
 * Holds the name table of the block kinds and the yes-or-no rules about them. Two lookup maps are
 * built from the one table on first use: kind to member name, and lower-case name to kind. Most
 * rules are plain membership tests through isOneOf, some listing the kinds that qualify and others
 * the kinds that do not, which decides how a newly added kind is treated.
 */
#include "levels/kinds/BlockKinds.h"

#include <utility>
#include <vector>

#include "engine/logging/KDebug.h"
#include "engine/text/AsciiCase.h"

namespace carom {

namespace {

using B = BlockType;

// Entry order of the name table; it has no effect on lookups.
const std::vector<std::pair<BlockType, const char*>>& memberNames() {
  // The single source for both maps. A kind left out here cannot be parsed from level data, and
  // memberName gives its number instead of a name.
  static const std::vector<std::pair<BlockType, const char*>> names = {
      {B::none, "none"},
      {B::square, "square"},
      {B::angle, "angle"},
      {B::edge, "edge"},
      {B::angleEdge, "angleEdge"},
      {B::boulder, "boulder"},
      {B::angleSmall, "angleSmall"},
      {B::diamond, "diamond"},
      {B::rotating, "rotating"},
      {B::squareHard, "squareHard"},
      {B::squareVeryHard, "squareVeryHard"},
      {B::giftCrate, "giftCrate"},
      {B::ballCrate, "ballCrate"},
      {B::bombSquare, "bombSquare"},
      {B::bombHorizontal, "bombHorizontal"},
      {B::bombVertical, "bombVertical"},
      {B::rareDropCrate, "rareDropCrate"},
      {B::iceLeftRight, "iceLeftRight"},
      {B::blobGreen, "blobGreen"},
      {B::sand, "sand"},
      {B::unbreakable, "unbreakable"},
      {B::lockBlock, "lockBlock"},
      {B::keyBlock, "keyBlock"},
      {B::boulderRolling, "boulderRolling"},
      {B::iceRolling, "iceRolling"},
      {B::gem, "gem"},
      {B::randomizer, "randomizer"},
      {B::plusOnePowerup, "plusOnePowerup"},
      {B::pineapple, "pineapple"},
      {B::ooze, "ooze"},
      {B::scatter, "scatter"},
      {B::scatterPiece, "scatterPiece"},
      {B::pinata, "pinata"},
      {B::armouredSquareOneSide, "armouredSquareOneSide"},
      {B::armouredSquareTwoSides, "armouredSquareTwoSides"},
      {B::armouredAngle, "armouredAngle"},
      {B::polymorph, "polymorph"},
      {B::goldBallCrate, "goldBallCrate"},
      {B::jelly, "jelly"},
      {B::direction, "direction"},
      {B::knock, "knock"},
      {B::painting, "painting"},
      {B::anchor, "anchor"},
      {B::shelled, "shelled"},
      {B::sinkHole, "sinkHole"},
      {B::sinkHoleExit, "sinkHoleExit"},
      {B::hermit, "hermit"},
  };
  return names;
}

// Uses BlockTypeComparer both as the hash and as the equality test, so the two have to agree on
// which kinds are equal.
const std::unordered_map<BlockType, std::string, BlockTypeComparer, BlockTypeComparer>& memberNameMap() {
  static const auto map = [] {
    std::unordered_map<BlockType, std::string, BlockTypeComparer, BlockTypeComparer> built;
    for (const auto& [type, name] : memberNames()) built.emplace(type, name);
    return built;
  }();
  return map;
}

bool isOneOf(BlockType type, std::initializer_list<BlockType> kinds) {
  for (const BlockType kind : kinds) {
    if (kind == type) return true;
  }
  return false;
}

}  // namespace

const BlockTypeComparer BlockKinds::BlockTypeDictionaryComparer{};

const std::unordered_map<std::string, BlockType>& BlockKinds::blockTypeMap() {
  static const auto map = [] {
    std::unordered_map<std::string, BlockType> built;
    // emplace keeps the first entry for a repeated key, so a second name for the same kind would
    // be ignored here while still being accepted by blockTypeMap.
    for (const auto& [type, name] : memberNames()) built.emplace(AsciiCase::toLower(name), type);
    return built;
  }();
  return map;
}

// The text is looked up as it stands, without lower-casing: "sinkhole" is found, "sinkHole" is a
// miss. Despite its name, throwErrorOnFail only adds a log entry; the default is returned either
// way.
BlockType BlockKinds::fastParseBlockType(std::string_view raw, BlockType defaultType, bool throwErrorOnFail) {
  const auto& map = blockTypeMap();
  const auto found = map.find(std::string(raw));
  if (found != map.end()) return found->second;
  if (throwErrorOnFail) {
    KDebug::LogError("[BlockController] fastParseBlockType failed to parse the raw string '" + std::string(raw) + "'");
  }
  return defaultType;
}

BlockType BlockKinds::fastParseBlockType(const char* raw, BlockType defaultType, bool throwErrorOnFail) {
  // A string_view must not be built from a null pointer, so null becomes an empty view and takes
  // the ordinary miss path.
  return fastParseBlockType(raw != nullptr ? std::string_view(raw) : std::string_view(), defaultType,
                            throwErrorOnFail);
}

// An unnamed value such as 999 comes out as "999", which fastParseBlockType does not read back.
std::string BlockKinds::memberName(BlockType type) {
  const auto found = memberNameMap().find(type);
  return found == memberNameMap().end() ? std::to_string(static_cast<std::int32_t>(type)) : found->second;
}

std::string BlockKinds::levelDataName(BlockType type) { return AsciiCase::toLower(memberName(type)); }

// Solid is the default: any kind not listed, none included, counts as solid, so a new pass-through
// kind has to be added here.
bool BlockKinds::blockTypeIsSolid(BlockType type) {
  return !isOneOf(type, {B::giftCrate, B::ballCrate, B::gem, B::randomizer, B::plusOnePowerup, B::goldBallCrate,
                         B::direction, B::sinkHole, B::sinkHoleExit});
}

// The gem is the one exception: it is not solid, yet it can squash the player.
bool BlockKinds::blockTypeCanSquashPlayer(BlockType type) { return type == B::gem || blockTypeIsSolid(type); }

bool BlockKinds::isArmorBlock(BlockType type) {
  return isOneOf(type, {B::unbreakable, B::armouredSquareOneSide, B::armouredSquareTwoSides, B::armouredAngle});
}

bool BlockKinds::isBoomBlock(BlockType type) {
  return isOneOf(type, {B::bombSquare, B::bombHorizontal, B::bombVertical});
}

bool BlockKinds::isMovingBlock(BlockType type) {
  return isOneOf(type, {B::iceLeftRight, B::boulderRolling, B::iceRolling, B::hermit});
}

// These are the same four kinds that have a case in isAllowedSecondarySetup; a new host kind needs
// an entry in both places.
bool BlockKinds::blockTypeCanHaveSecondaryBlock(BlockType type) {
  return isOneOf(type, {B::polymorph, B::jelly, B::knock, B::hermit});
}

// The main kind picks the rule, so the order of the two arguments matters: a jelly may hold a
// polymorph, but a polymorph may not hold a jelly. A main kind that cannot host anything is
// refused for every candidate.
bool BlockKinds::isAllowedSecondarySetup(BlockType mainType, BlockType candidate) {
  switch (mainType) {
    case B::polymorph:
      return blockTypeIsAllowedForPolymorph(candidate);
    case B::jelly:
      return blockTypeIsAllowedForJelly(candidate);
    case B::knock:
      return blockTypeIsAllowedForKnockBlocks(candidate);
    case B::hermit:
      return blockTypeIsAllowedForHermit(candidate);
    default:
      return false;
  }
}

// Lists what is refused; everything else, none included, is allowed. All four host kinds are on
// the list, so a polymorph cannot hold a block that itself holds another.
bool BlockKinds::blockTypeIsAllowedForPolymorph(BlockType type) {
  return !isOneOf(type, {B::randomizer, B::plusOnePowerup, B::polymorph, B::jelly, B::direction, B::knock, B::painting,
                         B::sinkHole, B::sinkHoleExit, B::hermit});
}

// Refuses only two of the host kinds, polymorph and knock itself, so jelly and hermit are accepted
// inside a knock block.
bool BlockKinds::blockTypeIsAllowedForKnockBlocks(BlockType type) {
  return !isOneOf(type, {B::polymorph, B::direction, B::knock});
}

bool BlockKinds::blockTypeIsAllowedForJelly(BlockType type) { return type != B::jelly; }

// Only the exit of a sink hole is refused; sinkHole itself is accepted.
bool BlockKinds::blockTypeIsAllowedForHermit(BlockType type) { return !isOneOf(type, {B::sinkHoleExit, B::hermit}); }

// The tested kinds do not overlap, so the order of the checks does not affect the result. Kinds
// without a colour of their own are white.
Color BlockKinds::colorForBlock(BlockType type) {
  if (type == B::giftCrate) return {0.5f, 0.5f, 0.5f, 1.0f};
  if (type == B::ballCrate) return {1.0f, 0.92f, 0.016f, 1.0f};
  if (isBoomBlock(type)) return {1.0f, 0.0f, 0.0f, 1.0f};
  return Color::white();
}

}  // namespace carom
