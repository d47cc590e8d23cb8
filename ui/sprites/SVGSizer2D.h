#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class SpriteRenderer;

// Scales a vector sprite so that it fills width x height local units, keeping its aspect unless
// told otherwise.
class SVGSizer2D : public Component {
 public:
  Ref<SpriteRenderer> theSVG;  // the renderer of this object when unset
  float width = 1.0f;
  float height = 1.0f;
  bool preserveAspect = true;

  void resize();

 protected:
  void awake() override;
};

}  // namespace carom
