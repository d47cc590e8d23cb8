#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class LevelMeta;
class StarController;
class Text;

// The best score of a level with its stars, shown by the level detail screen; hidden without a score.
class LevelHighScoreDisplay : public Component {
 public:
  Ref<Text> scoreText;
  std::vector<Ref<StarController>> stars;
  int currentLevelScore = -1;

  void UpdateDisplayForLevel(const LevelMeta& theLevel);
};

}  // namespace carom
