#pragma once

#include <memory>
#include <optional>
#include <string>

#include "levels/board/PooledBlock.h"
#include "platform/core/Vector.h"

namespace carom {

// One entry of the pool's template library: the kinds it can build and how to make a block.
class BlockTemplate {
 public:
  virtual ~BlockTemplate() = default;

  virtual bool supportsType(BlockType theType) const = 0;
  // The kind of the template's collision behaviour; none when it has none, and then the pool does
  // not warm it.
  virtual std::optional<BlockType> collisionDelegateType() const = 0;
  // A new block of the kind, named and parked at the position, not yet reset.
  virtual std::unique_ptr<PooledBlock> instantiate(BlockType kind, const std::string& name,
                                                   Vector3 position) const = 0;
};

}  // namespace carom
