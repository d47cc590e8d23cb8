/*
 * Keeps a win and loss history and moves the difficulty one step when the latest streak reaches a
 * configured threshold. The history lives in two forms: a bit word with a count, which is saved,
 * and a list with the newest result first, which the streak is read from. A finished level goes
 * through levelDone, which updates both forms and saves. checkDifficulty later rebuilds the list
 * from the word, then either steps the level and restarts the count, or trims the history.
 */
#include "levels/difficulty/DifficultyController.h"

#include <algorithm>

#include "engine/commands/Command.h"
#include "engine/commands/CommandDispatch.h"
#include "engine/config/EnvironmentController.h"
#include "foundation/state/GameStateController.h"
#include "foundation/state/GameStateList.h"

namespace carom {
namespace {

constexpr const char* kStateKey = "plydff";
constexpr int kHistoryBits = 32;

}  // namespace

bool DifficultyController::isLocked() { return GameStateController::itemIsLocked(GameStateLocks::dynamicDifficulty); }

void DifficultyController::bootstrap() {
  // The handler goes through the Ref and tests it on each call, so a line does nothing once get()
  // yields null.
  const Ref<DifficultyController> self(this);
  CommandDispatch::dispatcher().registerFunction("definePlayerDifficulty", [self](Command& line) {
    if (DifficultyController* controller = self.get()) controller->definePlayerDifficulty(line);
  });
  // The values are read in the order in which saveState pushes them: difficulty, count, word.
  // Inserting one in the middle would shift the meaning of those after it.
  GameStateList stored(kStateKey);
  currentDifficulty_ = std::clamp(stored.nextInt(static_cast<int>(PlayerDifficulty::normal)),
                                  static_cast<int>(PlayerDifficulty::veryEasy),
                                  static_cast<int>(PlayerDifficulty::veryHard));
  // The word holds 32 results; a larger stored count could only come from a damaged save.
  levelCount_ = std::clamp(stored.nextInt(0), 0, kHistoryBits);
  // The word is stored as a signed int; the cast back restores all 32 bits, including the top one,
  // which can make the stored number negative.
  levelHistory_ = static_cast<std::uint32_t>(stored.nextInt(0));
  loadList();
}

void DifficultyController::definePlayerDifficulty(const Command& line) {
  const PlayerDifficultyMeta meta(line);
  // A later line for the same level replaces the earlier one.
  difficultyMap_.insert_or_assign(meta.difficultyLevel, meta);
}

const PlayerDifficultyMeta* DifficultyController::metaForDifficulty(PlayerDifficulty level) const {
  const auto found = difficultyMap_.find(level);
  return found == difficultyMap_.end() ? nullptr : &found->second;
}

// Not a plain read: checkDifficulty may step the level, restart the history and save. The result
// is a copy, so it stays usable if the map entry is replaced.
std::optional<PlayerDifficultyMeta> DifficultyController::currentDifficultyInformation() {
  DifficultyController* controller = instance();
  if (controller == nullptr) return std::nullopt;
  const PlayerDifficultyMeta* meta = controller->metaForDifficulty(controller->checkDifficulty());
  if (meta == nullptr) return std::nullopt;
  return *meta;
}

PlayerDifficulty DifficultyController::checkDifficulty() {
  if (isLocked()) return PlayerDifficulty::normal;
  loadList();
  if (levelHistoryList_.empty()) return PlayerDifficulty::normal;

  const bool latest = levelHistoryList_.front();
  // The streak ends at the first result that differs from the newest. For loss, loss, win (newest
  // first) it is 2, giving a loss streak of 2 and a win streak of 0.
  const auto streakEnd = std::find(levelHistoryList_.begin(), levelHistoryList_.end(), !latest);
  const int streak = static_cast<int>(streakEnd - levelHistoryList_.begin());
  const int winStreak = latest ? streak : 0;
  const int lossStreak = latest ? 0 : streak;

  EnvironmentController& config = EnvironmentController::instance();
  if (lossStreak >= config.intForKey("difficulty fail threshold", 0)) {
    changeDifficulty(-1);
  } else if (winStreak >= config.intForKey("difficulty success threshold", 0)) {
    changeDifficulty(+1);
  } else {
    // Changes only the count in memory; the shorter history is stored at the next saveState.
    pruneLevelHistory();
  }
  return currentDifficulty();
}

void DifficultyController::changeDifficulty(int step) {
  // At either end the level stays put: veryEasy (0) with step -1 is clamped back to 0. The history
  // still restarts, so a new streak has to build up.
  currentDifficulty_ = std::clamp(currentDifficulty_ + step, static_cast<int>(PlayerDifficulty::veryEasy),
                                  static_cast<int>(PlayerDifficulty::veryHard));
  // Only the count is reset. loadList reads just that many bits, so the old word and list entries
  // no longer matter after the next load.
  levelCount_ = 0;
  saveState();
}

void DifficultyController::levelWasCompleted() {
  if (isLocked()) return;
  if (DifficultyController* controller = instance()) controller->levelDone(true);
}

void DifficultyController::levelWasFailed() {
  if (isLocked()) return;
  if (DifficultyController* controller = instance()) controller->levelDone(false);
}

void DifficultyController::levelDone(bool success) {
  ++levelCount_;
  // The newest result goes in front, which moves each older one up a bit in setList. A win
  // followed by an older loss is binary 01; adding a loss makes it 010.
  levelHistoryList_.insert(levelHistoryList_.begin(), success);
  setList();
  saveState();
}

void DifficultyController::loadList() {
  levelHistoryList_.clear();
  for (int k = 0; k < levelCount_; ++k) {
    // Without a check in between, finished levels can push the count past 32. The bound is tested
    // first because shifting a 32-bit word by 32 or more is undefined; such entries read as
    // losses.
    levelHistoryList_.push_back(k < kHistoryBits && ((levelHistory_ >> k) & 1u) != 0);
  }
}

// Rewrites only the bits the list covers; higher bits keep their old values, which loadList skips
// because it stops at the count.
void DifficultyController::setList() {
  const int bits = std::min(static_cast<int>(levelHistoryList_.size()), kHistoryBits);
  for (int k = 0; k < bits; ++k) {
    const std::uint32_t mask = 1u << k;
    levelHistory_ = levelHistoryList_[k] ? (levelHistory_ | mask) : (levelHistory_ & ~mask);
  }
}

// Takes the count from the list, so the list must have been loaded for the current count first, as
// checkDifficulty does. The oldest results, at the back, are the ones cut.
void DifficultyController::pruneLevelHistory() {
  if (static_cast<int>(levelHistoryList_.size()) > kMaxHistory) levelHistoryList_.resize(kMaxHistory);
  levelCount_ = static_cast<int>(levelHistoryList_.size());
}

void DifficultyController::clearLevelHistory() {
  levelCount_ = 0;
  saveState();
}

void DifficultyController::saveState() {
  GameStateList stored(kStateKey);
  stored.reset();
  stored.pushState(currentDifficulty_);
  stored.pushState(levelCount_);
  stored.pushState(static_cast<int>(levelHistory_));
  stored.save(false);
}

}  // namespace carom
