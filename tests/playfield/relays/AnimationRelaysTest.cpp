/*
 * Exercises the small components through which animation clips and animator states reach the rest
 * of the game. Each test builds a few objects, calls a component directly or by message with a
 * boxed argument, and checks what came out: active props, layer weights, posted shakes, log lines
 * or a message to a parent. The notification server, the installed relay targets and the log level
 * are shared beyond a single object, so whatever a test puts there has to be taken back.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <vector>

#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "playfield/relays/AnimationEventScreenShake.h"
#include "playfield/relays/AnimationWumbleActivateObjects.h"
#include "playfield/relays/PlayEffectFromAnimationClip.h"
#include "playfield/relays/RelayTargets.h"
#include "tests/support/TestGame.h"
#include "ui/relays/AnimationSetUISVG.h"
#include "ui/relays/AnimatorCallBack.h"
#include "ui/relays/ExitAnimationSendMessage.h"

namespace carom {
namespace {

class AnimationRelaysTest : public ::testing::Test {
 protected:
  // The level is set by a static call and would outlast the test, so the destructor turns it back
  // to None. Tests that search the log need the messages let through.
  AnimationRelaysTest() { KDebug::SetLogLevel(KDebug::LogLevel::All); }
  ~AnimationRelaysTest() override {
    KDebug::SetLogLevel(KDebug::LogLevel::None);
  }
  TestGame game;
};

// A character with a base layer and an outfit layer that starts off.
std::shared_ptr<const AnimatorController> characterController() {
  // All states share one clip with nothing set on it, because the tests look only at state names
  // and layer weights.
  auto clip = std::make_shared<AnimationClip>();
  const auto state = [&clip](const char* name) {
    AnimatorState made;
    made.name = name;
    made.clip = clip;
    return made;
  };
  AnimatorLayer base{"Base", 1.0f, "Idle", {state("Idle"), state("Exit")}, {}};
  // Second in the list, so it has index 1, the index the weight checks use. Its starting weight of
  // 0 makes a later rise to 1 visible.
  AnimatorLayer mallet{"Mallet", 0.0f, "", {state("Hold")}, {}};
  return std::make_shared<const AnimatorController>(AnimatorController{"Character", {}, {base, mallet}});
}

// Offers the relays the animator a test has put in. The pointer is not owned and is null until
// set, so it must be filled before a relay relies on it.
struct CharacterTargets : RelayTargets {
  Animator* playerCharacterAnimator() override { return animator; }
  Animator* animator = nullptr;
};

// A character whose three child props fill two single fields and the one list of the component.
// The struct holds plain pointers and frees nothing, so the game objects outlive it.
struct Outfits {
  Outfits() {
    GameObject* character = GameObject::create("Wumble");
    props = character->addComponent<AnimationWumbleActivateObjects>();
    hammer = GameObject::create("Hammer", character->transform());
    glasses = GameObject::create("Sunglasses", character->transform());
    cone = GameObject::create("Cone", character->transform());
    props->hammer = hammer;
    props->sunglasses = glasses;
    props->trafficOutfitPeices = {Ref<GameObject>(cone)};
  }
  AnimationWumbleActivateObjects* props = nullptr;
  GameObject* hammer = nullptr;
  GameObject* glasses = nullptr;
  GameObject* cone = nullptr;
};

TEST_F(AnimationRelaysTest, OutfitPropsSwitchOnlyWhenTheListChanged) {
  Outfits o;
  o.props->addToCurrentOutfits(CharacterOutfit::Mallet, "Mallet");
  o.props->addToCurrentOutfits(CharacterOutfit::Sunglasses, "Mallet");
  o.props->updateActiveOutfits();
  EXPECT_TRUE(o.hammer->activeSelf());
  EXPECT_TRUE(o.glasses->activeSelf());
  EXPECT_FALSE(o.cone->activeSelf());
  // Switching the hammer off from outside exposes a needless update: if the unchanged list were
  // applied again, the hammer would come back on.
  o.hammer->setActive(false);
  o.props->updateActiveOutfits();  // nothing changed: nothing touched
  EXPECT_FALSE(o.hammer->activeSelf());
  // This takes effect without a call to updateActiveOutfits(). The glasses are checked because the
  // hammer is off already and would prove nothing.
  o.props->removeAllOutfits();
  EXPECT_FALSE(o.glasses->activeSelf());
}

TEST_F(AnimationRelaysTest, TheLastOutfitChangeLeavesItsLayerPendingUntilAClipEquipsIt) {
  Outfits o;
  GameObject* rig = GameObject::create("Rig");
  Animator* animator = rig->addComponent<Animator>();
  animator->setController(characterController());
  CharacterTargets targets;
  targets.animator = animator;
  // The animator sits on a separate rig, so the component gets it through the installed targets.
  // The handle is declared after the targets and is therefore destroyed before them.
  SlotHandle targetsSlot = RelayTargets::install(targets);

  o.props->equipAnimationOverride();  // nothing pending: nothing happens
  EXPECT_FLOAT_EQ(animator->getLayerWeight(1), 0.0f);

  o.props->addToCurrentOutfits(CharacterOutfit::Mallet, "Mallet");
  // Sunglasses were never added, yet removing them still replaces the pending change: Mallet gives
  // way to Base with weight 0.
  o.props->removeOutfit(CharacterOutfit::Sunglasses, "Base");
  EXPECT_EQ(o.props->animationLayerID, "Base");
  EXPECT_EQ(o.props->weight, 0);
  // Mallet is in the list already, but adding it again must make its layer pending once more.
  // Otherwise the clip's call would apply Base at 0 and layer 1 would stay at 0.
  o.props->addToCurrentOutfits(CharacterOutfit::Mallet, "Mallet");
  o.props->gameObject()->sendMessage("equipAnimationOverride");  // as a clip calls it
  EXPECT_FLOAT_EQ(animator->getLayerWeight(1), 1.0f);
  // Equipping uses up the pending layer, which brings the component back to the state where the
  // first call did nothing.
  EXPECT_FALSE(o.props->animationLayerID.has_value());
}

TEST_F(AnimationRelaysTest, HeavyShakeFromAClipPostsShakeShakeWithItsStrength) {
  GameObject* holder = GameObject::create("Boss");
  holder->addComponent<AnimationEventScreenShake>();
  std::vector<ShakeParams> shakes;
  GameObject* camera = GameObject::create("Camera");
  NotificationServer::instance().addObserver(camera, "ShakeShake", [&shakes](const std::any& payload) {
    // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
    // payload shows up as a missing entry in the list.
    if (const auto* params = std::any_cast<ShakeParams>(&payload)) shakes.push_back(*params);
  });
  // The clip's number becomes the duration, while the strength depends on the handler: 5 for the
  // heavy shake and 2 for the weak one.
  holder->sendMessage("triggerHeavyShakeFromAnimation", std::any(0.5f));
  holder->sendMessage("triggerWeakShakeFromAnimation", std::any(0.25f));
  ASSERT_EQ(shakes.size(), 2u);
  EXPECT_FLOAT_EQ(shakes[0].strength, 5.0f);
  EXPECT_FLOAT_EQ(shakes[0].duration, 0.5f);
  EXPECT_FLOAT_EQ(shakes[1].strength, 2.0f);
  NotificationServer::instance().removeObserver(camera, "ShakeShake");
}

TEST_F(AnimationRelaysTest, MissingEventsAndTargetsAreLoggedAndIgnored) {
  GameObject* holder = GameObject::create("Sign");
  auto* callbacks = holder->addComponent<AnimatorCallBack>();
  int calls = 0;
  // Two slots, the second one empty. Of the indexes 0, 1, 2 and -1 tried below, only 0 reaches a
  // callback, so the count ends at 1.
  callbacks->triggerEvent = {[&calls] { ++calls; }, nullptr};
  holder->sendMessage("animatorCallBack", std::any(0));
  callbacks->animatorCallBack(1);  // an empty event slot
  callbacks->animatorCallBack(2);
  callbacks->animatorCallBack(-1);
  EXPECT_EQ(calls, 1);
  // The number in brackets is the count of slots with the empty one included, so 2 is the first
  // index past the end.
  EXPECT_TRUE(game.log().contains("[AnimatorCallBack] Sign has no event 2 (it has 2)"));

  holder->addComponent<PlayEffectFromAnimationClip>()->finishPolymorphAnimation();
  EXPECT_TRUE(game.log().contains("[PlayEffectFromAnimationClip] No block above Sign"));

  holder->addComponent<AnimationSetUISVG>()->setSVG(nullptr);
  EXPECT_TRUE(game.log().contains("ERROR! there is no SVG asset set in the Animation Trigger Event: Sign"));
}

// Counts the exit messages that arrive at its own object. The handler is registered in awake(), so
// that must have run before a message is sent.
struct ExitListener : Component {
  void awake() override {
    addMessageHandler("AnimationDidExit", [this](const std::any&) { ++exits; });
  }
  int exits = 0;
};

TEST_F(AnimationRelaysTest, EnteringTheExitStateTellsTheObjectAndItsParents) {
  GameObject* panel = GameObject::create("Panel");
  ExitListener* listener = panel->addComponent<ExitListener>();
  GameObject* picture = GameObject::create("Picture", panel->transform());
  // The picture stays off until the controller and the state name are set, so the relay is
  // switched on with both in place.
  picture->setActive(false);
  Animator* animator = picture->addComponent<Animator>();
  animator->setController(characterController());
  picture->addComponent<ExitAnimationSendMessage>()->stateName = "Exit";
  picture->setActive(true);
  animator->play("Idle");
  EXPECT_EQ(listener->exits, 0);
  animator->play("Exit");
  // The listener is on the parent, so this count shows the message climbing from the picture. Idle
  // does not match the state name and left the count at 0.
  EXPECT_EQ(listener->exits, 1);
}

}  // namespace
}  // namespace carom
