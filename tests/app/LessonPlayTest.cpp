#include <gtest/gtest.h>

#include <optional>

#include "platform/core/Objects.h"
#include "platform/physics/Rigidbody2D.h"
#include "playfield/aim/DragInput.h"
#include "playfield/balls/Physics2DBall.h"
#include "playfield/tutorials/LevelTutorials.h"
#include "tests/app/PlayableGame.h"

namespace carom {
namespace {

// One lesson for the first block a ball damages or destroys; the overlay stays until the test ends it.
class OneHitLesson : public LevelTutorials {
 public:
  bool hasTutorials() override { return !given; }
  std::optional<AnimatedTutorialEvent> findTutorial(BlockController&, AnimatedTutorialTrigger trigger) override {
    // The onscreen and survive triggers are passed over, so the one lesson is kept for a trigger
    // that comes from a hit.
    if (given || trigger == AnimatedTutorialTrigger::onscreen || trigger == AnimatedTutorialTrigger::survive)
      return std::nullopt;
    given = true;
    AnimatedTutorialEvent lesson;
    lesson.triggerType = trigger;
    lesson.infoLocKey = "tut_damage";
    return lesson;
  }
  // Draws nothing and only stores the completion, so a filled pending tells the test that the
  // lesson has begun.
  void showHighlight(const AnimatedTutorialEvent&, Action completion) override { pending = std::move(completion); }

  bool given = false;
  Action pending;
};

// Compares with exactly zero, so even a slowly drifting ball counts as moving. Inactive balls and
// those without a body are left out.
bool anyBallMoves() {
  for (Physics2DBall* ball : findObjectsOfType<Physics2DBall>()) {
    const Rigidbody2D* body = ball->body();
    if (ball->gameObject()->activeInHierarchy() && body && body->velocity() != Vector2(0.0f, 0.0f)) return true;
  }
  return false;
}

using LessonPlayTest = PlayableGame;

TEST_F(LessonPlayTest, ALessonOnAHitBlockStopsTheThrowAndItsEndSetsTheBallsMovingAgain) {
  // In place of the shipped lessons, which the game installs as it boots.
  ASSERT_TRUE(bootToTheEnd());
  OneHitLesson lesson;
  // Declared after the lesson, so the handle is destroyed first, while the lesson still exists.
  const SlotHandle lessonSlot = LevelTutorials::install(lesson);
  MapPanel::tryStartLevel(1, "", "main");
  PlaytimeOverseer* director = PlaytimeOverseer::instance();
  ASSERT_TRUE(stepSeconds([] { return DragInput::isActiveAndWaitingForDragInput(); }, 10));
  const Vector3 from = director->characterBallLauncher()->transform()->position();
  const Vector3 to = director->lowestBlock()->worldPosition();
  // Aims straight from the launcher at the lowest block, so that the throw meets a block soon.
  aimAlong(to.x - from.x, to.y - from.y);
  ASSERT_TRUE(stepSeconds([&] { return static_cast<bool>(lesson.pending); }, 10)) << "no block was hit";
  EXPECT_TRUE(director->IsGameplayPaused());
  // Gives the balls twenty frames in which to move if the pause did not hold them.
  test.step(20);
  EXPECT_FALSE(anyBallMoves()) << "the lesson holds the balls";

  const LevelTutorials::Action end = std::move(lesson.pending);
  end();
  EXPECT_FALSE(director->IsGameplayPaused());
  test.step(2);
  EXPECT_TRUE(anyBallMoves()) << "the balls fly on after the lesson";
  EXPECT_TRUE(stepSeconds([] { return DragInput::isActiveAndWaitingForDragInput(); }, 60)) << "the throw never ended";
}

}  // namespace
}  // namespace carom
