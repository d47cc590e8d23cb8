#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/Rgba.h"

namespace carom {

class Image;

// Vector images that take one colour together.
class SVGPartsCollection {
 public:
  Rgba partsColor = Rgba::white();
  std::vector<Ref<Image>> parts;

  // Each element is kept once.
  void AddPart(Image* part);
  void SetColor(Rgba color) { partsColor = color; }
  void ApplyColor() const;
};

}  // namespace carom
