#pragma once

#include "engine/scheduling/AnimationHelper.h"
#include "foundation/pools/ComponentThatPools.h"

namespace carom {

// A poolable object that can return itself a set time after it was handed out.
class PoolableObject : public ComponentThatPools {
 public:
  // Seconds of scaled game time before the object returns itself; 0 or less: never. Set per
  // template in the scene.
  float timeToLive = -1.0f;

  void OnExitPool(ComponentObjectPool& pool) override;
  void returnSelfToPool() override;

 private:
  void cancelTimeToLive();

  AnimationHelper::Handle timeToLiveWait;
};

}  // namespace carom
