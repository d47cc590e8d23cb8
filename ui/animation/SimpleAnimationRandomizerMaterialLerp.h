#pragma once

#include <memory>

#include "platform/animation/Gradient.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/Rgba.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

// The randomizer's overlay colour by gradient, kept in col and set on the material all randomizer
// blocks share.
class SimpleAnimationRandomizerMaterialLerp : public SimpleAnimation {
 public:
  static constexpr const char* kOverlayColour = "_OverlayCol";

  Gradient gradient;
  Rgba col = Rgba::white();
  std::shared_ptr<Material> randomizerMaterial;

  void moveToTime(float time) override;
};

}  // namespace carom
