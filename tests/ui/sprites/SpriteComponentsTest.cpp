/*
 * Checks small components that display vector graphics: a three-digit readout, a sizer, a sliding
 * fill, a colour setter and a mesh UV mapper. Each test builds its objects in a fresh game, calls
 * the component or activates it, and reads the result from transforms, colours, sprites or UVs.
 * Only the highlight test lets time pass; the others check the result right after the call.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "engine/scheduling/AnimationHelper.h"
#include "platform/canvas/Image.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/vector/SvgDocument.h"
#include "tests/support/TestGame.h"
#include "ui/sprites/SVGColorSetter.h"
#include "ui/sprites/SVGDigitDisplay.h"
#include "ui/sprites/SVGFillImage.h"
#include "ui/sprites/SVGSizer2D.h"
#include "ui/sprites/SetSVGUVs.h"

namespace carom {
namespace {

// Returns the owner of the document. Sprites here are given only the raw pointer, so the caller
// must hold the result for as long as a sprite shows it.
std::unique_ptr<SvgDocument> square(const std::string& name) {
  return SvgDocument::fromText(
      name, R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10"/></svg>)");
}

// A readout with three renderers and ten separate graphics, one for each digit, so a shown digit
// can be told from the pointer of its graphic.
struct DigitFixture {
  DigitFixture() : game(0.1) {
    GameObject::create("AnimationHelper")->addComponent<AnimationHelper>();
    GameObject* holder = GameObject::create("HitPoints");
    display = holder->addComponent<SVGDigitDisplay>();
    // Pointers to the members let one loop create the renderers and fill all three fields.
    SpriteRenderer** slots[] = {&hundreds, &tens, &ones};
    for (SpriteRenderer** slot : slots) *slot = GameObject::create("Digit", holder->transform())->addComponent<SpriteRenderer>();
    display->svgHundreds = hundreds;
    display->svgTens = tens;
    display->svgOnes = ones;
    for (int d = 0; d < 10; ++d) {
      digits[static_cast<std::size_t>(d)] = square("digit" + std::to_string(d));
      display->digitAssets[static_cast<std::size_t>(d)] = digits[static_cast<std::size_t>(d)].get();
    }
  }
  // The digit each renderer shows, -1 when hidden.
  int shown(const SpriteRenderer* r) const {
    if (!r->enabled()) return -1;
    for (int d = 0; d < 10; ++d) {
      if (r->sprite.vector == digits[static_cast<std::size_t>(d)].get()) return d;
    }
    // Visible, but with none of the ten graphics. No expected row holds -2, so this fails a
    // comparison and cannot pass for a hidden digit.
    return -2;
  }
  std::array<int, 3> readout() const { return {shown(hundreds), shown(tens), shown(ones)}; }

  TestGame game;
  std::array<std::unique_ptr<SvgDocument>, 10> digits;
  SVGDigitDisplay* display = nullptr;
  SpriteRenderer* hundreds = nullptr;
  SpriteRenderer* tens = nullptr;
  SpriteRenderer* ones = nullptr;
};

TEST(SVGDigitDisplay, ShowsUpToThreeDigitsAndHidesZeroAndBelow) {
  DigitFixture f;
  const struct {
    int number;
    // Above 999 the readout stays at 999. Zeros inside or at the end of a number are shown, as in
    // 105 and 100, but leading places are hidden, as in 42. Zero and negative numbers hide all
    // three.
    std::array<int, 3> expected;
  } cases[] = {{1234, {9, 9, 9}}, {105, {1, 0, 5}}, {100, {1, 0, 0}}, {42, {-1, 4, 2}},
               {7, {-1, -1, 7}},  {0, {-1, -1, -1}}, {-3, {-1, -1, -1}}};
  for (const auto& c : cases) {
    f.display->setNumber(c.number);
    EXPECT_EQ(f.readout(), c.expected) << c.number;
  }
}

TEST(SVGDigitDisplay, ColourReachesOnlyTheDigitsShownUnlessForced) {
  DigitFixture f;
  const Rgba red = Rgba::fromHex(0xFF0000FF);
  f.display->setNumber(42);
  f.display->setColor(red, false);
  // The number 42 leaves the hundreds hidden, so the unforced colour passes it by and it keeps its
  // white; the forced call below reaches it too.
  EXPECT_EQ(f.hundreds->color, Rgba::white());
  EXPECT_EQ(f.tens->color, red);
  EXPECT_EQ(f.ones->color, red);
  f.display->setColor(red, true);
  EXPECT_EQ(f.hundreds->color, red);
  // Reset is checked on the hidden digit, so it must restore the colour whether or not a digit is
  // shown.
  f.display->reset();
  EXPECT_EQ(f.hundreds->color, Rgba::white());
}

TEST(SVGDigitDisplay, HighlightPopsAndSettlesBackToScaleOneAndWhiteAfterOnePointTwoSeconds) {
  DigitFixture f;
  const Rgba red = Rgba::fromHex(0xFF0000FF);
  f.display->setNumber(5);
  f.display->highlight(1.0f, red);
  f.game.step(3);  // past the 0.2 s rise
  EXPECT_GT(f.display->transform()->localScale().x, 1.0f);
  EXPECT_NE(f.ones->color, Rgba::white());
  f.game.step(8);  // 1.1 s: still settling
  EXPECT_GT(f.display->transform()->localScale().x, 1.0f);
  // 14 frames in all, 1.4 s, are past the end at 1.2 s, so scale and colour must be exactly back,
  // not merely close.
  f.game.step(3);
  EXPECT_FLOAT_EQ(f.display->transform()->localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(f.display->transform()->localScale().y, 1.0f);
  EXPECT_EQ(f.ones->color, Rgba::white());
}

TEST(SVGSizer2D, FitsTheGraphicIntoItsBoxKeepingOrStretchingTheAspect) {
  TestGame game;
  GameObject* holder = GameObject::create("Badge");
  SpriteRenderer* renderer = holder->addComponent<SpriteRenderer>();
  renderer->size = Vector2{2.0f, 4.0f};
  // A rotation other than zero, so that a resize which lost it would show.
  holder->transform()->setLocalRotation(30.0f);
  SVGSizer2D* sizer = holder->addComponent<SVGSizer2D>();
  sizer->resize();
  // The graphic is 2 wide and 4 high, and filling a box of one unit takes 1/2 across and 1/4
  // upwards. Keeping the aspect uses the smaller, 0.25, on all three axes, so the graphic ends 0.5
  // by 1.
  EXPECT_FLOAT_EQ(holder->transform()->localScale().x, 0.25f);
  EXPECT_FLOAT_EQ(holder->transform()->localScale().y, 0.25f);
  EXPECT_FLOAT_EQ(holder->transform()->localScale().z, 0.25f);
  EXPECT_FLOAT_EQ(holder->transform()->localRotation(), 30.0f);
  sizer->preserveAspect = false;
  sizer->resize();
  // Stretched, each side gets its own factor, 0.5 and 0.25, and z goes to 1 instead of following
  // them.
  EXPECT_FLOAT_EQ(holder->transform()->localScale().x, 0.5f);
  EXPECT_FLOAT_EQ(holder->transform()->localScale().y, 0.25f);
  EXPECT_FLOAT_EQ(holder->transform()->localScale().z, 1.0f);
}

TEST(SVGFillImage, SlidesBetweenItsEndsWithTheClampedFill) {
  TestGame game;
  SVGFillImage* fill = GameObject::create("Head")->addComponent<SVGFillImage>();
  fill->startX = -1.0f;
  fill->endX = 3.0f;
  fill->transform()->setLocalPosition({0.0f, 2.0f, 5.0f});
  // A quarter of the way from -1 to 3 is -1 + 0.25 * 4 = 0. Only x moves; y keeps the 2 it was
  // given.
  fill->updateDisplay(0.25f);
  EXPECT_FLOAT_EQ(fill->transform()->localPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(fill->transform()->localPosition().y, 2.0f);
  // A fill of 7 is cut to 1, both in the stored amount and in the position, which stops at the end
  // x.
  fill->updateDisplay(7.0f);
  EXPECT_FLOAT_EQ(fill->fillAmount, 1.0f);
  EXPECT_FLOAT_EQ(fill->transform()->localPosition().x, 3.0f);
}

TEST(SVGColorSetter, LayersGetAPaleColourAndWindowsStaySeeThroughWhite) {
  TestGame game;
  // Both graphics are the same square and differ only by name, so it is names, not shapes, that
  // set a window apart from a wall.
  const auto wall = square("house_wall");
  const auto window = square("house_window_2");
  GameObject* front = GameObject::create("Front");
  Image* wallImage = GameObject::create("Wall", front->transform())->addComponent<Image>();
  wallImage->sprite = Sprite::fromVector(wall.get());
  Image* windowImage = GameObject::create("Window", front->transform())->addComponent<Image>();
  windowImage->sprite = Sprite::fromVector(window.get());
  SVGColorSetter* setter = GameObject::create("House")->addComponent<SVGColorSetter>();
  setter->foreGround = front;
  setter->mainColor = Rgba::fromHex(0xFF0000FF);
  setter->PushDownColors();
  // Pure red has saturation 1 and value 1. At saturation 0.2 the red channel stays 1 and the other
  // two become 1 - 0.2 = 0.8.
  EXPECT_FLOAT_EQ(wallImage->color.r, 1.0f);
  EXPECT_FLOAT_EQ(wallImage->color.g, 0.8f);  // saturation 1 becomes 0.2
  EXPECT_FLOAT_EQ(wallImage->color.b, 0.8f);
  // The window ignores the main colour: it is white with an alpha of 125 out of 255, about 0.49.
  EXPECT_FLOAT_EQ(windowImage->color.a, 125.0f / 255.0f);
  EXPECT_FLOAT_EQ(windowImage->color.r, 1.0f);
}

TEST(SetSVGUVs, MapsTheMeshByItsWidthAndLeavesAFlatMeshAlone) {
  TestGame game;
  GameObject* holder = GameObject::create("Poster");
  // Inactive while it is built, so the mesh has its vertices before the component first becomes
  // active and maps them.
  holder->setActive(false);
  MeshRenderer* mesh = holder->addComponent<MeshRenderer>();
  mesh->mesh.vertices = {{0, 0}, {4, 0}, {4, 2}, {0, 2}};
  holder->addComponent<SetSVGUVs>();
  holder->setActive(true);
  ASSERT_EQ(mesh->mesh.uv.size(), 4u);
  // The corner (4, 2) is divided by the width of 4 on both axes, giving (1, 0.5). Using one
  // divisor keeps the proportions of the picture, so v does not reach 1 here.
  EXPECT_FLOAT_EQ(mesh->mesh.uv[2].x, 1.0f);
  EXPECT_FLOAT_EQ(mesh->mesh.uv[2].y, 0.5f);

  GameObject* flat = GameObject::create("Flat");
  flat->setActive(false);
  MeshRenderer* flatMesh = flat->addComponent<MeshRenderer>();
  // Both points have x = 0, so the width is zero and cannot be divided by; the UVs set below must
  // come through unchanged.
  flatMesh->mesh.vertices = {{0, 0}, {0, 2}};
  flatMesh->mesh.uv = {{0.1f, 0.1f}, {0.2f, 0.2f}};
  flat->addComponent<SetSVGUVs>();
  flat->setActive(true);
  EXPECT_FLOAT_EQ(flatMesh->mesh.uv[1].y, 0.2f);
}

}  // namespace
}  // namespace carom
