#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class Image;
class SvgDocument;

// Swaps the vector graphic of an interface picture at a moment of an animation clip.
class AnimationSetUISVG : public Component {
 public:
  Ref<Image> image;  // the image on this object when unset

  void setSVG(const SvgDocument* vectorGraphic);

 protected:
  void awake() override;
};

}  // namespace carom
