/*
 * Loads the demo scene into a headless 540 by 960 renderer and checks it from outside, by its
 * pixels and by its answer to clicks. The fixture adds the input and render systems and registers
 * the scene, which has to happen before a test loads it by name. Places to sample come from the
 * objects' own layout rects or the camera, so the tests compare where things should be with what
 * was drawn there.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "app/demo/DemoScene.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/text/GlyphCache.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

// The pixel holds red in its top byte, then green and blue; the lowest byte is not compared.
// 0x102030FF reads as 16, 32, 48. The tolerance is inclusive and applies to each channel alone: a
// difference of 3 passes by default and 4 fails.
bool near(std::uint32_t pixel, const Rgba& colour, int tolerance = 3) {
  const int channels[3] = {static_cast<int>(pixel >> 24), static_cast<int>((pixel >> 16) & 0xFF),
                           static_cast<int>((pixel >> 8) & 0xFF)};
  const int wanted[3] = {colour.red8(), colour.green8(), colour.blue8()};
  for (int i = 0; i < 3; ++i) {
    if (std::abs(channels[i] - wanted[i]) > tolerance) return false;
  }
  return true;
}

class DemoSceneTest : public ::testing::Test {
 protected:
  DemoSceneTest()
      : input(game.game().addSystem<InputSystem>()),
        render(
            game.game().addSystem<RenderSystem>(RenderSurfaceOptions{.headless = true, .width = 540, .height = 960})) {
    DemoScene::registerScene();
  }
  // Pixel at a screen point (y up).
  std::uint32_t at(const PixelBuffer& f, Vector2 p) const {
    // Buffer rows count from the top, so y is flipped: in a frame 960 high, y 0 is row 959.
    return f.at(static_cast<int>(p.x), f.height - 1 - static_cast<int>(p.y));
  }
  // Declared first because members are built in this order and both references below come from
  // systems added to it.
  TestGame game;
  InputSystem& input;
  RenderSystem& render;
};

TEST_F(DemoSceneTest, RendersHeadlessAndTheCaptureShowsButtonTextAndSprite) {
  ASSERT_TRUE(game.loadScene(DemoScene::kName));
  game.step(2);
  const auto png = game.dataFolder() / "demo.png";
  ASSERT_TRUE(render.saveCapture(png));
  SDL_Surface* saved = IMG_Load(png.c_str());
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->w, 540);
  EXPECT_EQ(saved->h, 960);
  SDL_FreeSurface(saved);
  const PixelBuffer frame = render.capture();

  const Rect button = GameObject::find("Demo Button")->getComponent<RectTransform>()->screenRect();
  EXPECT_NEAR(button.width, 300.0f, 0.5f);  // 600 reference units at half size
  // Two points 8 pixels inside the edges and, below, one 8 pixels outside tie the drawn button to
  // its layout rect.
  for (Vector2 inside : {Vector2{button.x + 8, button.y + 8}, Vector2{button.xMax() - 8, button.center().y}}) {
    EXPECT_TRUE(near(at(frame, inside), DemoScene::kButtonColor)) << std::hex << at(frame, inside);
  }
  EXPECT_TRUE(near(at(frame, {button.x - 8, button.center().y}), DemoScene::kBackground));

  GameObject* title = GameObject::find("Demo Title");
  const Rect textRect = title->getComponent<RectTransform>()->screenRect();
  // Counts pixels that differ from the background by more than 24 in some channel, so faint
  // differences do not pass for text.
  int lit = 0;
  for (float y = textRect.y; y < textRect.yMax(); y += 1) {
    for (float x = textRect.x; x < textRect.xMax(); x += 1)
      lit += near(at(frame, {x, y}), DemoScene::kBackground, 24) ? 0 : 1;
  }
  EXPECT_GT(lit, 500);
  // Latin, Chinese and emoji all found a glyph; the emoji kept its colours.
  const TextLayout& layout = title->getComponent<Text>()->layout();
  EXPECT_EQ(layout.glyphs.size(), 8u);
  EXPECT_TRUE(
      std::any_of(layout.glyphs.begin(), layout.glyphs.end(), [](const PlacedGlyph& g) { return g.glyph->colour; }));

  const Vector3 ball = Camera::main()->worldToScreenPoint(GameObject::find("Demo Ball")->transform()->position());
  EXPECT_FALSE(near(at(frame, {ball.x, ball.y}), DemoScene::kBackground, 24));
}

TEST_F(DemoSceneTest, AnInjectedClickOnTheButtonRunsItsHandlerOnce) {
  ASSERT_TRUE(game.loadScene(DemoScene::kName));
  game.step(130);  // the first burst is over
  auto* burst = GameObject::find("Demo Burst")->getComponent<ParticleSystem>();
  EXPECT_EQ(burst->particleCount(), 0);
  ASSERT_TRUE(input.injectClickOn(*GameObject::find("Demo Button")->getComponent<RectTransform>()));
  game.step();
  EXPECT_EQ(game.log().count("[Demo] play pressed"), 1u);
  EXPECT_EQ(burst->particleCount(), 40);
  game.step(6);
  EXPECT_GT(GameObject::find("Demo Button")->transform()->localScale().x, 1.05f);  // the pulse runs
  // A click on the title must leave the count at one, which shows that the handler belongs to the
  // button and not to a click anywhere.
  input.injectClickOn(*GameObject::find("Demo Title")->getComponent<RectTransform>());
  game.step();
  EXPECT_EQ(game.log().count("[Demo] play pressed"), 1u);
}

}  // namespace
}  // namespace carom
