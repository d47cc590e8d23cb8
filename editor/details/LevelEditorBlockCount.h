#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class Text;

// The label of a count or column entry: the number of blocks, or the column offset.
class LevelEditorBlockCount : public Component {
 public:
  Ref<Text> blockCountLabel;
  std::int32_t blockCount = 0;

  void reset(std::int32_t n);
  std::int32_t countValue() const { return blockCount; }
};

}  // namespace carom
