#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class PlayfieldBackdropController;
class SpriteRenderer;
struct TileArt;

// Draws the backdrop art the backdrop controller has chosen with the sprite renderer beside it,
// sized to cover the gameplay camera's view whatever the screen's shape (cut off, never stretched);
// a landscape view is covered as far as the walls.
class PlayfieldBackdropView : public Component {
 public:
  Ref<PlayfieldBackdropController> controller;

 protected:
  void lateUpdate() override;

 private:
  void coverView(SpriteRenderer& renderer) const;

  std::shared_ptr<const TileArt> shown_;
};

}  // namespace carom
