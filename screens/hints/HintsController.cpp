/*
 * Collects hints from command lines and draws them from a shuffle bag, passing over those whose
 * level is not reached yet.
 */
#include "screens/hints/HintsController.h"

#include "engine/commands/Command.h"
#include "engine/commands/CommandDispatch.h"
#include "levels/catalogue/LevelController.h"

namespace carom {

void HintsController::bootstrap() {
  CommandDispatch::dispatcher().registerFunction(kDefineCommand, [this](Command& line) { defineHint(line); });
}

void HintsController::defineHint(const Command& theCommand) {
  gameHints.push_back(std::make_shared<GameHint>(theCommand));
}

std::string HintsController::nextHint() {
  LevelController* catalogue = LevelController::instance();
  return nextHintForLevel(catalogue ? catalogue->highestLevelCompleted() : 0);
}

std::string HintsController::nextHintForLevel(int highestCompleted) {
  if (hintBag_.Count() == 0) {
    hintBag_.AddRange(gameHints);
    hintBag_.resetBagCursor();
  }
  std::shared_ptr<GameHint> hint = hintBag_.Next();
  // Read after the first draw and used to bound the search: a count of 3 here allows at most three
  // more draws, so the loop ends even when no hint is valid.
  int remaining = static_cast<int>(hintBag_.Count());
  // Validity is asked before the count, so the draw that finds a valid hint always keeps it.
  while (hint != nullptr && !hint->IsValid(highestCompleted) && remaining > 0) {
    hint = hintBag_.Next();
    --remaining;
  }
  // The loop also ends on a null draw or a spent count, so the last draw is tested again.
  if (hint == nullptr || !hint->IsValid(highestCompleted)) return {};
  return hint->Content();
}

}  // namespace carom
