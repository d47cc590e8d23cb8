#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Rgba.h"

namespace carom {

class GameObject;

// Colours the three layers of a building picture: each layer's vector images get a pale
// (desaturated) version of its colour, and its windows stay a see-through white.
class SVGColorSetter : public Component {
 public:
  static constexpr float kSaturationShare = 0.2f;
  static constexpr float kWindowAlpha = 125.0f / 255.0f;

  Rgba mainColor = Rgba::white();
  bool useMainColor = true;
  Ref<GameObject> foreGround;
  Ref<GameObject> midGround;
  Ref<GameObject> backGround;
  Rgba foreGroundColor = Rgba::white();
  Rgba midGroundColor = Rgba::white();
  Rgba backGroundColor = Rgba::white();

  void SetAllColors();
  void PushDownColors();
  void CopyMainColorToAllColors();

  // The colour with its saturation scaled by the factor, alpha 1.
  static Rgba desaturated(Rgba color, float saturationFactor);

 private:
  static void colorObject(GameObject* layer, Rgba color);
};

}  // namespace carom
