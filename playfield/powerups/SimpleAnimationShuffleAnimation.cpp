/*
 * Plays a chosen path of stops as a chain of delays. Each stop schedules one board shuffle and the
 * start of the next stop, and running past the last one ends the dance. index_ is both the
 * position in the path and the running flag, with -1 meaning idle.
 */
#include "playfield/powerups/SimpleAnimationShuffleAnimation.h"

#include <algorithm>

#include "engine/notifications/NotificationServer.h"
#include "engine/scheduling/AnimationHelper.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "playfield/aim/DragInput.h"
#include "playfield/director/PlaytimeOverseer.h"

namespace carom {

void SimpleAnimationShuffleAnimation::initializeAndRun() {
  const PlaytimeOverseer* director = PlaytimeOverseer::instance();
  // Exactly 5 active blocks still take the short path and 6 take the long one; without a director
  // the short path is used.
  const bool manyBlocks = director != nullptr && director->activeBlockCount() > kManyBlocks;
  shufflePointsToUse_ = manyBlocks ? &shufflePoints : &singleShufflePoints;
  index_ = -1;
  startNextPoint();
}

void SimpleAnimationShuffleAnimation::startNextPoint() {
  ++index_;
  // An empty path ends here on the first call, without a shuffle.
  if (index_ >= static_cast<int>(shufflePointsToUse_->size())) {
    finish();
    return;
  }
  const ShufflePoint& point = (*shufflePointsToUse_)[static_cast<std::size_t>(index_)];
  // Keeps the shuffle within its stop: an effect time of 1.0 in a stop of 0.8 fires at 0.8. The
  // duration must not be negative, since std::clamp needs ordered bounds.
  AnimationHelper::playAfterDelay(this, std::clamp(point.timeForEffects, 0.0f, point.duration),
                                  [this] { shuffleBoard(); });
  AnimationHelper::playAfterDelay(this, point.duration, [this] { startNextPoint(); });
}

void SimpleAnimationShuffleAnimation::shuffleBoard() {
  const PlaytimeOverseer* director = PlaytimeOverseer::instance();
  ProceduralLevelFactory* board = director ? director->levelBuilder() : nullptr;
  if (board != nullptr) board->shuffleAllActiveBlocks(animationConfig, board->shufflerLoopAttemptsBeforeBailing);
}

void SimpleAnimationShuffleAnimation::finish() {
  // Reset before the post, so observers already find isRunning() false.
  index_ = -1;
  DragInput::tryEnableDragInput(true);
  NotificationServer::instance().postNotification("ShufflePowerupAnimationComplete");
}

}  // namespace carom
