#pragma once

#include <string>

namespace carom {

class Command;

// The columns "definePowerup" and "defineBoost" share, and the stock and introduction flag both
// kinds carry. Columns: 2 name key, 3 description key, 4 instructions key, 5 button icon,
// 6 instructions icon (texts as written, none when missing), 7 unlock level, 8 coin cost, 9 count per
// purchase, 10 initial count (the command reader's integers; a missing price or count is 0).
struct PowerupDefinition {
  explicit PowerupDefinition(const Command& line);

  // Column 1 lower-cased; empty when the line has none.
  static std::string idColumn(const Command& line);

  std::string nameLocId;
  std::string descriptionLocId;
  std::string useInstructionsLocId;
  std::string buttonSvgName;
  std::string useInstructionsSvgName;
  int levelUnlocked = 0;
  int coinCost = 0;
  int powerupCountPerPurchase = 0;
  int initialCount = 0;
  int currentCount = 0;
  bool hasSeenTutorial = false;

  // A negative price or count, which would pay the player for a purchase; such a line is refused.
  bool hasNegativePriceOrCount() const;
  // In stock, or the main map's highest unlocked level has reached the unlock level.
  bool IsUnlocked() const;
};

}  // namespace carom
