/*
 * Supplies the default key, reuse count and way home of a pooled object. The key is kept after the
 * first request, so a later rename cannot separate the object from the list it was entered in.
 */
#include "foundation/pools/ComponentThatPools.h"

#include "engine/text/AsciiCase.h"
#include "foundation/pools/ComponentObjectPool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"

namespace carom {

std::string ComponentThatPools::poolKey() {
  if (cachedKey.empty()) cachedKey = AsciiCase::toLower(name());
  return cachedKey;
}

bool ComponentThatPools::OnEnterPool(ComponentObjectPool& pool) {
  (void)pool;
  ++reuseIndex;
  return true;
}

void ComponentThatPools::returnSelfToPool() {
  if (gameObject() == nullptr) return;
  if (const auto pool = myPool.lock()) {
    pool->returnObject(this);
  } else {
    destroy(gameObject());
  }
}

}  // namespace carom
