/*
 * Takes one copy through a use: setSource or childToSource places it, startSystem plays it, and it
 * goes back either through a timed wait or through a direct returnSelfToPool. Both the return and
 * the entry into the pool end a pending wait, so a wait from one use cannot cut short the next.
 */
#include "ui/particles/PoolableParticleSystem.h"

#include <cmath>

#include "engine/text/AsciiCase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "ui/audio/SoundController.h"
#include "ui/particles/ParticlePool.h"

namespace carom {
namespace {

constexpr float kSmallestTurn = 0.01f;

}  // namespace

std::string PoolableParticleSystem::poolKey() {
  // An empty cache means not asked yet; later renames of the object do not change the key.
  if (cachedKey_.empty()) cachedKey_ = AsciiCase::toLower(gameObject()->name());
  return cachedKey_;
}

bool PoolableParticleSystem::loops() const {
  const ParticleSystem* system = theSystem.get();
  return system != nullptr && system->main.loop;
}

void PoolableParticleSystem::OnEnterPool(ParticlePool& pool) {
  (void)pool;
  ++reuseIndex;
  // A copy can enter the pool without returnSelfToPool; its wait would then still fire while the
  // copy is idle or in use again.
  cancelReturn();
  // Cleared before it runs: the completion may play this event again and take this very copy.
  auto done = std::move(completion);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly.
  completion = nullptr;
  sourceTransform = {};
  if (ParticleSystem* system = theSystem.get()) system->stop(true, true);
  // Runs last, so that whatever it sets on this copy is not wiped by the clearing above.
  if (done) done();
}

void PoolableParticleSystem::OnExitPool(ParticlePool& pool) {
  (void)pool;
  cancelReturn();
}

void PoolableParticleSystem::returnSelfToPool() {
  cancelReturn();
  // The locked pointer keeps the pool alive for the whole of giveBack, even if something run
  // inside it drops the last other owner.
  if (const auto pool = myPool_.lock()) {
    pool->giveBack(*this);
  } else {
    destroy(gameObject());
  }
}

void PoolableParticleSystem::cancelReturn() {
  if (returnWait_) stopRoutine(*returnWait_);
  returnWait_.reset();
}

void PoolableParticleSystem::startSystem(bool returnAutomatically) {
  if (ParticleSystem* system = theSystem.get()) {
    system->stop(true, true);
    system->play(true);
  }
  if (!soundEvent.empty()) SoundController::playSoundEvent(soundEvent, transform());
  gameObject()->sendMessage("playSound", {}, SendMessageOptions::DontRequireReceiver);
  if (!returnAutomatically) return;
  // Starting again while a wait is pending replaces that wait, so the lifetime counts from the
  // latest automatic start.
  cancelReturn();
  auto expire = [this] {
    // The handle is dropped first, so that cancelReturn does not stop the routine that is running
    // at this moment.
    returnWait_.reset();
    returnSelfToPool();
  };
  // A wait short enough to run at once would return the copy before its caller has set its
  // completion; such a copy lives one frame instead.
  returnWait_ = totalDuration > AnimationHelper::kImmediateDelay
                    ? AnimationHelper::playAfterDelay(this, totalDuration, expire)
                    : AnimationHelper::playOnNextFrame(this, expire);
}

void PoolableParticleSystem::setSource(Transform& source, float rotation, float zOffset) {
  sourceTransform = Ref<Transform>(&source);
  Vector3 position = source.position();
  // The position is taken once, so this copy does not follow a source that moves later, unlike one
  // placed by childToSource.
  position.z += zOffset;
  transform()->setPosition(position);
  if (std::fabs(rotation) > kSmallestTurn) transform()->setLocalRotation(rotation);
}

void PoolableParticleSystem::childToSource(Transform& source, float rotation, float zOffset) {
  sourceTransform = Ref<Transform>(&source);
  transform()->setParent(&source, false);
  transform()->setLocalPosition({0.0f, 0.0f, zOffset});
  if (std::fabs(rotation) > kSmallestTurn) transform()->setLocalRotation(rotation);
}

}  // namespace carom
