/*
 * Reads dice texts and draws random values for script commands. The three parsing functions each
 * normalize the whole text and cut out their own part, and rollWithDice combines them. Results are
 * stored as text in the EnvironmentController under keys taken from the line.
 */
#include "engine/commands/Randomness.h"

#include <fmt/format.h>

#include <string>

#include "engine/commands/Command.h"
#include "engine/config/EnvironmentController.h"
#include "engine/config/MathExtensions.h"
#include "engine/random/KuldraRandom.h"
#include "engine/text/AsciiCase.h"

namespace carom {
namespace {

std::string normalized(std::string_view diceString) {
  std::string text = AsciiCase::toLower(diceString);
  std::erase(text, ' ');
  return text;
}

int parsed(std::string_view text) { return MathExtensions::parseInt(text, 0); }

}  // namespace

// Without a "d" the count is 0, so rollWithDice draws no dice: "7" totals 0, not 7.
int Randomness::numberOfRolls(std::string_view diceString) {
  const std::string text = normalized(diceString);
  const std::size_t d = text.find('d');
  return d == std::string::npos ? 0 : parsed(std::string_view(text).substr(0, d));
}

int Randomness::diceSides(std::string_view diceString) {
  const std::string text = normalized(diceString);
  const std::size_t d = text.find('d');
  if (d == std::string::npos) return 0;
  std::string_view sides = std::string_view(text).substr(d + 1);
  const std::size_t plus = sides.find('+');
  const std::size_t minus = sides.find('-');
  // The sides end at the bonus sign: for "2d6+3" the part after "d" is "6+3", which is cut to "6".
  if (plus != std::string_view::npos) {
    sides = sides.substr(0, plus);
  } else if (minus != std::string_view::npos) {
    sides = sides.substr(0, minus);
  }
  return parsed(sides);
}

int Randomness::bonus(std::string_view diceString) {
  const std::string text = normalized(diceString);
  const std::size_t plus = text.find('+');
  const std::size_t minus = text.find('-');
  // The sign stays in the parsed piece, so "2d6-1" passes "-1" on and the bonus can simply be
  // added.
  if (plus != std::string::npos) return parsed(std::string_view(text).substr(plus));
  if (minus != std::string::npos) return parsed(std::string_view(text).substr(minus));
  return 0;
}

// For "2d6+3" with key "hit", dice of 4 and 2 store "4" under "hit_0" and "2" under "hit_1", and
// the result is 9.
int Randomness::rollWithDice(std::string_view diceString, std::string_view envKey) {
  const int count = numberOfRolls(diceString);
  const int sides = diceSides(diceString);
  EnvironmentController& environment = EnvironmentController::instance();
  long long sum = 0;
  for (int index = 0; index < count; ++index) {
    const int die = KuldraRandom::Range(0, sides) + 1;
    environment.addEnvironmentValueForKey(std::to_string(die), fmt::format("{}_{}", envKey, index));
    sum += die;
  }
  // The sum is kept in a long long so that adding many dice does not overflow; a total outside the
  // int range wraps around here.
  return static_cast<int>(static_cast<unsigned>(sum + bonus(diceString)));
}

void Randomness::roll(Command& theCommand) {
  // The count includes the command name, so a line with extra fields is refused as well as a short
  // one.
  if (theCommand.argCount() != 3) {
    theCommand.setError("syntax error");
    return;
  }
  const std::string key(*theCommand[2]);
  const int total = rollWithDice(*theCommand[1], key);
  EnvironmentController::instance().addEnvironmentValueForKey(std::to_string(total), key);
}

void Randomness::random(Command& theCommand) {
  // The draw is made before the key is checked, so a line without a key still advances the random
  // sequence.
  const float value = KuldraRandom::Range(theCommand.floatForArg(1), theCommand.floatForArg(2));
  if (const auto key = theCommand[3]) {
    EnvironmentController::instance().addEnvironmentValueForKey(fmt::format("{}", value), *key);
  }
}

}  // namespace carom
