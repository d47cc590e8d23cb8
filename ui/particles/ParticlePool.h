#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"

namespace carom {

class GameObject;
class PoolableParticleSystem;
class Transform;

// Pooled copies of particle templates, per pool key a queue of idle copies and the list of
// handed-out ones. Own it through a shared_ptr: copies find their way back through a weak handle
// and destroy themselves once the pool is gone. Main thread only.
class ParticlePool : public std::enable_shared_from_this<ParticlePool> {
 public:
  // An idle copy of the template's key, else a new copy named like the template; activated and
  // told OnExitPool. None (logged) for a template without a PoolableParticleSystem.
  PoolableParticleSystem* take(GameObject& templateObject);
  // Parks the copy under containerParent, inactive. A copy that is not handed out is ignored
  // with a log line, so a second return cannot queue it twice.
  void giveBack(PoolableParticleSystem& copy);
  std::size_t idleCount(GameObject& templateObject);
  std::size_t activeCount(GameObject& templateObject);

  // Where idle copies wait; the scene root when none.
  Ref<Transform> containerParent;

 private:
  std::unordered_map<std::string, std::deque<Ref<PoolableParticleSystem>>> idle_;
  std::unordered_map<std::string, std::vector<Ref<PoolableParticleSystem>>> active_;
};

}  // namespace carom
