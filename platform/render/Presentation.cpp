/*
 * Registers input, then rendering, then, when there is a window, its controls; a headless run
 * keeps the surface's default size and never asks for an initial window size.
 */
#include "platform/render/Presentation.h"

#include "platform/app/Game.h"
#include "platform/app/WindowControls.h"
#include "platform/app/WindowSize.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"

namespace carom {

void Presentation::install(Game& game) {
  game.addSystem<InputSystem>();
  RenderSurfaceOptions surface;
  surface.headless = game.options().headless;
  if (!surface.headless) {
    const Display::Area size = WindowSize::initial();
    surface.width = size.width;
    surface.height = size.height;
  }
  game.addSystem<RenderSystem>(surface);
  if (!surface.headless) game.addSystem<WindowControls>();
}

}  // namespace carom
