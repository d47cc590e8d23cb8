/*
 * Turns one definition line into the fields that powerups and boosts share, then answers questions
 * about that record. Texts pass through asWritten and prices and counts through priceOrCount,
 * while idColumn gives derived types their lower-cased key. Construction rejects nothing, so a
 * caller has to ask hasNegativePriceOrCount itself.
 */
#include "playfield/powerups/PowerupDefinition.h"

#include <optional>

#include "engine/commands/Command.h"
#include "engine/text/AsciiCase.h"
#include "foundation/state/HighestLevels.h"

namespace carom {
namespace {

// The field as the author wrote it: ids are matched lower-cased, but keys and icon names are not ours
// to change.
std::string asWritten(const Command& line, int column) {
  // Recapitalizes a copy, because the caller's line is const and its other columns are still to be
  // read.
  Command raw = line;
  raw.recapitalize();
  const std::optional<std::string_view> field = raw[column];
  return field ? std::string(*field) : std::string();
}

int priceOrCount(const Command& line, int column) {
  const int value = line.intForArg(column);
  return value == Command::kMissingInt ? 0 : value;
}

}  // namespace

// Only the unlock level skips priceOrCount, so a missing one keeps the reader's kMissingInt.
PowerupDefinition::PowerupDefinition(const Command& line)
    : nameLocId(asWritten(line, 2)),
      descriptionLocId(asWritten(line, 3)),
      useInstructionsLocId(asWritten(line, 4)),
      buttonSvgName(asWritten(line, 5)),
      useInstructionsSvgName(asWritten(line, 6)),
      levelUnlocked(line.intForArg(7)),
      coinCost(priceOrCount(line, 8)),
      powerupCountPerPurchase(priceOrCount(line, 9)),
      initialCount(priceOrCount(line, 10)) {}

std::string PowerupDefinition::idColumn(const Command& line) {
  const std::optional<std::string_view> id = line[1];
  return id ? AsciiCase::toLower(*id) : std::string();
}

bool PowerupDefinition::hasNegativePriceOrCount() const {
  return coinCost < 0 || powerupCountPerPurchase < 0 || initialCount < 0;
}

bool PowerupDefinition::IsUnlocked() const {
  // Stock wins over progress: with unlock level 10 and highest level 4, a count of 1 still unlocks
  // it.
  return currentCount > 0 || HighestLevels::current().highestLevelUnlocked() >= levelUnlocked;
}

}  // namespace carom
