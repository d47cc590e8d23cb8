#pragma once

#include <gtest/gtest.h>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "tests/support/TestGame.h"

namespace carom {

// A headless game with a 108 x 192 surface and a canvas laid out for 1080 x 1920 (scale 0.1).
class CanvasFixture : public ::testing::Test {
 protected:
  CanvasFixture()
      : render(
            game.game().addSystem<RenderSystem>(RenderSurfaceOptions{.headless = true, .width = 108, .height = 192})),
        input(game.game().addSystem<InputSystem>()) {
    GameObject* root = GameObject::create("Canvas");
    canvas = root->addComponent<Canvas>();
    root->addComponent<CanvasScaler>();
    canvasRect = root->getComponent<RectTransform>();
  }

  // An element with a plain image at (x, y) from the canvas's lower-left, size w x h, in canvas units.
  Image* box(const char* name, float x, float y, float w, float h, Rgba colour, Transform* parent = nullptr) {
    RectTransform* rt = RectTransform::create(name, parent ? parent : canvasRect->transform());
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->sizeDelta = {w, h};
    rt->setAnchoredPosition({x, y});
    Image* image = rt->gameObject()->addComponent<Image>();
    image->color = colour;
    return image;
  }

  PixelBuffer frame() {
    game.step();
    return render.capture();
  }

  TestGame game;
  RenderSystem& render;
  InputSystem& input;
  Canvas* canvas = nullptr;
  RectTransform* canvasRect = nullptr;
};

}  // namespace carom
