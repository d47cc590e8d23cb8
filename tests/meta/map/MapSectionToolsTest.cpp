/*
 * Checks the helpers that prepare and decorate a map section: laying dots along a curve, lifting
 * texts, starting decoration animations, placing the map rectangle, showing particles and routing
 * the path through buttons. Objects are built by hand, without booting a map. Components that act
 * on being enabled sit on an inactive object until their fields are set, and the test then
 * activates it and looks at the result. The two path tests share sectionWithCurve, which returns a
 * new section each time, so one test can use several.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/splines/SplinePath.h"
#include "meta/map/MapFullScreenParticles.h"
#include "meta/map/MapOffsetControl.h"
#include "meta/map/MapPathLayout.h"
#include "meta/map/MapPathRevealer.h"
#include "meta/map/MapRenderCullingController.h"
#include "meta/map/MapSection.h"
#include "meta/map/SetMapBlockAnimation.h"
#include "meta/map/SetMapBopAnimation.h"
#include "meta/map/SetMapWumbleBallAnimation.h"
#include "platform/animation/AnimationJson.h"
#include "platform/animation/Animator.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RawImage.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/files/Files.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

class MapSectionToolsTest : public ::testing::Test {
 protected:
  // A section with a straight 100-unit curve, a parent for its dots and a recipe for one dot.
  MapSection* sectionWithCurve() {
    GameObject* root = RectTransform::create("Map_Tools", nullptr)->gameObject();
    auto* section = root->addComponent<MapSection>();
    GameObject* curve = GameObject::create("PathGenerator", root->transform());
    // The points exist before the spline component is added, so it finds them as children from the
    // start.
    for (const float x : {0.0f, 50.0f, 100.0f}) GameObject::create("Point", curve->transform())->transform()->setLocalPosition({x, 0, 0});
    section->pathGenerator = Ref<SplinePath>(curve->addComponent<SplinePath>());
    section->pathSVGParent = Ref<Transform>(RectTransform::create("PathSVGParent", root->transform())->transform());
    // The recipe creates the dot under the parent it is given, so the parent's child count equals
    // the number of dots laid.
    section->pathNodeTemplate = [](Transform* parent) {
      return RectTransform::create("PathDot", parent)->gameObject()->addComponent<Image>()->gameObject();
    };
    return section;
  }

  static Animator* decorationAnimator(GameObject& object) {
    auto* animator = object.addComponent<Animator>();
    // Loads the shipped controller, so the state names expected below are checked against the real
    // asset.
    animator->setController(AnimationJson::loadController(std::filesystem::path(CAROM_ASSETS) / "animation/map_decoration.json"));
    return animator;
  }

  TestGame game;
};

TEST_F(MapSectionToolsTest, DotsFollowTheCurveAtTheirSpacingAndTheParentGetsTheRevealer) {
  MapSection* section = sectionWithCurve();
  section->dotDistance = 25.0f;
  // A child from an earlier drawing: it has to be gone as soon as drawPath returns, or the count
  // would be 5.
  RectTransform::create("Leftover", section->pathSVGParent.get());
  section->drawPath();
  const Transform* dots = section->pathSVGParent.get();
  ASSERT_EQ(dots->childCount(), 4u) << "at 0, 25, 50 and 75 along 100 units; the leftover is gone";
  // Dots start at the curve's beginning and none falls on its end: the last of the four stands at
  // 3 * 25 = 75, not at 100.
  EXPECT_NEAR(dots->child(3)->position().x, 75.0f, 0.5f);
  const auto* revealer = dots->gameObject()->getComponent<MapPathRevealer>();
  ASSERT_NE(revealer, nullptr);
  EXPECT_EQ(revealer->mapSection.get(), section);
}

TEST_F(MapSectionToolsTest, ASpacingOfZeroBecomesTheSmallestAndAMissingPieceLaysNothing) {
  MapSection* section = sectionWithCurve();
  // Zero would never advance along the curve. The smallest spacing is written back to the field,
  // and the cap on dots ends the row.
  section->dotDistance = 0.0f;
  section->generatePath(section->pathGenerator.get(), section->pathSVGParent.get());
  EXPECT_FLOAT_EQ(section->dotDistance, MapSection::kMinDotDistance);
  EXPECT_EQ(section->pathSVGParent->childCount(), static_cast<std::size_t>(MapSection::kMaxDots));

  MapSection* bare = sectionWithCurve();
  const auto recipe = bare->pathNodeTemplate;
  // These three calls lack one piece each: the curve, the parent, then the recipe. None may lay a
  // dot or add a revealer.
  bare->generatePath(nullptr, bare->pathSVGParent.get());
  bare->generatePath(bare->pathGenerator.get(), nullptr);
  bare->pathNodeTemplate = nullptr;
  bare->generatePath(bare->pathGenerator.get(), bare->pathSVGParent.get());
  EXPECT_EQ(bare->pathSVGParent->childCount(), 0u);
  EXPECT_EQ(bare->pathSVGParent->gameObject()->getComponent<MapPathRevealer>(), nullptr);
}

TEST_F(MapSectionToolsTest, TextsAreLiftedAboveTheRestOfTheSectionUnlessElevationIsOff) {
  for (const bool allowed : {true, false}) {
    GameObject* root = RectTransform::create("Map_Texts", nullptr)->gameObject();
    auto* section = root->addComponent<MapSection>();
    section->leftEdge = Ref<Transform>(RectTransform::create("LeftEdge", root->transform())->transform());
    section->rightEdge = Ref<Transform>(RectTransform::create("RightEdge", root->transform())->transform());
    section->rightEdge->setLocalPosition({900, 0, 0});
    RectTransform* button = RectTransform::create("LevelButton-[1]", root->transform());
    button->setAnchoredPosition({300, 0});
    Text* number = RectTransform::create("LevelNumber", button->transform())->gameObject()->addComponent<Text>();
    // Created after the button, so without lifting it would be the section's last child and be
    // drawn over the number.
    RectTransform::create("Art", root->transform())->gameObject()->addComponent<Image>();
    auto* culling = root->addComponent<MapRenderCullingController>();
    culling->allowTextElevation = allowed;
    // The setting is made and the buckets are filled before bootstrap, which is where the texts
    // change parent.
    culling->fillBuckets();
    ASSERT_EQ(culling->bucketList.size(), 10u);
    section->bootstrap();
    const Transform* parent = number->transform()->parent();
    if (allowed) {
      EXPECT_EQ(parent, root->transform());
      EXPECT_EQ(root->transform()->child(root->transform()->childCount() - 1), number->transform());
      // Changing the parent must keep the place on screen: the number stays at the button's 300
      // although it now hangs from the root.
      EXPECT_NEAR(number->transform()->position().x, 300.0f, 0.01f);
    } else {
      EXPECT_EQ(parent, button->transform());
    }
  }
}

TEST_F(MapSectionToolsTest, ABopStartsTheSwayItIsSetForOrOnOrOffTheBeatAtRandom) {
  struct Case {
    bool slow, fast;
    float draw;
    const char* state;
  };
  // The draw counts when neither sway is set, and it splits at one half: 0.49 gives the plain bop,
  // while 0.5 already belongs to the offset one.
  const Case cases[] = {{true, false, 0.0f, "Decoration_SlowSway"},
                        {false, true, 0.0f, "Decoration_FastSway"},
                        {false, false, 0.49f, "Decoration_Bop"},
                        {false, false, 0.5f, "Decoration_OffsetBop"}};
  for (const Case& c : cases) {
    GameObject* decoration = GameObject::create("Decoration");
    decoration->setActive(false);
    Animator* animator = decorationAnimator(*decoration);
    auto* bop = decoration->addComponent<SetMapBopAnimation>();
    bop->slowBop = c.slow;
    bop->fastBop = c.fast;
    // Replaces the random source before activation, because the state is chosen when the component
    // is enabled. The captured case outlives the loop body's use of it.
    bop->random = [&c] { return c.draw; };
    decoration->setActive(true);
    game.step(3);
    EXPECT_TRUE(animator->getCurrentAnimatorStateInfo(0).isName(c.state)) << c.state;
  }
  GameObject* still = GameObject::create("Still");
  // Without an Animator there is nothing to start; the test passes if adding the component and
  // stepping a frame do no harm.
  still->addComponent<SetMapBopAnimation>();
  game.step();
}

TEST_F(MapSectionToolsTest, BlockAndBallDecorationsSetTheirFlagsAndNeedAnAnimator) {
  // A minimal controller with both flags and one looping state. The flags have no default in the
  // text, so a true value read later comes from the components.
  const auto flags = AnimationJson::readController(
      R"({"name": "Flags", "parameters": [{"name": "vikingBlock", "type": "bool"}, {"name": "superWumbleBall", "type": "bool"}],
          "layers": [{"name": "Base", "defaultState": "Still", "states": [{"name": "Still", "clip": "Still"}]}],
          "clips": [{"name": "Still", "length": 1, "loop": true, "curves": []}]})");
  ASSERT_NE(flags, nullptr);
  GameObject* block = GameObject::create("Block");
  block->setActive(false);
  auto* blockAnimator = block->addComponent<Animator>();
  blockAnimator->setController(flags);
  // Set while the object is inactive, since the component hands its flag to the animator on
  // activation; no frame is stepped before the check.
  block->addComponent<SetMapBlockAnimation>()->vikingBlock = true;
  GameObject* ball = GameObject::create("Ball");
  ball->setActive(false);
  auto* ballAnimator = ball->addComponent<Animator>();
  ballAnimator->setController(flags);
  ball->addComponent<SetMapWumbleBallAnimation>()->superWumbleBall = true;
  block->setActive(true);
  ball->setActive(true);
  EXPECT_TRUE(blockAnimator->getBool("vikingBlock"));
  EXPECT_TRUE(ballAnimator->getBool("superWumbleBall"));
  // No Animator on this object: the component has to put up with that.
  GameObject::create("Bare")->addComponent<SetMapBlockAnimation>()->vikingBlock = true;
}

TEST_F(MapSectionToolsTest, OffADeviceOtherThanAnIPadTheOffsetPutsTheRectangleAtWorldYZero) {
  RectTransform* rect = RectTransform::create("MapRect", nullptr);
  // Three different values show that just y is changed and that x and z are kept.
  rect->transform()->setPosition({5, 40, 2});
  GameObject* holder = GameObject::create("Offset");
  holder->setActive(false);
  holder->addComponent<MapOffsetControl>()->parentRect = Ref<RectTransform>(rect);
  holder->setActive(true);
  EXPECT_EQ(rect->transform()->position(), (Vector3{5, 0, 2}));
}

TEST_F(MapSectionToolsTest, FullScreenParticlesShowTheirImageOnlyWhenAnEffectPlays) {
  RawImage* image = RectTransform::create("Particles", nullptr)->gameObject()->addComponent<RawImage>();
  // Hidden from the start, so the check below fails if the component switches the image on for an
  // effect that did not play.
  image->gameObject()->setActive(false);
  GameObject* holder = GameObject::create("MapParticles");
  holder->setActive(false);
  auto* particles = holder->addComponent<MapFullScreenParticles>();
  particles->particleRenderer = Ref<RawImage>(image);
  // The key names an effect, but no particle library is installed to play it, so the ID stays
  // empty too.
  particles->mapEffectParticleKey = "snowfall";
  holder->setActive(true);
  EXPECT_FALSE(image->gameObject()->activeSelf()) << "no particle library, no effect";
  EXPECT_TRUE(particles->particleID.empty());
}

TEST_F(MapSectionToolsTest, TheRouteRunsThroughTheChatThenTheChestAfterALevel) {
  MapSectionRecord record;
  record.path = {{0, 0}, {100, 0}, {200, 0}};
  record.buttons = {{.level = 1, .at = {0, 0}}, {.level = 2, .at = {100, 0}}, {.level = 3, .at = {200, 0}}};
  // The chat and the chest both follow level 2, and the route visits the chat first, then the
  // chest, before going on to level 3. The chest of level 9 has no level button in this section,
  // so its point at 400 is left out.
  record.narrativeButtons = {{.level = 2, .at = {130, 50}}};
  record.chestButtons = {{.level = 2, .at = {170, -50}}, {.level = 9, .at = {400, 0}}};
  const std::vector<Vector2> route = MapPathLayout::routeThroughButtons(record);
  EXPECT_EQ(route, (std::vector<Vector2>{{0, 0}, {100, 0}, {130, 50}, {170, -50}, {200, 0}}));

  // An unknown bop name makes the whole record fail, and the error quotes the word so that it can
  // be found in the data.
  std::string error;
  EXPECT_FALSE(MapSectionRecord::fromJson(
      R"({"name": "Map_X", "startLevel": 1, "endLevel": 1, "size": [10, 10], "ground": "a/b", "pathNode": "a/c",
          "edges": {"left": -5, "right": 5, "leftForSnapping": -5, "rightForSnapping": 5},
          "buttons": [{"level": 1, "at": [0, 0]}],
          "decorations": [{"art": "a/d", "at": [0, 0], "bop": "wobble"}]})",
      error));
  EXPECT_NE(error.find("wobble"), std::string::npos) << error;
}

}  // namespace
}  // namespace carom
