#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vector.h"
#include "platform/render/CameraProjection.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Rgba.h"

namespace carom {

// An orthographic camera looking down at the plane from its object's position. Cameras draw in
// order of depth; each draws the world renderers whose object layer is in its culling mask.
// Screen points are pixels from the bottom-left (of the target texture for a camera that has
// one); z carries through conversions unchanged.
class Camera : public Component {
 public:
  float orthographicSize = 5.0f;
  ViewportRect rect;
  float depth = 0.0f;
  std::uint32_t cullingMask = ~0u;
  // Added to the position while drawing and converting.
  Vector2 shakeOffset;
  // Cleared to before drawing when clearsBackground (the lowest camera clears the screen anyway).
  bool clearsBackground = false;
  Rgba backgroundColor = Rgba::black();
  // Draws into this picture instead of the screen (cleared to backgroundColor each frame).
  std::shared_ptr<RenderTexture> targetTexture;

  // The camera tagged "MainCamera", else the first enabled one; nullptr when there is none.
  static Camera* main();
  // Enabled cameras in drawing order.
  static std::vector<Camera*> allCameras();

  CameraProjection projection() const;
  Vector3 worldToScreenPoint(Vector3 world) const;
  Vector3 screenToWorldPoint(Vector3 screen) const;
  Vector3 worldToViewportPoint(Vector3 world) const;
  Vector3 viewportToWorldPoint(Vector3 viewport) const;
  Vector3 screenToViewportPoint(Vector3 screen) const;
  Vector3 viewportToScreenPoint(Vector3 viewport) const;
  float pixelWidth() const { return projection().viewportPixelWidth(); }
  float pixelHeight() const { return projection().viewportPixelHeight(); }
  float aspect() const { return projection().aspect(); }

 protected:
  void onEnable() final;
  void onDisable() final;
};

}  // namespace carom
