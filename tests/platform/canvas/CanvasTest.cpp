/*
 * Lays out and draws canvas elements without a window and checks the rectangles, the pixels and
 * the raycast hits they produce. Most tests use CanvasFixture, whose 1080 x 1920 canvas lands on a
 * 108 x 192 surface, so ten canvas units make one pixel. Geometry is read after
 * canvas->updateLayout() or a game step, while pixels need frame(), which steps the game and then
 * captures. Rectangles and corners are in canvas units, but screenRect, raycast and screen points
 * are in pixels, with y running upwards.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/ContentSizeFitter.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/LayoutPass.h"
#include "platform/canvas/RawImage.h"
#include "platform/canvas/RectMask2D.h"
#include "platform/canvas/SafeAreaFitter.h"
#include "platform/canvas/Shadow.h"
#include "platform/canvas/Text.h"
#include "platform/core/Objects.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/platform/canvas/CanvasFixture.h"

namespace carom {
namespace {

// Captured pixels are packed with red in the highest byte and alpha in the lowest, so opaque black
// is not zero.
constexpr std::uint32_t kBlack = 0x000000FF;
constexpr std::uint32_t kRed = 0xFF0000FF;

// Pixel at screen x, y (y up) of a frame.
std::uint32_t at(const PixelBuffer& f, int x, int y) { return f.at(x, f.height - 1 - y); }

TEST_F(CanvasFixture, RectTransformsPlaceByAnchorsPivotAndScale) {
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    Rect screen;  // pixels, scale 0.1
  };
  // The size is the span between the anchors plus sizeDelta, and the pivot is the point that the
  // anchored position moves. For the top-left case the pivot lands at (10, 1900) in canvas units;
  // the 100 x 100 box hangs below it, so its lower-left corner is (10, 1800), or pixel (1, 180).
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {44, 91, 20, 10}},
      {"top-left pivot", {0, 1}, {0, 1}, {0, 1}, {100, 100}, {10, -20}, {1, 180, 10, 10}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -200}, {0, 0}, {5, 10, 98, 172}},
      {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 300}, {0, 50}, {0, 5, 108, 30}},
  };
  for (const Case& c : cases) {
    RectTransform* rt = RectTransform::create(c.name, canvasRect->transform());
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->sizeDelta = c.sizeDelta;
    rt->setAnchoredPosition(c.anchored);
    canvas->updateLayout();
    const Rect r = rt->screenRect();
    EXPECT_NEAR(r.x, c.screen.x, 1e-3f) << c.name;
    EXPECT_NEAR(r.y, c.screen.y, 1e-3f) << c.name;
    EXPECT_NEAR(r.width, c.screen.width, 1e-3f) << c.name;
    EXPECT_NEAR(r.height, c.screen.height, 1e-3f) << c.name;
  }
  RectTransform* rt = RectTransform::create("offsets", canvasRect->transform());
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  // Offsets move the corners relative to their anchors, and positive values point right and up.
  // The width therefore loses 10 and 30, and the height loses 20 and 40.
  rt->setOffsetMin({10, 20});
  rt->setOffsetMax({-30, -40});
  canvas->updateLayout();
  EXPECT_NEAR(rt->rect().width, 1080 - 40, 1e-3f);
  EXPECT_NEAR(rt->rect().height, 1920 - 60, 1e-3f);
  Vector2 local;
  // The scale changes after the last layout pass, and the conversion must take it into account
  // without another one: the centre still maps to local x 0.
  rt->transform()->setLocalScale({2, 2, 1});
  ASSERT_TRUE(rt->screenPointToLocalPoint(rt->screenRect().center(), local));
  EXPECT_NEAR(local.x, 0.0f, 1e-2f);
}

// Three levels deep, each element is placed in the rectangle its parent has after the parent's own
// anchors, and moved by every ancestor's scale and rotation in turn.
TEST_F(CanvasFixture, NestedElementsArePlacedThroughEveryAncestor) {
  RectTransform* panel = RectTransform::create("panel", canvasRect->transform());
  panel->anchorMin = {0, 0};
  panel->anchorMax = {1, 1};
  panel->pivot = {0, 0};
  panel->sizeDelta = {-80, -120};
  panel->setAnchoredPosition({40, 60});
  panel->transform()->setLocalScale({2, 1, 1});
  RectTransform* quarter = RectTransform::create("quarter", panel->transform());
  quarter->anchorMin = {0.5f, 0.5f};
  quarter->anchorMax = {1, 1};
  quarter->sizeDelta = {0, 0};
  quarter->transform()->setLocalRotation(90);
  // The badge's lower-left corner sits at (-240, -430) from the centre of quarter. Turning by 90
  // degrees gives (430, -240), adding quarter's centre (750, 1350) gives (1180, 1110), and the
  // panel's double width and its offset (40, 60) give (2400, 1170). Applying the scale before the
  // rotation would end elsewhere.
  RectTransform* badge = RectTransform::create("badge", quarter->transform());
  badge->anchorMin = badge->anchorMax = badge->pivot = {0, 0};
  badge->sizeDelta = {100, 50};
  badge->setAnchoredPosition({10, 20});
  canvas->updateLayout();

  EXPECT_NEAR(quarter->rect().width, 500.0f, 1e-3f);
  EXPECT_NEAR(quarter->rect().height, 900.0f, 1e-3f);
  const auto corners = badge->canvasCorners();
  // Corners run from the element's own lower-left through lower-right and upper-right to
  // upper-left, and keep that order when the element is rotated. Other tests rely on index 3 being
  // the top left.
  const Vector2 expected[] = {{2400, 1170}, {2400, 1270}, {2300, 1270}, {2300, 1170}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(corners[i].x, expected[i].x, 1e-2f) << "corner " << i;
    EXPECT_NEAR(corners[i].y, expected[i].y, 1e-2f) << "corner " << i;
  }
  Vector2 local;
  // Pixel (235, 122) is canvas point (2350, 1220), the middle of the rotated badge. Local points
  // count from the pivot in unscaled units, so half of 100 x 50 comes back.
  ASSERT_TRUE(badge->screenPointToLocalPoint({235, 122}, local));
  EXPECT_NEAR(local.x, 50.0f, 1e-2f);
  EXPECT_NEAR(local.y, 25.0f, 1e-2f);
}

TEST_F(CanvasFixture, ImagesFillPartOfTheirRectangle) {
  Image* bar = box("bar", 0, 0, 1080, 400, {1, 0, 0, 1});
  bar->type = Image::Type::Filled;
  bar->setFillAmount(0.5f);
  Image* dial = box("dial", 0, 1000, 1080, 800, {0, 1, 0, 1});
  dial->type = Image::Type::Filled;
  dial->fillMethod = Image::FillMethod::Radial360;
  dial->fillOrigin = 2;  // from the top, clockwise
  dial->setFillAmount(0.25f);
  // The bar ends at pixel 54 once half filled, between the two points sampled. The dial is centred
  // on (54, 140), so its three samples fall in the upper right, upper left and lower right
  // quarters, and only the first is filled.
  PixelBuffer f = frame();
  EXPECT_EQ(at(f, 20, 20), kRed);
  EXPECT_EQ(at(f, 80, 20), kBlack);
  EXPECT_EQ(at(f, 80, 170), 0x00FF00FFu);  // upper right quarter
  EXPECT_EQ(at(f, 20, 170), kBlack);
  EXPECT_EQ(at(f, 80, 110), kBlack);
  // Amounts outside the range are clamped when set, so 7 is stored as 1.
  bar->setFillAmount(7.0f);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
}

TEST_F(CanvasFixture, RawImagesRepeatTheirTextureWhenTheUvRectScrolls) {
  SDL_Texture* texture =
      SDL_CreateTexture(render.surface()->sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 4, 4);
  std::uint32_t pixels[16];
  // The texture takes ARGB values, unlike the captured pixels, so red is 0xFFFF0000 here and
  // 0xFF0000FF in the checks.
  for (int i = 0; i < 16; ++i) pixels[i] = i % 4 < 2 ? 0xFFFF0000 : 0xFF0000FF;  // red left, blue right
  SDL_UpdateTexture(texture, nullptr, pixels, 16);
  RectTransform* rt = RectTransform::create("strip", canvasRect->transform());
  rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
  rt->sizeDelta = {1080, 400};
  auto* raw = rt->gameObject()->addComponent<RawImage>();
  raw->texture = texture;
  // The rectangle runs from u 0.5 to 1.5: the left half of the strip shows the blue half of the
  // texture, and past u 1 the texture starts again with red.
  raw->uvRect = {0.5f, 0, 1, 1};
  PixelBuffer f = frame();
  EXPECT_EQ(at(f, 10, 20), 0x0000FFFFu);
  EXPECT_EQ(at(f, 40, 20), 0x0000FFFFu);
  EXPECT_EQ(at(f, 70, 20), kRed);
  EXPECT_EQ(at(f, 100, 20), kRed);
  // The element holds the bare texture pointer, so it has to go before the texture is destroyed.
  destroyImmediate(rt->gameObject());
  SDL_DestroyTexture(texture);
}

TEST_F(CanvasFixture, ACameraDrawsAWorldPatchIntoARenderTextureTheCanvasShows) {
  GameObject* patch = GameObject::create("particle camera");
  patch->transform()->setPosition({50, 0, 0});
  auto* camera = patch->addComponent<Camera>();
  camera->orthographicSize = 1.0f;
  // The two masks split the world: this camera draws layer 5 alone and the main camera everything
  // else, so the spark can reach the screen only through the texture.
  camera->cullingMask = 1u << 5;
  camera->backgroundColor = Rgba::clear();
  camera->targetTexture = std::make_shared<RenderTexture>(32, 32);
  GameObject* main = GameObject::create("main camera");
  main->addComponent<Camera>()->cullingMask = ~(1u << 5);
  GameObject* spark = GameObject::create("spark");
  spark->setLayer(5);
  spark->transform()->setPosition({50, 0, 0});
  // An orthographic size of 1 shows two units from top to bottom, so the spark covers pixels 10 to
  // 30 of the 40 pixel window. The sample at (3, 3) falls outside it.
  spark->addComponent<SpriteRenderer>()->color = {1, 0, 0, 1};  // 1 x 1 unit: the middle half
  RectTransform* rt = RectTransform::create("window", canvasRect->transform());
  rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
  rt->sizeDelta = {400, 400};
  rt->gameObject()->addComponent<RawImage>()->texture = camera->targetTexture->texture();
  PixelBuffer f = frame();
  EXPECT_EQ(at(f, 20, 20), kRed);  // the middle of the 40 x 40 pixel window
  EXPECT_EQ(at(f, 3, 3), kBlack);  // the clear border of the patch
  EXPECT_EQ(at(f, 60, 20), kBlack);
}

TEST_F(CanvasFixture, GroupsFadeAndMasksClip) {
  Image* parent = box("masked", 0, 0, 540, 960, {0, 0, 0, 0});
  parent->gameObject()->addComponent<RectMask2D>();
  Image* child = box("wide", 0, 0, 1080, 400, {1, 0, 0, 1}, parent->transform());
  PixelBuffer f = frame();
  EXPECT_EQ(at(f, 20, 20), kRed);
  EXPECT_EQ(at(f, 80, 20), kBlack);
  // The child itself reaches to pixel 108, but the mask ends at 54, and a part that is clipped
  // away cannot be hit either.
  EXPECT_TRUE(canvas->raycast({80, 20}).empty());
  // The parent's image is fully transparent and still counts as a hit. The child comes first
  // because it is drawn on top.
  ASSERT_EQ(canvas->raycast({20, 20}).size(), 2u);
  EXPECT_EQ(canvas->raycast({20, 20}).front(), child);

  CanvasGroup* group = parent->gameObject()->addComponent<CanvasGroup>();
  group->alpha = 0.5f;
  // The group sits on the parent yet covers the child as well: both the fade and the refusal of
  // raycasts are inherited.
  group->blocksRaycasts = false;
  f = frame();
  EXPECT_NEAR(static_cast<int>(at(f, 20, 20) >> 24), 128, 2);
  EXPECT_TRUE(canvas->raycast({20, 20}).empty());
}

TEST_F(CanvasFixture, LayoutGroupsArrangeOnlyWhatChanged) {
  RectTransform* column = RectTransform::create("column", canvasRect->transform());
  column->anchorMin = column->anchorMax = {0, 1};
  column->pivot = {0, 1};
  auto* group = column->gameObject()->addComponent<VerticalLayoutGroup>();
  group->padding = {10, 10, 20, 20};
  group->spacing = 5;
  group->childForceExpandHeight = false;
  auto* fitter = column->gameObject()->addComponent<ContentSizeFitter>();
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  std::vector<RectTransform*> rows;
  for (float h : {100.0f, 50.0f, 70.0f}) {
    RectTransform* row = RectTransform::create("row", column->transform());
    row->gameObject()->addComponent<LayoutElement>()->preferredHeight = h;
    rows.push_back(row);
  }
  // An inactive row takes up neither its height nor a spacing, so only one gap of 5 remains
  // between the other two.
  rows[1]->gameObject()->setActive(false);
  canvas->updateLayout();
  EXPECT_NEAR(column->rect().height, 20 + 100 + 5 + 70 + 20, 1e-3f);
  const auto top = [](RectTransform* rt) { return rt->canvasCorners()[3].y; };
  EXPECT_NEAR(top(rows[0]), 1920 - 20, 1e-3f);
  EXPECT_NEAR(top(rows[2]), 1920 - 20 - 100 - 5, 1e-3f);
  EXPECT_NEAR(rows[2]->rect().width, 100 - 20, 1e-3f);  // column width 100 minus padding

  RectTransform* grid = RectTransform::create("grid", canvasRect->transform());
  grid->sizeDelta = {1000, 1000};
  auto* cells = grid->gameObject()->addComponent<GridLayoutGroup>();
  cells->cellSize = {200, 100};
  cells->spacing = {10, 10};
  cells->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  cells->constraintCount = 2;
  for (int i = 0; i < 5; ++i) RectTransform::create("cell", grid->transform());
  canvas->updateLayout();
  // Five cells in two columns need three rows, so the height is 3 * 100 + 2 * 10 = 320. The fifth
  // cell opens the third row, two steps of 110 below the top.
  EXPECT_EQ(cells->gridShape(), std::make_pair(2, 3));
  EXPECT_NEAR(cells->preferredSize(1), 320.0f, 1e-3f);
  const RectTransform* fifth = grid->transform()->child(4)->gameObject()->getComponent<RectTransform>();
  EXPECT_NEAR(fifth->canvasCorners()[3].y - grid->canvasCorners()[3].y, -220.0f, 1e-3f);

  // Nothing changed: no group is arranged again, so a child moved by hand stays moved until the
  // forced rebuild.
  const std::uint64_t arranged = group->arrangedSignature;
  canvas->updateLayout();
  EXPECT_EQ(group->arrangedSignature, arranged);
  rows[1]->gameObject()->setActive(true);
  canvas->updateLayout();
  EXPECT_NEAR(column->rect().height, 20 + 100 + 5 + 50 + 5 + 70 + 20, 1e-3f);
  rows[0]->gameObject()->getComponent<LayoutElement>()->ignoreLayout = true;
  // The rebuild is asked for on a row, not on the column, and must still reach the group that
  // arranges it. With the first row ignored, the second moves up to the padding.
  LayoutRebuilder::forceRebuildLayoutImmediate(rows[2]);
  EXPECT_NEAR(top(rows[1]), 1920 - 20, 1e-3f);
}

// The canvas keeps the list of elements its layout works on between passes: every change to the
// tree below it, and every changed text, still reaches the layout.
TEST_F(CanvasFixture, TheLayoutFollowsElementsAddedMovedRemovedAndRetextedAfterItsFirstPass) {
  RectTransform* column = RectTransform::create("column", canvasRect->transform());
  column->anchorMin = column->anchorMax = {0, 1};
  column->pivot = {0, 1};
  // This pass comes before the group exists, so the canvas has already gathered its elements once
  // and must notice each later addition.
  canvas->updateLayout();
  auto* group = column->gameObject()->addComponent<VerticalLayoutGroup>();
  group->childForceExpandHeight = false;
  const auto row = [](float height, Transform* parent) {
    RectTransform* rt = RectTransform::create("row", parent);
    rt->gameObject()->addComponent<LayoutElement>()->preferredHeight = height;
    return rt;
  };
  RectTransform* first = row(100, column->transform());
  canvas->updateLayout();
  EXPECT_NEAR(first->rect().height, 100, 1e-3f);
  column->gameObject()->addComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  canvas->updateLayout();
  EXPECT_NEAR(column->rect().height, 100, 1e-3f);

  RectTransform* elsewhere = RectTransform::create("elsewhere", canvasRect->transform());
  RectTransform* moved = row(40, elsewhere->transform());
  RectTransform* added = row(60, column->transform());
  canvas->updateLayout();
  EXPECT_NEAR(column->rect().height, 160, 1e-3f);
  moved->transform()->setParent(column->transform());
  // Order among siblings decides the stacking: the moved row of 40 now lies above the first one
  // and pushes its top down to 1880.
  moved->transform()->setAsFirstSibling();
  canvas->updateLayout();
  EXPECT_NEAR(column->rect().height, 200, 1e-3f);
  EXPECT_NEAR(first->canvasCorners()[3].y, 1920 - 40, 1e-3f);

  // destroy() takes effect during the next step, not at once, and that step also has to lay out
  // the rows that remain: 40 + 100.
  destroy(added->gameObject());
  game.step();
  EXPECT_NEAR(column->rect().height, 140, 1e-3f);

  RectTransform* label = RectTransform::create("label", first->transform());
  Text* text = label->gameObject()->addComponent<Text>();
  text->fontSize = 40;
  text->text = "Go";
  label->gameObject()->addComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  canvas->updateLayout();
  // The width is copied before the text changes, since the label's own rectangle is resized by the
  // next pass.
  const float shortWidth = label->rect().width;
  EXPECT_GT(shortWidth, 0.0f);
  text->text = "Go a long way";
  canvas->updateLayout();
  EXPECT_GT(label->rect().width, 2 * shortWidth);
}

TEST_F(CanvasFixture, TextDrawsWrapsAndRebuildsOnlyOnChange) {
  RectTransform* rt = RectTransform::create("label", canvasRect->transform());
  rt->sizeDelta = {1000, 600};
  Text* text = rt->gameObject()->addComponent<Text>();
  text->fontSize = 200;
  text->text = "Wide words wrap";
  text->alignment = TextAnchor::MiddleCenter;
  text->color = {1, 1, 0, 1};
  PixelBuffer f = frame();
  EXPECT_EQ(text->lineCount(), 3);
  EXPECT_EQ(text->lineStarts(), (std::vector<int>{0, 5, 11}));  // one word a line at 20 px in 100
  int lit = 0;
  // The label is 100 x 60 pixels around the middle of the screen at (54, 96), so these bounds
  // cover exactly its box. A pixel counts as lit when both red and green are strong, as they are
  // in yellow text.
  for (int y = 66; y < 126; ++y) {
    for (int x = 4; x < 104; ++x) {
      const std::uint32_t p = at(f, x, y);
      lit += (p >> 24) > 128 && ((p >> 16) & 0xFF) > 128 ? 1 : 0;
    }
  }
  EXPECT_GT(lit, 30);
  const std::size_t builds = text->rebuilds();
  // Colour is applied when drawing and leaves the glyph layout alone, while new words need exactly
  // one rebuild even though a whole frame is drawn.
  text->color = text->color.withAlpha(0.5f);
  frame();
  EXPECT_EQ(text->rebuilds(), builds);
  text->text = "Other";
  frame();
  EXPECT_EQ(text->rebuilds(), builds + 1);
  const float leftAligned = text->preferredWidth();
  EXPECT_GT(leftAligned, 100.0f);
  for (const TextAnchor alignment : {TextAnchor::MiddleCenter, TextAnchor::LowerRight}) {
    text->alignment = alignment;
    EXPECT_FLOAT_EQ(text->preferredWidth(), leftAligned) << "the width of the words, wherever they stand";
  }
  text->alignment = TextAnchor::UpperLeft;

  text->resizeTextForBestFit = true;
  // At 400 the sentence cannot fit, so the resolved size has to come out below the maximum while
  // the layout reports that it fits.
  text->resizeTextMaxSize = 400;
  text->text = "A sentence far too long for the box at four hundred";
  EXPECT_LT(text->resolvedFontSize(), 400);
  EXPECT_TRUE(text->layout().fits);
}

TEST_F(CanvasFixture, ShadowsDrawTheGlyphsAgainInTheirColour) {
  RectTransform* rt = RectTransform::create("shadowed", canvasRect->transform());
  rt->sizeDelta = {1000, 600};
  Text* text = rt->gameObject()->addComponent<Text>();
  text->text = "III";
  text->fontSize = 400;
  text->fontStyle = kFontBold;
  text->alignment = TextAnchor::MiddleCenter;
  // Each call draws a new frame and counts exact matches only, so blended glyph edges are left
  // out. The first count proves that the text itself adds no red.
  const auto count = [&](std::uint32_t colour) {
    const PixelBuffer f = frame();
    int n = 0;
    for (int y = 0; y < f.height; ++y) {
      for (int x = 0; x < f.width; ++x) n += f.at(x, y) == colour ? 1 : 0;
    }
    return n;
  };
  EXPECT_EQ(count(kRed), 0);
  Shadow* shadow = rt->gameObject()->addComponent<Shadow>();
  shadow->effectColor = {1, 0, 0, 1};
  // The shadow falls 6 pixels to the right and 6 down, far enough for it to show beside the bold
  // strokes that cover part of it.
  shadow->effectDistance = {60, -60};
  const int shadowed = count(kRed);
  EXPECT_GT(shadowed, 20);
  // The shadow is removed at once so that the red counted next can only come from the outline.
  destroyImmediate(shadow);
  Outline* outline = rt->gameObject()->addComponent<Outline>();
  outline->effectColor = {1, 0, 0, 1};
  outline->effectDistance = {30, -30};
  EXPECT_GT(count(kRed), 20);
}

TEST_F(CanvasFixture, SafeAreaFollowsInsetsAndScreenSize) {
  // Insets are in screen pixels; the third cuts from the top and the fourth from the bottom,
  // leaving 192 - 19.2 - 9.6 = 163.2 in height.
  Screen::setSafeAreaInsets({0, 0, 19.2f, 9.6f});
  RectTransform* safe = RectTransform::create("safe", canvasRect->transform());
  safe->gameObject()->addComponent<SafeAreaFitter>();
  game.step();
  EXPECT_NEAR(safe->screenRect().y, 9.6f, 1e-3f);
  EXPECT_NEAR(safe->screenRect().height, 192 - 28.8f, 1e-3f);
  // The insets are set through a static call and not on this game, so they are cleared here. The
  // checks above do not stop the test when they fail, so this line still runs.
  Screen::setSafeAreaInsets({});
  // The doubled width gives a scale of 216 / 1080 = 0.2, and the unchanged height of 192 pixels
  // then holds 960 canvas units.
  render.resize(216, 192);
  game.step();
  EXPECT_NEAR(canvasRect->rect().width, 1080.0f, 1e-3f);  // matches width: scale 0.2
  EXPECT_NEAR(canvasRect->rect().height, 960.0f, 1e-3f);
}

TEST(CanvasScalerExpand, KeepsTheWholeReferenceOnScreenInEveryWindowShape) {
  CanvasScaler scaler;
  scaler.screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
  struct Case {
    int width;
    int height;
    float scale;
  };
  // The smaller of width / 1080 and height / 1920 wins. For 1200 x 2000 these are about 1.11 and
  // 1.04, so the height decides; for 540 x 1920 they are 0.5 and 1, so the width does.
  const Case cases[] = {{1080, 1920, 1.0f}, {1200, 2000, 2000.0f / 1920.0f}, {1920, 1080, 1080.0f / 1920.0f},
                        {800, 600, 600.0f / 1920.0f}, {540, 1920, 0.5f}};
  for (const Case& c : cases) {
    const float scale = scaler.scaleFor(c.width, c.height);
    EXPECT_FLOAT_EQ(scale, c.scale) << c.width << "x" << c.height;
    EXPECT_LE(1080.0f * scale, c.width + 0.01f);
    EXPECT_LE(1920.0f * scale, c.height + 0.01f);
  }
}

}  // namespace
}  // namespace carom
