/*
 * Provides the playfield that ball and aiming tests run on, together with recorders for what the
 * launcher reports. The fixture builds walls, a lower edge and a bootstrapped launcher in a
 * headless game, and tests add blocks or launch single balls on top of that. Hits travel from a
 * collider's behaviour through a callback into the test block, turns go to the recording director,
 * and sounds and loops land in the fixture's own containers. The sound hooks are shared by the
 * whole process, so the destructor clears them.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/config/EnvironmentController.h"
#include "engine/notifications/NotificationServer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "playfield/balls/BallLauncher.h"
#include "playfield/balls/BallSounds.h"
#include "playfield/balls/BombThrower.h"
#include "playfield/balls/CollisionDelegate.h"
#include "playfield/balls/LowerEdgeCollector.h"
#include "playfield/balls/Physics2DBall.h"
#include "playfield/balls/WallCollider.h"
#include "playfield/physics/PlayfieldPhysics.h"
#include "tests/support/TestGame.h"

namespace carom::test {

// A block standing in for the block controller: takes the ball's damage through its collision
// behaviour and holds balls it is asked to capture.
class TestBlock : public Component {
 public:
  int hitPoints = 1000;
  int calls = 0;
  int callsWithoutBall = 0;
  // Both lists grow on each call, with or without a ball, so the same index in each describes the
  // same hit.
  std::vector<bool> ballDamageFlags;
  std::vector<bool> bombDamageFlags;
  std::vector<Physics2DBall*> randomized;

  void take(Physics2DBall* ball, bool ballDamage, bool bombDamage) {
    ++calls;
    ballDamageFlags.push_back(ballDamage);
    bombDamageFlags.push_back(bombDamage);
    // A call without a ball is still counted with its flags, but it costs no hit points and posts
    // no notification.
    if (ball == nullptr) {
      ++callsWithoutBall;
      return;
    }
    // The bounce counts even when the hit does no ball damage.
    ball->setBounceCount(ball->bounceCount() + 1);
    if (ballDamage) hitPoints -= ball->damageAmount();
    NotificationServer::instance().postNotification("BlockWasHit");
  }

 protected:
  void awake() override {
    addMessageHandler("capturedAnBall", [this](const std::any& argument) {
      // The cast out of the argument needs exactly a BlockBall pointer and throws on another type.
      // The downcast then relies on the sender passing a Physics2DBall.
      auto* ball = static_cast<Physics2DBall*>(std::any_cast<BlockBall*>(argument));
      ball->captured(transform()->position(), BlockType::ooze);
    });
    addMessageHandler("randomizeBall", [this](const std::any& argument) {
      randomized.push_back(static_cast<Physics2DBall*>(std::any_cast<BlockBall*>(argument)));
    });
  }
};

// Counts the turns the launcher hands back, answering like the default director.
class RecordingDirector : public TurnDirector {
 public:
  void turnDidBegin(int count) override {
    // The call is recorded first and then passed to the base class, so the default behaviour still
    // takes place.
    begun.push_back(count);
    TurnDirector::turnDidBegin(count);
  }
  void turnDidComplete(int bounces, bool bomb) override {
    completed.push_back({bounces, bomb});
    TurnDirector::turnDidComplete(bounces, bomb);
  }
  void returnRogueBall(Physics2DBall* ball) override {
    ++rogues;
    TurnDirector::returnRogueBall(ball);
  }
  bool isTutorialLevel() const override { return tutorial; }
  bool hasBounceVision() const override { return bounceVision; }
  // The magnet and button calls are only recorded and do not reach the base class.
  void moveMagnetIn(float delay) override { magnetIns.push_back(delay); }
  void moveMagnetOut() override { ++magnetOuts; }
  void moveGameButtonsIn(float) override { ++gameButtonsIn; }
  void moveGameButtonsOut(float) override { ++gameButtonsOut; }
  int gameButtonsIn = 0;
  int gameButtonsOut = 0;
  bool tutorial = false;
  bool bounceVision = false;
  std::vector<float> magnetIns;
  int magnetOuts = 0;
  std::vector<int> begun;
  std::vector<std::pair<int, bool>> completed;
  int rogues = 0;
};

// Loops by key with their volumes, as the audio layer would keep them.
class RecordingLoops : public SoundLoops {
 public:
  void playLooping(const std::string& key) override {
    volumes[key] = 1.0f;
    started.push_back(key);
  }
  void stopLooping(const std::string& key) override { volumes.erase(key); }
  bool isLooping(const std::string& key) const override { return volumes.contains(key); }
  float volume(const std::string& key) const override { return volumes.contains(key) ? volumes.at(key) : 0.0f; }
  void setVolume(const std::string& key, float volume) override { volumes[key] = volume; }
  float volumeAtFull(const std::string&) const override { return 1.0f; }
  // A key in this map counts as looping. Setting a volume inserts the key too, so a volume belongs
  // after playLooping and before stopLooping.
  std::map<std::string, float> volumes;
  // Stopping a loop removes nothing here, so the order of starts stays readable afterwards.
  std::vector<std::string> started;
};

// A headless playfield: walls and a ceiling, the lower edge, the launcher near the bottom.
class BallField : public ::testing::Test {
 public:
  static constexpr float kTop = 12.0f;
  static constexpr float kBottom = -10.75f;
  // The launcher stands 0.75 above the lower edge, so a ball leaving it starts inside the field.
  static constexpr float kLauncherY = -10.0f;

  BallField() : physics(test.game().addSystem<PhysicsSystem>()) {
    PlayfieldPhysics::applyLayers(physics.layers());
    BallSounds::setPlayer([this](const std::string& key) { sounds.push_back(key); });
    BallSounds::setLoops(&loops);
    const float x = PlayfieldPhysics::kWallX;
    wall("left wall", {{-x, kBottom}, {-x, kTop}});
    wall("right wall", {{x, kBottom}, {x, kTop}});
    wall("upperEdge", {{-x, kTop}, {x, kTop}});
    GameObject* lower = GameObject::create("lowerEdge");
    lower->setLayer(PlayfieldPhysics::kLowerEdgeLayer);
    lower->addComponent<EdgeCollider2D>(std::vector<Vector2>{{-x, kBottom}, {x, kBottom}});
    GameObject* launcherObject = GameObject::create("launcher");
    launcherObject->transform()->setPosition({0.0f, kLauncherY, 0.0f});
    launcher = launcherObject->addComponent<BallLauncher>();
    launcher->setDirector(&director);
    launcher->bootstrap();
    // The collector needs the launcher, so it is added only once that exists.
    lower->addComponent<LowerEdgeCollector>()->myLauncher = launcher;
    lower->addComponent<BombThrower>();
    // This counts the notification, independently of the turns that the director records.
    NotificationServer::instance().addObserver(launcherObject, "turnDidComplete",
                                               NotificationServer::SimpleAction([this] { ++turnsCompleted; }));
  }
  ~BallField() override {
    // The player and the loops refer to this fixture, and a call after its end would reach a
    // destroyed object. The preparer and the catalogue are set by single tests and cleared here on
    // their behalf.
    BallSounds::setPlayer(nullptr);
    BallSounds::setPreparer(nullptr);
    BallSounds::setLoops(nullptr);
    BallSounds::setCatalogue(nullptr);
  }

  void wall(const std::string& name, std::vector<Vector2> points) {
    GameObject* object = GameObject::create(name);
    object->setLayer(PlayfieldPhysics::kWallLayer);
    object->addComponent<EdgeCollider2D>(std::move(points));
    object->addComponent<WallCollider>();
  }

  // A static box standing for a block, wired to a collision behaviour of type D.
  template <class D = CollisionDelegate>
  TestBlock* block(Vector2 at, Vector2 size = {2.45f, 2.45f}, bool trigger = false) {
    GameObject* object = GameObject::create("block");
    object->transform()->setPosition({at.x, at.y, 0.0f});
    TestBlock* theBlock = object->addComponent<TestBlock>();
    // The collider and its behaviour sit on a child, which is why delegateOf searches the children
    // of the block.
    GameObject* child = GameObject::create("collider", object->transform());
    // The layer and the trigger flag are chosen together: a trigger goes on the pass-through
    // layer, a solid box on the block layer.
    child->setLayer(trigger ? PlayfieldPhysics::kPassThroughLayer : PlayfieldPhysics::kBlockLayer);
    child->addComponent<BoxCollider2D>(size)->setTrigger(trigger);
    child->addComponent<D>()->Setup([theBlock](Physics2DBall* ball, bool ballDamage, bool bombDamage) {
      theBlock->take(ball, ballDamage, bombDamage);
    });
    return theBlock;
  }

  template <class D>
  D* delegateOf(TestBlock* theBlock) {
    // The search is by type, so D has to match the behaviour that the block was created with.
    return theBlock->gameObject()->getComponentInChildren<D>();
  }

  void setEnv(const std::string& key, const std::string& value) {
    // The environment takes the value first and the key second, the reverse of this helper.
    EnvironmentController::instance().addEnvironmentValueForKey(value, key);
  }

  int soundCount(const std::string& key) const {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), key));
  }

  // One ball launched straight from `at` along `direction`, outside any throw bookkeeping but
  // known to the launcher, so rogue and stuck rules can hand it back.
  Physics2DBall* launchedBall(Vector2 at, Vector2 direction, BallType type = BallType::standard) {
    launcher->resetLevel(1);
    launcher->transform()->setPosition({at.x, at.y, 0.0f});
    // Angle 0 is straight up and left is positive, so x changes its sign: the direction (1, 1)
    // gives atan2(-1, 1) = -45 degrees. For a standard ball the direction has to lie within the
    // launcher's angle limits.
    launcher->setArrowLaunchAngle(std::atan2(-direction.x, direction.y) * 180.0f / 3.14159265f);
    launcher->startBallLaunch();
    // The first ball leaves inside startBallLaunch, so it can be fetched without a step. The
    // result is null if none left.
    Physics2DBall* ball = launcher->launchedBalls().empty() ? nullptr : launcher->launchedBalls().front();
    if (ball && type != BallType::standard) {
      ball->setBallType(type);
      // The kind is changed after the ball has left, so it is launched a second time from the same
      // place to fly as the new kind.
      ball->launchFrom({at.x, at.y, 0.0f}, direction, launcher->launchVelocity, launcher);
    }
    return ball;
  }

  TestGame test;
  // Belongs to the game above, which has to be declared first because this reference is taken from
  // it.
  PhysicsSystem& physics;
  RecordingDirector director;
  BallLauncher* launcher = nullptr;
  std::vector<std::string> sounds;
  RecordingLoops loops;
  int turnsCompleted = 0;
};

}  // namespace carom::test
