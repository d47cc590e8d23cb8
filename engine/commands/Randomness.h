#pragma once

#include <string_view>

namespace carom {

class Command;

// Dice texts such as "2d6+3": a count, "d", a number of sides and an optional signed bonus. Draws go
// through KuldraRandom, so a seeded section rolls the same dice every time.
class Randomness {
 public:
  // Rolls, stores each die under envKey + "_" + its index, and answers the total with the bonus.
  static int rollWithDice(std::string_view diceString, std::string_view envKey);
  static int numberOfRolls(std::string_view diceString);
  static int diceSides(std::string_view diceString);
  static int bonus(std::string_view diceString);

  // "roll" dice key: the total under the key. Exactly three fields, else "syntax error".
  static void roll(Command& theCommand);
  // "randomRange" min max key: a float in [min, max] under the key.
  static void random(Command& theCommand);
};

}  // namespace carom
