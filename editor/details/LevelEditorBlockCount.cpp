/*
 * Keeps the number an entry stands for and writes it on its label.
 */
#include "editor/details/LevelEditorBlockCount.h"

#include <string>

#include "platform/canvas/Text.h"

namespace carom {

void LevelEditorBlockCount::reset(std::int32_t n) {
  blockCount = n;
  if (Text* label = blockCountLabel.get()) label->text = std::to_string(n);
}

}  // namespace carom
