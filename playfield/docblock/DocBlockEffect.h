#pragma once

#include <cstdint>

namespace carom {

// What a doc block visit does to the board. The numbers are the loot keys of the effect draw.
enum class DocBlockEffect : std::int32_t { none = 0, healing = 1, blockTransformation = 2, addBlocks = 3 };

}  // namespace carom
