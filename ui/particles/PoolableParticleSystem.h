#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/scheduling/AnimationHelper.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class ParticlePool;
class ParticleSystem;
class Transform;

// One pooled copy of a particle event: its system with children, the sound it starts with, and
// how long a one-shot copy lives before it goes back to its pool. Main thread only.
class PoolableParticleSystem : public Component {
 public:
  Ref<ParticleSystem> theSystem;
  // Sound event key played at each start; may be empty.
  std::string soundEvent;
  // Where the copy was last played; cleared when it is pooled.
  Ref<Transform> sourceTransform;
  // Seconds a one-shot copy lives.
  float totalDuration = 1.0f;
  // Runs when the copy goes back to its pool.
  std::function<void()> completion;
  std::int32_t reuseIndex = 0;

  // The object's name in lower case, fixed once asked.
  virtual std::string poolKey();
  // Runs and clears the completion, forgets the source and stops the system.
  virtual void OnEnterPool(ParticlePool& pool);
  virtual void OnExitPool(ParticlePool& pool);
  // Back to its pool, or destroyed when it has none.
  virtual void returnSelfToPool();
  // Restarts the system with its children and its sound; a one-shot copy (returnAutomatically)
  // goes back to its pool after totalDuration seconds.
  virtual void startSystem(bool returnAutomatically);
  // At the source's position, z moved by zOffset; a rotation above 0.01 degrees turns the copy.
  virtual void setSource(Transform& source, float rotation, float zOffset);
  // Under the source at local (0, 0, zOffset), with the same rotation rule.
  virtual void childToSource(Transform& source, float rotation, float zOffset);

  // The template's system loops, so a copy stays until it is stopped.
  bool loops() const;
  void assignPool(const std::weak_ptr<ParticlePool>& pool) { myPool_ = pool; }

 private:
  void cancelReturn();

  std::string cachedKey_;
  std::weak_ptr<ParticlePool> myPool_;
  AnimationHelper::Handle returnWait_;
};

}  // namespace carom
