#pragma once

#include <array>

#include "platform/core/Vector.h"
#include "platform/render/Renderer.h"
#include "platform/render/Rgba.h"
#include "playfield/blocks/BlockNumberArt.h"

namespace carom {

class SvgDocument;

// Draws a number centred on its object from the figures' art, each figure where the number's own
// art puts it: a number that changes on every hit asks for no new art.
class BlockNumberRenderer : public Renderer {
 public:
  Rgba color = Rgba::white();
  // World size at scale 1 of the box the number is fitted into.
  Vector2 size{1.0f, 1.0f};

  // Shows 0 to 999 (more reads 999); draws nothing without a render system.
  void show(int number, BlockNumberArt::Style style);
  void submit(RenderContext& context) override;

 private:
  std::array<const SvgDocument*, 3> figures_{};
  int count_ = 0;
};

}  // namespace carom
