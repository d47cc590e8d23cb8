/*
 * Turns a chest definition line, or ready values, into a chest record, and reads or clears its
 * opened mark in the player's saved state under the chest's id.
 */
#include "meta/narrative/MapChestMeta.h"

#include <utility>

#include "engine/commands/Command.h"
#include "engine/text/AsciiCase.h"
#include "foundation/state/GameStateController.h"

namespace carom {
namespace {

// A column that is missing and one that says there is nothing both become the empty string, so
// later code has one case to test.
std::string rewardsColumn(const Command& line, int column) {
  const auto text = line[column];
  if (!text || AsciiCase::equal(*text, "na") || AsciiCase::equal(*text, "none")) return {};
  return std::string(*text);
}

}  // namespace

// A line without an id gives an empty chestID and no error.
MapChestMeta::MapChestMeta(const Command& theCommand, std::string mapID)
    : chestID(std::string(theCommand[1].value_or(""))),
      levelNumber(theCommand.intForArg(2)),
      mapID(std::move(mapID)),
      coinsToAward(theCommand.intForArg(3)),
      otherRewards(rewardsColumn(theCommand, 4)) {}

MapChestMeta::MapChestMeta(std::string chestID, int levelNumber, std::string mapID, int coinsToAward,
                           std::string otherRewards)
    : chestID(std::move(chestID)),
      levelNumber(levelNumber),
      mapID(std::move(mapID)),
      coinsToAward(coinsToAward),
      otherRewards(std::move(otherRewards)) {}

// Only the key's presence counts; its value is not read.
bool MapChestMeta::hasBeenOpened() const { return GameStateController::playerKeyExists(chestID); }

void MapChestMeta::clearState() const { GameStateController::removePlayerKey(chestID); }

}  // namespace carom
