/*
 * Films particles into a render texture that a RawImage shows. prepareForParticles ties camera,
 * texture and image together and switches the camera on; finished switches off only the camera, so
 * the texture stays for the next use and the image stays active.
 */
#include "ui/particles/UIParticleCamera.h"

#include "engine/logging/KDebug.h"
#include "platform/canvas/RawImage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Rgba.h"

namespace carom {
namespace {

// Half the height of the patch each camera films, in world units.
constexpr float kFilmedHalfHeight = 5.0f;

}  // namespace

void UIParticleCamera::registerTemplate() {
  // The first template registered under this name stays in force, so calling this again does
  // nothing.
  if (Templates::contains(kTemplateName)) return;
  Templates::add(kTemplateName, [](GameObject& root) {
    auto* camera = root.addComponent<Camera>();
    camera->orthographicSize = kFilmedHalfHeight;
    camera->clearsBackground = true;
    // Zero alpha leaves the picture see-through wherever no particle is drawn.
    camera->backgroundColor = Rgba{0.0f, 0.0f, 0.0f, 0.0f};
    // Off until prepareForParticles has given the camera a texture to film into.
    camera->setEnabled(false);
    GameObject* centre = GameObject::create("Center Source", root.transform());
    auto* own = root.addComponent<UIParticleCamera>();
    own->theCamera = Ref<Camera>(camera);
    own->centerSource = Ref<Transform>(centre->transform());
  });
}

void UIParticleCamera::prepareForParticles(RawImage* image) {
  if (image == nullptr) {
    KDebug::LogError("[UIParticleCamera] prepareForParticles() was passed a null image on " + gameObject()->name());
    return;
  }
  if (!texture) texture = std::make_shared<RenderTexture>(kTextureSize, kTextureSize);
  Camera* camera = theCamera.get();
  if (camera) camera->targetTexture = texture;
  image->texture = texture->texture();
  image->gameObject()->setActive(true);
  // Switched on only after the target is set, so its first frame already goes into the texture.
  if (camera) camera->setEnabled(true);
}

void UIParticleCamera::finished() {
  if (Camera* camera = theCamera.get()) camera->setEnabled(false);
}

}  // namespace carom
