#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/boot/SingletonComponent.h"
#include "engine/collections/ShuffleBag.h"
#include "screens/hints/GameHint.h"

namespace carom {

class Command;

// The gameplay hints of the failure screen, defined by "defineHint" lines and handed out in
// shuffled order, skipping hints above the player's highest completed level. Nothing is saved.
class HintsController : public SingletonComponent<HintsController> {
 public:
  static constexpr const char* kDefineCommand = "defineHint";
  static constexpr int kBagCapacity = 10;

  // In definition order; lines only ever append.
  std::vector<std::shared_ptr<GameHint>> gameHints;

  // Registers "defineHint" with the command dispatcher.
  void bootstrap();
  void defineHint(const Command& theCommand);
  // The text of the next hint valid for the highest completed level on the map shown; empty when
  // there is none.
  std::string nextHint();
  // The same for a given level.
  std::string nextHintForLevel(int highestCompleted);

 private:
  ShuffleBag<std::shared_ptr<GameHint>> hintBag_{static_cast<std::size_t>(kBagCapacity)};
};

}  // namespace carom
