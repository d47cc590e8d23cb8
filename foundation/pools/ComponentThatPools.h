#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Component.h"

namespace carom {

class ComponentObjectPool;

// Makes an object recyclable by a ComponentObjectPool: names its pool key (the object's name in
// lower case, fixed once asked) and receives the pool's enter and exit hooks.
class ComponentThatPools : public Component {
 public:
  virtual std::string poolKey();
  void assignPool(const std::weak_ptr<ComponentObjectPool>& pool) { myPool = pool; }
  // Counts the reuse; false makes the pool destroy the object instead of parking it.
  virtual bool OnEnterPool(ComponentObjectPool& pool);
  // The object is already active when this runs; its pool is assigned only afterwards.
  virtual void OnExitPool(ComponentObjectPool& pool) { (void)pool; }
  // Back to its pool, or destroyed when it has none.
  virtual void returnSelfToPool();

  std::int32_t reuseIndex = 0;

 protected:
  std::string cachedKey;
  std::weak_ptr<ComponentObjectPool> myPool;
};

}  // namespace carom
