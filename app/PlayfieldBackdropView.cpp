#include "app/PlayfieldBackdropView.h"

#include <algorithm>

#include "app/PlayfieldScene.h"
#include "levels/themes/PlayfieldBackdropController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/blocks/BlockArt.h"
#include "playfield/camera/GameCamera.h"

namespace carom {

namespace {
// The backdrop art's shape (9:16).
constexpr float kArtAspect = 9.0f / 16.0f;
constexpr float kWidestArt = 2.0f * (PlayfieldFrame::kWallArtInnerX + PlayfieldFrame::kWallArtWidth);
}  // namespace

void PlayfieldBackdropView::lateUpdate() {
  SpriteRenderer* renderer = gameObject()->getComponent<SpriteRenderer>();
  if (renderer == nullptr) return;
  coverView(*renderer);
  const PlayfieldBackdropController* chooser = controller.get();
  if (chooser == nullptr || chooser->backdropArt == shown_) return;
  shown_ = chooser->backdropArt;
  renderer->sprite = shown_ ? BlockArt::spriteFor(*shown_) : Sprite{};
  // An empty sprite would draw as a plain rectangle over the whole field.
  renderer->setEnabled(!renderer->sprite.empty());
}

void PlayfieldBackdropView::coverView(SpriteRenderer& renderer) const {
  const Camera* eye = GameCamera::camera();
  if (eye == nullptr) return;
  const float height = 2.0f * eye->orthographicSize;
  // A wide screen sees the field between the walls' outer faces on the art, the clear colour beyond.
  const float width = std::min(height * eye->aspect(), kWidestArt);
  const float artHeight = std::max(height, width / kArtAspect);
  renderer.size = Vector2{artHeight * kArtAspect, artHeight};
  const Vector3 at = transform()->position();
  transform()->setPosition({eye->transform()->position().x, eye->transform()->position().y, at.z});
}

}  // namespace carom
