#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class PlayfieldBackdropController;
class SpriteRenderer;
struct TileArt;

// Draws the backdrop art the backdrop controller has chosen with the sprite renderer beside it.
class PlayfieldBackdropView : public Component {
 public:
  Ref<PlayfieldBackdropController> controller;

 protected:
  void lateUpdate() override;

 private:
  std::shared_ptr<const TileArt> shown_;
};

}  // namespace carom
