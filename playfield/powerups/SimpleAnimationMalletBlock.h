#pragma once

#include <functional>

#include "engine/scheduling/AnimationHelper.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector.h"

namespace carom {

// The character's mallet flying to a picked block and back. A block right of the centre column is
// struck from the other side: the flight is mirrored and starts 4 units further right. The strike's
// damage is the caller's; this track only moves the mallet and reports its end.
class SimpleAnimationMalletBlock : public Component {
 public:
  // Settings: the whole track's length, and where the head lands beside the block.
  float trackDuration = 1.4f;
  float xOffset = 1.5f;
  float yOffset = 1.0f;
  // The flying mallet; without one the track only keeps its time.
  Ref<Transform> moverTransform;

  void initializeAndRun(const Transform* target, bool isFlipped, std::function<void()> completion);
  bool isRunning() const { return running_; }
  float flip() const { return flip_; }
  Vector3 startPosition() const { return start_; }
  Vector3 endPosition() const { return end_; }

 private:
  void moveToTime(float t);

  bool running_ = false;
  float flip_ = 1.0f;
  Vector3 start_;
  Vector3 end_;
};

}  // namespace carom
