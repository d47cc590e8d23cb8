#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Rgba.h"

namespace carom {

class Text;

// One main-map level of the progression overview: what the player meets there, a coloured line
// each (thresholds of the configuration, powerups, the map chest, the pattern, the chat, the lesson).
class GameProgressionLevelDisplay : public Component {
 public:
  struct Line {
    std::string text;
    Rgba colour;
  };
  static constexpr float kLineHeight = 40.0f;

  Ref<Text> label;
  int theLevel = 0;

  // The lines of a level, in order, from the booted game's catalogues.
  static std::vector<Line> linesFor(int level);
  // Fills the display for the level; answers the number of lines.
  int bootstrap(int level);
};

}  // namespace carom
