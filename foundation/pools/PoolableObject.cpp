#include "foundation/pools/PoolableObject.h"

namespace carom {

void PoolableObject::cancelTimeToLive() {
  if (timeToLiveWait) stopRoutine(*timeToLiveWait);
  timeToLiveWait.reset();
}

void PoolableObject::OnExitPool(ComponentObjectPool& pool) {
  (void)pool;
  cancelTimeToLive();
  if (timeToLive <= 0) return;
  auto expire = [this] {
    timeToLiveWait.reset();
    returnSelfToPool();
  };
  // A delay short enough to run at once would return the object before the pool lists it as
  // handed out; such a time to live lasts one frame instead.
  timeToLiveWait = timeToLive > AnimationHelper::kImmediateDelay
                       ? AnimationHelper::playAfterDelay(this, timeToLive, expire)
                       : AnimationHelper::playOnNextFrame(this, expire);
}

void PoolableObject::returnSelfToPool() {
  cancelTimeToLive();
  ComponentThatPools::returnSelfToPool();
}

}  // namespace carom
