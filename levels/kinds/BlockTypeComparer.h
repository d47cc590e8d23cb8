#pragma once

#include <cstddef>
#include <cstdint>

#include "levels/kinds/BlockType.h"

namespace carom {

// Equality and hash by value, for every map keyed by block kind (unnamed values included).
struct BlockTypeComparer {
  bool Equals(BlockType x, BlockType y) const { return x == y; }
  std::int32_t GetHashCode(BlockType x) const { return static_cast<std::int32_t>(x); }

  bool operator()(BlockType x, BlockType y) const { return Equals(x, y); }
  std::size_t operator()(BlockType x) const { return static_cast<std::size_t>(GetHashCode(x)); }
};

}  // namespace carom
