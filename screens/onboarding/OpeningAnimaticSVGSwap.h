#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"

namespace carom {

class Image;

// The character's and the ball's look in the opening story, one graphic per mood.
class OpeningAnimaticSVGSwap : public Component {
 public:
  enum class characterState : std::int32_t { standard = 1, shocked = 2, frazzled = 3, determined = 4 };

  Ref<Image> wumble;
  Ref<Image> wumbleBall;
  std::vector<Sprite> wumbleSVGAssets;
  std::vector<Sprite> wumbleBallSVGAssets;

  void setState(characterState state);
};

}  // namespace carom
