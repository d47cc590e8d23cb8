/*
 * Drives an Animator through small controllers built in code and reads the results from the
 * object's local position, the state info, the messages received and the log. The fixture's clips
 * write the same property, localPosition.x, with values far enough apart that x tells which clip
 * or layer is in force and how strongly. Time moves through game.step in frames of 0.1 s, apart
 * from one direct animator->step(0). State entries are recorded through a signal and events
 * through Listener.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

// Builds a clip with a single curve; the empty path means the animated object itself, where a name
// would mean a child.
std::shared_ptr<AnimationClip> clip(std::string name, float length, bool loop, AnimationCurve x) {
  auto c = std::make_shared<AnimationClip>();
  c->name = std::move(name);
  c->length = length;
  c->loop = loop;
  c->curves.push_back({"", "localPosition.x", std::move(x)});
  return c;
}

class Listener : public Component {
 public:
  std::vector<std::string> calls;
  Listener() {
    // The any_cast throws unless the event's argument is a std::string, so events named "bump"
    // must carry one.
    addMessageHandler("bump", [this](const std::any& a) { calls.push_back("bump " + std::any_cast<std::string>(a)); });
  }
};

// Frames of 0.1 s: "Idle" holds x at 0, "Pop" runs x from 0 to 10 over 1 s with an event at 0.5 s.
class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() : game(0.1) {
    auto controller = std::make_shared<AnimatorController>();
    controller->parameters = {{"go", AnimatorParameter::Type::Trigger, 0},
                              {"speed", AnimatorParameter::Type::Float, 1}};
    AnimatorLayer base;
    base.name = "Base";
    // Tangents of 10 match the slope between the keys, which makes the curve a straight line: x is
    // ten times the clip time, so 0.7 s reads 7.
    auto pop = clip("Pop", 1.0f, false, AnimationCurve({{0, 0, 10, 10}, {1, 10, 10, 10}}));
    pop->events.push_back({0.5f, "bump", std::string("half")});
    AnimatorState idle{"Idle", clip("Idle", 1.0f, true, AnimationCurve({{0, 0, 0, 0}})), 1.0f, {}};
    // This transition waits for the trigger alone and has no exit time, so it can leave Idle on
    // any frame.
    idle.transitions.push_back({"Pop", 0.0f, false, 1.0f, {{AnimatorCondition::Mode::If, "go", 0}}});
    AnimatorState popState{"Pop", pop, 1.0f, {}};
    // With no conditions, Pop goes back to Idle by itself once its normalized time reaches 1.
    popState.transitions.push_back({"Idle", 0.0f, true, 1.0f, {}});
    base.states = {idle, popState};
    AnimatorLayer overlay;
    overlay.name = "Overlay";
    // At weight 0 the constant 100 of "Lift" stays out of the pose until a test raises the weight.
    overlay.defaultWeight = 0.0f;
    overlay.states = {{"Lift", clip("Lift", 1.0f, true, AnimationCurve({{0, 100, 0, 0}})), 1.0f, {}}};
    controller->layers = {base, overlay};

    object = GameObject::create("animated");
    listener = object->addComponent<Listener>();
    animator = object->addComponent<Animator>();
    // Connected before setController, because setting the controller enters each layer's first
    // state and those entries must be recorded too.
    animator->stateEntered().connect(
        [this](int layer, const std::string& state) { entered.push_back(std::to_string(layer) + ":" + state); });
    animator->setController(controller);
  }
  float x() const { return object->transform()->localPosition().x; }

  TestGame game;
  GameObject* object = nullptr;
  Listener* listener = nullptr;
  Animator* animator = nullptr;
  std::vector<std::string> entered;
};

TEST_F(AnimatorTest, AnEventCallsItsHandlerOnTheFrameThatCrossesItsTimeOnce) {
  animator->play("Pop");
  std::vector<std::size_t> callsAfterFrame;
  for (int frame = 0; frame < 9; ++frame) {
    game.step();
    callsAfterFrame.push_back(listener->calls.size());
  }
  // Frames end at 0.1 ... 0.9 s of the clip; the one ending at 0.5 s makes the call.
  EXPECT_EQ(callsAfterFrame, (std::vector<std::size_t>{0, 0, 0, 0, 1, 1, 1, 1, 1}));
  EXPECT_EQ(listener->calls, std::vector<std::string>{"bump half"});
  // Nine frames of 0.1 s put Pop at 0.9 s, and 0.9 times 10 is 9.
  EXPECT_NEAR(x(), 9.0f, 1e-3f);
  EXPECT_NEAR(animator->getCurrentAnimatorStateInfo(0).normalizedTime, 0.9f, 1e-4f);
  // That makes eleven frames, one more than the clip's 1 s needs, so the exit does not hang on how
  // ten steps of 0.1 s add up in floating point.
  game.step(2);
  EXPECT_TRUE(animator->getCurrentAnimatorStateInfo(0).isName("Idle"));  // exit time reached
  EXPECT_EQ(listener->calls.size(), 1u);
}

TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionItStarts) {
  animator->setTrigger("go");
  // getBool also reads triggers: true while one is set and waiting, false once a transition has
  // used it up.
  EXPECT_TRUE(animator->getBool("go"));
  game.step();
  EXPECT_TRUE(animator->getCurrentAnimatorStateInfo(0).isName("Pop"));
  EXPECT_FALSE(animator->getBool("go"));
  // The first two entries come from setController in the fixture, one for each layer; only the
  // third is the trigger's doing.
  EXPECT_EQ(entered, (std::vector<std::string>{"0:Idle", "1:Lift", "0:Pop"}));
}

TEST_F(AnimatorTest, ACrossFadeChangesTheStateAndBlendsThePose) {
  // The third argument is a normalized start time: 0.5 of a 1 s clip is 0.5 s, where x is 5.
  animator->play("Pop", 0, 0.5f);
  // A step of zero length writes the pose without moving time on, so x can be checked before the
  // fade starts.
  animator->step(0);
  EXPECT_NEAR(x(), 5.0f, 1e-3f);
  animator->crossFadeInFixedTime("Idle", 0.4f);
  // The target counts as the current state from the moment the fade is asked for, while the old
  // state only lends its pose.
  EXPECT_TRUE(animator->getCurrentAnimatorStateInfo(0).isName("Idle"));
  EXPECT_TRUE(animator->isInTransition(0));
  game.step(2);  // halfway: Pop at 0.7 s (x 7) blended half into Idle (x 0)
  EXPECT_NEAR(x(), 3.5f, 1e-3f);
  // Four frames now cover the whole 0.4 s of the fade, so nothing of Pop is left in the pose.
  game.step(2);
  EXPECT_FALSE(animator->isInTransition(0));
  EXPECT_NEAR(x(), 0.0f, 1e-4f);
}

TEST_F(AnimatorTest, UpperLayersOverrideByWeightAndMistakesAreLogged) {
  const int overlay = animator->getLayerIndex("Overlay");
  ASSERT_EQ(overlay, 1);
  animator->setLayerWeight(overlay, 0.25f);
  game.step();
  // The overlay's 100 at weight 0.25 over the base layer's 0 gives 0.25 * 100 + 0.75 * 0 = 25.
  EXPECT_NEAR(x(), 25.0f, 1e-3f);
  Log::Capture log;
  animator->play("Nowhere");
  animator->setBool("go", true);  // a trigger, not a bool
  EXPECT_EQ(animator->getLayerIndex("Missing"), -1);
  EXPECT_TRUE(log.contains("no state \"Nowhere\""));
  EXPECT_TRUE(log.contains("no parameter \"go\""));
  EXPECT_TRUE(log.contains("no layer \"Missing\""));
}

// Idle holds one value and the overlay weighs nothing, so the animator rests; each change that
// moves the pose wakes it, and the time spent at rest still counts.
TEST_F(AnimatorTest, AtRestItOnlyCountsTimeAndEveryChangeWakesIt) {
  game.step(2);
  EXPECT_TRUE(animator->isAtRest());
  // Idle would put x back to 0, so the -4 survives only as long as the animator writes nothing.
  object->transform()->setLocalPosition({-4, 0, 0});
  game.step(3);
  // Two frames before the move and three after it make 0.5 s of the 1 s clip, so resting frames
  // are counted in full.
  EXPECT_NEAR(animator->getCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(x(), -4.0f);  // at rest nothing is written

  animator->setLayerWeight(1, 0.5f);
  game.step();
  // Half of the overlay's 100 over Idle's 0; the -4 set by hand is gone, as the pose is written
  // again.
  EXPECT_NEAR(x(), 50.0f, 1e-3f);
  EXPECT_FALSE(animator->isAtRest());
  animator->setLayerWeight(1, 0.0f);
  game.step(2);
  EXPECT_TRUE(animator->isAtRest());

  animator->setTrigger("go");
  // The frame that takes the trigger already moves Pop on, so six frames bring it to 0.6 s, past
  // the event at 0.5 s.
  game.step(6);
  EXPECT_TRUE(animator->getCurrentAnimatorStateInfo(0).isName("Pop"));
  EXPECT_NEAR(x(), 6.0f, 1e-3f);
  EXPECT_EQ(listener->calls, std::vector<std::string>{"bump half"});
  EXPECT_FALSE(animator->isAtRest());  // Pop leaves at its exit time
  // Fourteen frames after the trigger, 1.4 s, Pop's 1 s is over and the animator is back in the
  // unchanging Idle, where it can rest.
  game.step(8);
  EXPECT_TRUE(animator->getCurrentAnimatorStateInfo(0).isName("Idle"));
  EXPECT_TRUE(animator->isAtRest());

  // Switched off and on again, it writes its pose over whatever moved the object meanwhile.
  object->transform()->setLocalPosition({-4, 0, 0});
  animator->setEnabled(false);
  animator->setEnabled(true);
  game.step();
  EXPECT_FLOAT_EQ(x(), 0.0f);
}

TEST_F(AnimatorTest, AMissingChildIsLoggedOnceAndAnimatedOnceItIsThere) {
  auto controller = std::make_shared<AnimatorController>();
  AnimatorLayer base;
  base.name = "Base";
  auto sway = clip("Sway", 1.0f, true, AnimationCurve({{0, 3, 0, 0}}));
  // No child called "arm" exists yet, so this curve has nothing to write to while the one for x
  // must go on working.
  sway->curves.push_back({"arm", "localPosition.y", AnimationCurve({{0, 7, 0, 0}})});
  base.states = {{"Sway", sway, 1.0f, {}}};
  controller->layers = {base};
  GameObject* body = GameObject::create("body");
  auto* swaying = body->addComponent<Animator>();
  Log::Capture log;
  swaying->setController(controller);
  game.step(3);
  EXPECT_FLOAT_EQ(body->transform()->localPosition().x, 3.0f);
  // Three frames ran with the child missing, yet the complaint may appear once only, or it would
  // fill the log at frame rate.
  EXPECT_EQ(log.count("cannot animate \"localPosition.y\" at \"arm\""), 1);
  GameObject* arm = GameObject::create("arm", body->transform());
  // Both curves are constant and nothing is called on the animator, so adding the child must by
  // itself be enough to get the pose written.
  game.step();
  EXPECT_FLOAT_EQ(arm->transform()->localPosition().y, 7.0f);
  EXPECT_FLOAT_EQ(body->transform()->localPosition().x, 3.0f);
}

}  // namespace
}  // namespace carom
