#include "platform/render/Presentation.h"

#include "platform/app/Game.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"

namespace carom {

void Presentation::install(Game& game) {
  game.addSystem<InputSystem>();
  RenderSurfaceOptions surface;
  surface.headless = game.options().headless;
  if (!surface.headless) {
    surface.width = kWindowWidth;
    surface.height = kWindowHeight;
  }
  game.addSystem<RenderSystem>(surface);
}

}  // namespace carom
