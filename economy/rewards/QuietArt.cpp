#include "economy/rewards/QuietArt.h"

#include "platform/canvas/Image.h"
#include "ui/panels/PanelStyle.h"

namespace carom {

Image* quietArt(const std::string& name, Transform* parent, const std::string& artName, Vector2 size, Vector2 position) {
  Image* image = PanelStyle::art(name, parent, artName, size, position);
  image->raycastTarget = false;
  image->preserveAspect = true;
  return image;
}

}  // namespace carom
