#include "app/PlayfieldBackdropView.h"

#include "levels/themes/PlayfieldBackdropController.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/blocks/BlockArt.h"

namespace carom {

void PlayfieldBackdropView::lateUpdate() {
  const PlayfieldBackdropController* chooser = controller.get();
  if (chooser == nullptr || chooser->backdropArt == shown_) return;
  SpriteRenderer* renderer = gameObject()->getComponent<SpriteRenderer>();
  if (renderer == nullptr) return;
  shown_ = chooser->backdropArt;
  renderer->sprite = shown_ ? BlockArt::spriteFor(*shown_) : Sprite{};
  // An empty sprite would draw as a plain rectangle over the whole field.
  renderer->setEnabled(!renderer->sprite.empty());
}

}  // namespace carom
