/*
 * Keeps an idle queue and an active list of copies for each pool key. take() reuses the copy that
 * has been idle longest or instantiates the template, and giveBack() moves a copy from active to
 * idle. Both sides use poolKey(), so a copy must report the same key as its template.
 */
#include "ui/particles/ParticlePool.h"

#include <algorithm>

#include "engine/logging/KDebug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "ui/particles/PoolableParticleSystem.h"

namespace carom {
namespace {

PoolableParticleSystem* poolingPart(GameObject& object) {
  auto* part = object.getComponent<PoolableParticleSystem>();
  if (part == nullptr) KDebug::LogError("[ParticlePool] '" + object.name() + "' has no PoolableParticleSystem");
  return part;
}

}  // namespace

PoolableParticleSystem* ParticlePool::take(GameObject& templateObject) {
  PoolableParticleSystem* source = poolingPart(templateObject);
  if (source == nullptr) return nullptr;
  const std::string key = source->poolKey();
  PoolableParticleSystem* copy = nullptr;
  auto& queue = idle_[key];
  // Copies destroyed while idle come out as null and are discarded.
  while (copy == nullptr && !queue.empty()) {
    copy = queue.front().get();
    queue.pop_front();
  }
  if (copy == nullptr) {
    GameObject* object = instantiate(templateObject, containerParent.get());
    if (object == nullptr) return nullptr;
    object->setName(templateObject.name());
    copy = poolingPart(*object);
    if (copy == nullptr) return nullptr;
  }
  copy->gameObject()->setActive(true);
  copy->OnExitPool(*this);
  // The pool must be owned by a shared_ptr for this to work; the weak pointer keeps copies from
  // prolonging its life.
  copy->assignPool(weak_from_this());
  active_[key].emplace_back(copy);
  return copy;
}

void ParticlePool::giveBack(PoolableParticleSystem& copy) {
  const std::string key = copy.poolKey();
  auto& active = active_[key];
  // Only a listed copy is accepted, so a second return is logged and cannot queue it twice.
  const auto listed = std::find(active.begin(), active.end(), Ref<PoolableParticleSystem>(&copy));
  if (listed == active.end()) {
    KDebug::LogError("[ParticlePool] Ignored '" + copy.gameObject()->name() + "': it is not handed out");
    return;
  }
  active.erase(listed);
  // Moved back because a copy played as a child may still hang below its source.
  copy.transform()->setParent(containerParent.get());
  copy.gameObject()->setActive(false);
  idle_[key].emplace_back(&copy);
  copy.OnEnterPool(*this);
}

std::size_t ParticlePool::idleCount(GameObject& templateObject) {
  PoolableParticleSystem* source = poolingPart(templateObject);
  return source ? idle_[source->poolKey()].size() : 0;
}

std::size_t ParticlePool::activeCount(GameObject& templateObject) {
  PoolableParticleSystem* source = poolingPart(templateObject);
  return source ? active_[source->poolKey()].size() : 0;
}

}  // namespace carom
