#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Rgba.h"

namespace carom {

class Image;
class SvgDocument;

struct PaletteSwapPair {
  std::string paletteId;
  const SvgDocument* replacementImage = nullptr;
};

struct ColorSwapPair {
  std::string paletteId;
  Rgba replacementColor = Rgba::white();
};

// Gives a vector image the picture and colour of the first active timed palette, or its own
// defaults, each time it is enabled.
class SVGImagePaletteSwap : public Component {
 public:
  Ref<Image> target;  // the image on this object when unset
  const SvgDocument* defaultImage = nullptr;
  Rgba defaultColor = Rgba::white();
  std::vector<PaletteSwapPair> paletteSwaps;
  std::vector<ColorSwapPair> colorSwaps;

  void applySwaps();

 protected:
  void onEnable() override { applySwaps(); }

 private:
  void findOwnTarget();
  std::string describe() const;
};

}  // namespace carom
