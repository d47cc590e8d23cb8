#pragma once

#include <vector>

#include "platform/canvas/Image.h"
#include "platform/canvas/Shadow.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Rgba.h"
#include "platform/render/Sprite.h"

namespace carom {

// Switches a shop entry between its own look and the starter pack's: the frame label, the frame,
// every indented frame and the shadow colour. The own look is remembered the first time either
// switch runs. For scene bindings; nothing in the game calls it.
class ShopBundlePalette : public Component {
 public:
  Ref<Image> frameLabel;
  Ref<Image> baseFrame;
  std::vector<Ref<Image>> frameIndents;
  Ref<Shadow> buttonShadow;
  Sprite starterPackerFrameLabel;
  Sprite starterPackerFrame;
  Sprite starterPackerFrameIndent;
  Rgba starterPackerShadowColor{0, 0, 0, 0.5f};
  Sprite assignedFrameLabel;
  Sprite assignedFrame;
  Sprite assignedFrameIndent;
  Rgba assignedShadowColor{0, 0, 0, 0.5f};
  bool bootstrapped = false;

  void setToStarterPack();
  void resetDefaults();

 private:
  void rememberOwnLook();
  void apply(const Sprite& label, const Sprite& frame, const Sprite& indent, Rgba shadow);
};

}  // namespace carom
