#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class Camera;
class RawImage;
class RenderTexture;
class Transform;

// A small off-screen camera that films its own patch of the world into a picture an interface
// image shows; the particle controller plays interface effects at its centre. Never destroyed,
// only queued for reuse.
class UIParticleCamera : public Component {
 public:
  static constexpr int kTextureSize = 512;
  // The recipe of a camera with its centre source, for scenes that have no template of their own.
  static constexpr const char* kTemplateName = "UIParticleCamera";
  static void registerTemplate();

  Ref<Camera> theCamera;
  // Made on first use, kTextureSize square.
  std::shared_ptr<RenderTexture> texture;
  Ref<Transform> centerSource;

  // Points the image at this camera's picture and switches the camera on; an error without an image.
  void prepareForParticles(RawImage* image);
  // Switches the camera off.
  void finished();
};

}  // namespace carom
