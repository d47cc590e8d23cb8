/*
 * Drives the input system with synthetic pointer, key and SDL events and checks who reacts: a
 * canvas button, a scroll view, a world object or a key query. The routing tests follow one
 * pattern: inject, run game.step() so the queued input is delivered, then read counters or state.
 * The fixture sets a button in front of a raycaster that always hits, so its two counters tell
 * which side took a press. One test builds a game of its own instead, to go through camera and
 * physics, and the last checks key translation without a game.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/canvas/Button.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/core/Objects.h"
#include "platform/input/KeyTranslation.h"
#include "platform/input/PointerEvents.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "tests/platform/canvas/CanvasFixture.h"

namespace carom {
namespace {

// Screen pixels are a tenth of canvas units here.
class PointerRoutingTest : public CanvasFixture {
 protected:
  // The raycaster answers with the same object for every point, so any press the canvas lets
  // through raises worldPresses. With the button on pixels 10..50 x 10..30, the tests use (20, 20)
  // as a hit and (80, 80) or (80, 150) as a miss.
  PointerRoutingTest() {
    Image* image = box("button", 100, 100, 400, 200, {0, 0, 1, 1});  // pixels 10..50 x 10..30
    button = image->gameObject()->addComponent<Button>();
    button->onClick().connect([this] { ++clicks; });
    world = GameObject::create("world collider");
    worldEvents = world->addComponent<PointerEvents>();
    worldEvents->down.connect([this](const PointerEventData&) { ++worldPresses; });
    input.worldRaycaster = [this](Vector2) { return world; };
  }
  Button* button = nullptr;
  GameObject* world = nullptr;
  PointerEvents* worldEvents = nullptr;
  // Both counters run on through a test, so later expectations are totals and not the effect of
  // the last step alone.
  int clicks = 0;
  int worldPresses = 0;
};

TEST_F(PointerRoutingTest, AClickInsideTheButtonRunsItsHandlerOnce) {
  input.injectClickOn(*button->gameObject()->getComponent<RectTransform>());
  game.step();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(worldPresses, 0);
  // Idle frames must not deliver the same click again.
  game.step(3);
  EXPECT_EQ(clicks, 1);

  input.injectPointerDown({20, 20});
  input.injectPointerUp({80, 80});  // released elsewhere: no click
  game.step();
  EXPECT_EQ(clicks, 1);

  // The disabled button has to swallow the press: no click is counted, and the world object behind
  // it sees nothing either.
  button->interactable = false;
  input.injectClick({20, 20});
  game.step();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(worldPresses, 0);  // a disabled button still covers the world
}

// The button's tint follows every change that can gate it, each read once the frame ends: its own
// flag, groups above added, switched, ignoring theirs, moved away from and removed.
TEST_F(PointerRoutingTest, AButtonsTintFollowsTheGroupsAboveIt) {
  // Two plain levels go between canvas and button, so a group can later sit on either one.
  RectTransform* outer = RectTransform::create("outer", canvasRect->transform());
  RectTransform* inner = RectTransform::create("inner", outer->transform());
  button->transform()->setParent(inner->transform());
  const Rgba normal = button->colors.normalColor;
  const Rgba disabled = button->colors.disabledColor;
  // Every call runs a whole frame before reading, so changes made between two calls are seen
  // together, as their final state.
  const auto tint = [this] {
    game.step();
    return button->targetGraphic->stateTint;
  };
  EXPECT_EQ(tint(), normal);

  button->interactable = false;
  EXPECT_EQ(tint(), disabled);
  // The button's own flag is back on before the next reading, so the disabled tint there can only
  // come from the new group.
  button->interactable = true;
  CanvasGroup* outerGroup = outer->gameObject()->addComponent<CanvasGroup>();
  outerGroup->interactable = false;
  EXPECT_EQ(tint(), disabled) << "a group added above";
  outerGroup->interactable = true;
  EXPECT_EQ(tint(), normal) << "its flag set back";
  // The flag stays false while the component is switched off, so the normal tint shows that the
  // enabled state is checked before the flag. Switching it on again brings the old flag back into
  // force.
  outerGroup->interactable = false;
  outerGroup->setEnabled(false);
  EXPECT_EQ(tint(), normal) << "a disabled group gates nothing";
  outerGroup->setEnabled(true);
  EXPECT_EQ(tint(), disabled);

  CanvasGroup* innerGroup = inner->gameObject()->addComponent<CanvasGroup>();
  // The outer group still says false here; ignoring parents ends the walk upwards at the inner
  // group, so that flag no longer reaches the button.
  innerGroup->ignoreParentGroups = true;
  EXPECT_EQ(tint(), normal) << "the inner group starts afresh";
  innerGroup->ignoreParentGroups = false;
  EXPECT_EQ(tint(), disabled);

  // No flag changes in this part: the new parent alone has to refresh the tint, in both
  // directions.
  button->transform()->setParent(canvasRect->transform());
  EXPECT_EQ(tint(), normal) << "moved out from under the groups";
  button->transform()->setParent(inner->transform());
  EXPECT_EQ(tint(), disabled) << "and back";
  // The pointer dangles from here on, so outerGroup must not be touched again. The inner group
  // remains and gates nothing.
  destroyImmediate(outerGroup);
  EXPECT_EQ(tint(), normal) << "the group removed";
}

TEST_F(PointerRoutingTest, APressThatMovesBeyondTheThresholdIsADragNotAClick) {
  std::vector<std::string> seen;
  auto* events = button->gameObject()->addComponent<PointerEvents>();
  // The mask takes only the three drag kinds; the short movement at the end still clicks the
  // Button on the same object.
  events->accepted = kBeginDrag | kDrag | kEndDrag;
  events->beginDrag.connect([&](const PointerEventData&) { seen.push_back("begin"); });
  events->drag.connect(
      [&](const PointerEventData& e) { seen.push_back("drag " + std::to_string(static_cast<int>(e.position.x))); });
  events->endDrag.connect([&](const PointerEventData&) { seen.push_back("end"); });

  // Four moves of 10 pixels: the first already passes the threshold, so "begin" and "drag 30" come
  // from the same move. The last one, at x 60, is beyond the button's edge at 50 and still goes to
  // it, because the drag belongs to the object it began on.
  input.injectDrag({20, 20}, {60, 20}, 4);
  game.step();
  EXPECT_EQ(seen, (std::vector<std::string>{"begin", "drag 30", "drag 40", "drag 50", "drag 60", "end"}));
  EXPECT_EQ(clicks, 0);

  seen.clear();
  input.injectDrag({20, 20}, {25, 20}, 2);  // within the threshold: a click
  game.step();
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRoutingTest, CanvasElementsAboveTheWorldTakeThePress) {
  // Both clicks are delivered in one frame, yet each is routed by its own position: the first to
  // the button, the second past it to the world.
  input.injectClick({20, 20});
  input.injectClick({80, 150});
  game.step();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(worldPresses, 1);

  // With blocksRaycasts off, the press at (20, 20) falls through the button, taking the world's
  // total from 1 to 2.
  button->gameObject()->addComponent<CanvasGroup>()->blocksRaycasts = false;
  input.injectClick({20, 20});
  game.step();
  EXPECT_EQ(worldPresses, 2);

  // Once the fixture's raycaster is gone, nothing claims the point (80, 150), and the click ends
  // at the full screen target.
  input.worldRaycaster = nullptr;
  GameObject* fullScreen = GameObject::create("tap catcher");
  int taps = 0;
  fullScreen->addComponent<PointerEvents>()->click.connect([&](const PointerEventData&) { ++taps; });
  input.fullScreenTarget = fullScreen;
  input.injectClick({80, 150});
  game.step();
  EXPECT_EQ(taps, 1);
}

TEST(PointerRoutingWorld, PressesReachTheColliderUnderTheMainCameraByDefault) {
  TestGame game;
  game.game().addSystem<PhysicsSystem>();
  InputSystem& input = game.game().addSystem<InputSystem>();
  Screen::setSize(100, 200);
  // The size is half the visible height: 20 units over 200 pixels give the 10 pixels a unit.
  GameObject::create("camera")->addComponent<Camera>()->orthographicSize = 10.0f;  // 10 pixels a unit
  GameObject* block = GameObject::create("block");
  block->transform()->setPosition({2, 3, 0});
  block->addComponent<BoxCollider2D>(Vector2{1, 1});
  int presses = 0;
  block->addComponent<PointerEvents>()->down.connect([&](const PointerEventData&) { ++presses; });
  game.step();
  // Pixel (50, 100) is the middle of the screen, so (70, 130) lies 20 and 30 pixels from it, which
  // is (2, 3) in units.
  input.injectPointerDown({70, 130});  // world (2, 3)
  input.injectPointerUp({70, 130});
  // This one maps to (-3, -8), well clear of the block, so the count stays at one.
  input.injectPointerDown({20, 20});
  game.step();
  EXPECT_EQ(presses, 1);
  // The screen size is static and outlives this test, so the default goes back for the tests that
  // follow.
  Screen::setSize(RenderSurfaceOptions::kDefaultWidth, RenderSurfaceOptions::kDefaultHeight);
}

TEST_F(PointerRoutingTest, ScrollViewsDragTheirContentWithInertia) {
  Image* view = box("view", 0, 400, 1080, 400, {0, 0, 0, 0});
  auto* scroll = view->gameObject()->addComponent<ScrollRect>();
  // Only the horizontal axis is left to scroll: content of 3240 in a view of 1080 leaves the range
  // of 2160.
  scroll->vertical = false;
  Image* content = box("content", 0, 0, 3240, 400, {1, 1, 1, 1}, view->transform());
  scroll->content = content->gameObject()->getComponent<RectTransform>();
  std::vector<float> values;
  scroll->onValueChanged().connect([&](Vector2 v) { values.push_back(v.x); });
  game.step();
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);

  // The drag starts at the threshold (x 70); from there 44 px = 440 of the 2160 canvas units of range.
  input.injectPointerDown({80, 60});
  game.step();
  // One move a frame gives the view a movement over time, from which the glide after the release
  // gets its speed.
  for (float x : {70.0f, 50.0f, 26.0f}) {
    input.injectPointerMove({x, 60});
    game.step();
  }
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 440.0f / 2160.0f, 1e-3f);
  input.injectPointerUp({26, 60});
  // The drag alone reached about 0.2. Passing 0.3 takes 648 units, so at least 208 of them must
  // come from the glide.
  game.step(5);
  EXPECT_GT(scroll->horizontalNormalizedPosition(), 0.3f);  // it keeps gliding
  EXPECT_FALSE(values.empty());
  game.step(600);
  EXPECT_LE(scroll->horizontalNormalizedPosition(), 1.0f);
  // An exact comparison: the speed has to end at zero, not merely become small.
  EXPECT_EQ(scroll->velocity().x, 0.0f);

  // Values outside 0..1 are clamped.
  scroll->setHorizontalNormalizedPosition(2.0f);
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1.0f);
}

// A list narrower than its view, taller and shorter than it: 1 shows its top, 0 its bottom, and
// neither moves it sideways.
TEST_F(PointerRoutingTest, NormalisedPositionsPutTheContentsEdgeOnTheViewsEdgeAlongTheirOwnAxis) {
  for (const float height : {1500.0f, 300.0f}) {
    SCOPED_TRACE(height);
    // The view spans y 400..1000, and the list starts at x 100 + 50 = 150; these are the edges
    // expected below.
    Image* view = box("list view", 100, 400, 800, 600, {0, 0, 0, 0});
    auto* scroll = view->gameObject()->addComponent<ScrollRect>();
    Image* list = box("list", 50, 0, 700, height, {1, 1, 1, 1}, view->transform());
    const RectTransform* content = list->gameObject()->getComponent<RectTransform>();
    scroll->content = Ref<RectTransform>(list->gameObject()->getComponent<RectTransform>());
    game.step();
    // Counter-clockwise from the lower-left corner.
    const auto edges = [content] { return content->canvasCorners(); };
    // No step runs between setting and reading, so the setter has to take effect at once. For the
    // list of 300 the hidden height is negative (300 - 600), and reading the position back must
    // still give 1 and 0.
    scroll->setVerticalNormalizedPosition(1.0f);
    EXPECT_FLOAT_EQ(edges()[2].y, 1000.0f) << "the top edge on the view's";
    EXPECT_FLOAT_EQ(edges()[0].x, 150.0f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);
    scroll->setVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(edges()[0].y, 400.0f) << "the bottom edge on the view's";
    EXPECT_FLOAT_EQ(edges()[0].x, 150.0f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
    destroy(view->gameObject());
    // A frame runs after the destroy, before the next height builds a view in the same place.
    game.step();
  }
}

TEST_F(PointerRoutingTest, EscapeIsTheBackKeyForOneFrame) {
  input.injectKey(Key::Escape, true);
  game.step();
  EXPECT_TRUE(input.backKeyDown());
  EXPECT_TRUE(input.getKey(Key::Escape));
  // The key is still held here; only the one-frame "down" answer has gone.
  game.step();
  EXPECT_FALSE(input.backKeyDown());
  input.injectKey(Key::Escape, false);
  game.step();
  EXPECT_TRUE(input.getKeyUp(Key::Escape));
  EXPECT_TRUE(input.backKeyUp());
  EXPECT_FALSE(input.getKey(Key::Escape));
}

TEST_F(PointerRoutingTest, KeyEventsArriveAsOurKeysWithoutRepeats) {
  const auto keyEvent = [](Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.repeat = repeat ? 1 : 0;
    return event;
  };
  // Back and Escape both answer backKeyDown, each as its own key.
  input.handleEvent(keyEvent(SDL_KEYDOWN, SDLK_AC_BACK));
  input.handleEvent(keyEvent(SDL_KEYDOWN, SDLK_F11));
  game.step();
  EXPECT_TRUE(input.backKeyDown());
  EXPECT_TRUE(input.getKeyDown(Key::F11));

  input.handleEvent(keyEvent(SDL_KEYUP, SDLK_F11));
  // The repeat arrives after the release in the same frame. If it counted as a press, F11 would
  // read as held.
  input.handleEvent(keyEvent(SDL_KEYDOWN, SDLK_F11, true));
  game.step();
  EXPECT_TRUE(input.getKeyUp(Key::F11));
  EXPECT_FALSE(input.getKey(Key::F11));
}

TEST(KeyTranslation, MapsSdlKeysByMeaning) {
  // Both Enter keys share one Key, and SDL keys without a counterpart give Unknown instead of a
  // neighbour such as F12.
  const std::vector<std::pair<SDL_Keycode, Key>> cases = {
      {SDLK_a, Key::A},
      {SDLK_z, Key::Z},
      {SDLK_0, Key::Digit0},
      {SDLK_9, Key::Digit9},
      {SDLK_F1, Key::F1},
      {SDLK_F12, Key::F12},
      {SDLK_ESCAPE, Key::Escape},
      {SDLK_AC_BACK, Key::Back},
      {SDLK_RETURN, Key::Return},
      {SDLK_KP_ENTER, Key::Return},
      {SDLK_LALT, Key::LeftAlt},
      {SDLK_F13, Key::Unknown},
      {SDLK_PRINTSCREEN, Key::Unknown},
  };
  for (const auto& [sdl, key] : cases) EXPECT_EQ(KeyTranslation::fromSdl(sdl), key) << SDL_GetKeyName(sdl);
}

}  // namespace
}  // namespace carom
