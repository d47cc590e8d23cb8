/*
 * Reads flags and their values out of a word list, either the one compiled in or the one the
 * running game was given. The typed getters all go through argStringForFlag and so through
 * argStringInArgsWithFlag, which alone decides where a value starts and ends. Run-time words come
 * from a process-wide override when one is set, otherwise from the current game.
 */
#include "engine/buildflags/BuildTimeConfig.h"

#include <algorithm>

#include "engine/buildflags/BuildWords.h"
#include "engine/config/EnvironmentController.h"
#include "engine/config/MathExtensions.h"
#include "engine/text/AsciiCase.h"
#include "platform/app/Game.h"

namespace carom {
namespace {

bool isFlag(std::string_view word) { return !word.empty() && word.front() == '-'; }

std::optional<std::vector<std::string>>& runTimeArgsOverride() {
  static std::optional<std::vector<std::string>> args;
  return args;
}

// The running game's "-flag value ..." words.
std::vector<std::string> runTimeArgs() {
  // Tests whether an override exists, not whether it has words: an empty list still hides the
  // game's own arguments.
  if (runTimeArgsOverride()) return *runTimeArgsOverride();
  if (const Game* game = Game::current()) return game->options().flagWords;
  return {};
}

}  // namespace

const BuildTimeConfig& BuildTimeConfig::build() {
  static const BuildTimeConfig config(std::vector<std::string>(std::begin(generated::kBuildWords),
                                                               std::end(generated::kBuildWords)));
  return config;
}

std::vector<std::string> BuildTimeConfig::allFlags() const {
  std::vector<std::string> flags;
  std::copy_if(commandLineArgs.begin(), commandLineArgs.end(), std::back_inserter(flags),
               [](const std::string& word) { return isFlag(word); });
  return flags;
}

std::string BuildTimeConfig::argStringForFlag(std::string_view flag, std::string_view defaultValue) const {
  return argStringInArgsWithFlag(commandLineArgs, flag, defaultValue);
}

int BuildTimeConfig::argIntForFlag(std::string_view flag, int defaultValue) const {
  // An absent flag reaches the parser as empty text, with defaultValue handed along as the
  // fallback.
  return MathExtensions::parseInt(std::string_view(argStringForFlag(flag)), defaultValue);
}

float BuildTimeConfig::argFloatForFlag(std::string_view flag, float defaultValue) const {
  return MathExtensions::parseFloat(std::string_view(argStringForFlag(flag)), defaultValue);
}

bool BuildTimeConfig::argBoolForFlag(std::string_view flag, bool defaultValue) const {
  const std::string value = argStringForFlag(flag);
  // The default covers only a missing or empty value; "true" or "1" gives false even when the
  // default is true.
  if (value.empty()) return defaultValue;
  return AsciiCase::equal(value, "yes");
}

void BuildTimeConfig::copyFlagsInto(EnvironmentController& environment) const {
  for (const std::string& flag : allFlags()) {
    // allFlags returns only words starting with "-", so there is a first character to drop.
    environment.addEnvironmentValueForKey(argStringForFlag(flag), std::string_view(flag).substr(1));
  }
}

BuildTimeConfig BuildTimeConfig::runTime() { return BuildTimeConfig(runTimeArgs()); }

std::string BuildTimeConfig::runTimeArgForFlag(std::string_view flag, std::string_view defaultValue) {
  return argStringInArgsWithFlag(runTimeArgs(), flag, defaultValue);
}

void BuildTimeConfig::setRunTimeArgs(std::optional<std::vector<std::string>> args) {
  runTimeArgsOverride() = std::move(args);
}

std::string BuildTimeConfig::argStringInArgsWithFlag(const std::vector<std::string>& args, std::string_view flag,
                                                     std::string_view defaultValue) {
  // The first match wins, so a later repeat of the flag has no effect on the value.
  const auto at = std::find(args.begin(), args.end(), flag);
  std::string value;
  if (at != args.end()) {
    // For "-name big table -x", flag "-name" takes "big" and "table" and stops at "-x", giving
    // "big table".
    for (auto word = std::next(at); word != args.end() && !isFlag(*word); ++word) {
      if (word != std::next(at)) value.push_back(' ');
      value.append(*word);
    }
  }
  // Quotes go before the emptiness test, so a value made only of quotes yields the default.
  std::erase(value, '"');
  return value.empty() ? std::string(defaultValue) : value;
}

}  // namespace carom
