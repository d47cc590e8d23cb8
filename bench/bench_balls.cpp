// A whole throw of a large volley on a full board, simulated headless, and the per-frame cost of
// aiming.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/notifications/NotificationServer.h"
#include "platform/app/Game.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "playfield/aim/DragInput.h"
#include "playfield/aim/ForwardDragControl.h"
#include "playfield/balls/BallLauncher.h"
#include "playfield/balls/CollisionDelegate.h"
#include "playfield/balls/LowerEdgeCollector.h"
#include "playfield/balls/Physics2DBall.h"
#include "playfield/physics/PlayfieldPhysics.h"

namespace carom {
namespace {

// World-space top and bottom of the field. The launcher is placed at y = -10, 0.75 above the lower
// edge, and the first block row is centred at 10.5, 1.5 below the top wall.
constexpr float kTop = 12.0f;
constexpr float kBottom = -10.75f;

// Walls, lower edge and a launcher; with `rows` rows of seven blocks that count the hits, or
// every other cell of them (the balls then bounce among the blocks far longer).
BallLauncher* buildField(int rows, int& hits, bool checkered = false) {
  // The caller must already have added a PhysicsSystem to its game, because the layer rules are
  // written into whichever system is current.
  PhysicsSystem* physics = PhysicsSystem::current();
  PlayfieldPhysics::applyLayers(physics->layers());
  const float x = PlayfieldPhysics::kWallX;
  // Left, right and top only. The bottom is a separate object on its own layer, because it also
  // carries the collector that works with the launcher.
  for (const std::vector<Vector2>& points :
       {std::vector<Vector2>{{-x, kBottom}, {-x, kTop}}, std::vector<Vector2>{{x, kBottom}, {x, kTop}},
        std::vector<Vector2>{{-x, kTop}, {x, kTop}}}) {
    GameObject* wall = GameObject::create("wall");
    wall->setLayer(PlayfieldPhysics::kWallLayer);
    wall->addComponent<EdgeCollider2D>(points);
  }
  GameObject* launcherObject = GameObject::create("launcher");
  launcherObject->transform()->setPosition({0.0f, -10.0f, 0.0f});
  auto* launcher = launcherObject->addComponent<BallLauncher>();
  launcher->bootstrap();
  GameObject* lower = GameObject::create("lowerEdge");
  lower->setLayer(PlayfieldPhysics::kLowerEdgeLayer);
  lower->addComponent<EdgeCollider2D>(std::vector<Vector2>{{-x, kBottom}, {x, kBottom}});
  lower->addComponent<LowerEdgeCollector>()->myLauncher = launcher;
  for (int row = 0; row < rows; ++row) {
    for (int column = -3; column <= 3; ++column) {
      // Keeps cells whose row and column sum is even: row 0 keeps columns -2, 0 and 2, row 1 keeps
      // -3, -1, 1 and 3, so six rows hold 21 blocks instead of 42. The test is against zero
      // because a negative odd sum gives -1 in C++, not 1.
      if (checkered && (row + column) % 2 != 0) continue;
      GameObject* block = GameObject::create("block");
      block->setLayer(PlayfieldPhysics::kBlockLayer);
      block->transform()->setPosition(
          {column * PlayfieldPhysics::kColumnWidth, 10.5f - row * PlayfieldPhysics::kColumnWidth, 0.0f});
      block->addComponent<BoxCollider2D>(
          Vector2{PlayfieldPhysics::kBlockColliderSize, PlayfieldPhysics::kBlockColliderSize});
      // Blocks take no damage here, so the board stays full for the whole throw. The counter is
      // captured by reference and must outlive the stepping of the game.
      block->addComponent<CollisionDelegate>()->Setup([&hits](Physics2DBall* ball, bool, bool) {
        ++hits;
        ball->setBounceCount(ball->bounceCount() + 1);
        NotificationServer::instance().postNotification("BlockWasHit");
      });
    }
  }
  return launcher;
}

// Launch to the last ball back: simulated seconds per wall second is the "x_realtime" counter.
void BM_VolleyOnAFullBoard(benchmark::State& state) {
  const int balls = static_cast<int>(state.range(0));
  const bool checkered = state.range(1) != 0;
  double simulated = 0.0;
  double wall = 0.0;
  long totalHits = 0;
  for (auto _ : state) {
    // Every iteration builds its own game and field, so no throw inherits balls or positions from
    // the one before.
    Game game;
    game.addSystem<PhysicsSystem>();
    int hits = 0;
    BallLauncher* launcher = buildField(6, hits, checkered);
    launcher->resetLevel(balls);
    launcher->setArrowLaunchAngle(-33.0f);
    int turns = 0;
    // The flag that ends the stepping loop below; it has to be registered before the launch so the
    // end of the turn can't be missed.
    NotificationServer::instance().addObserver(launcher->gameObject(), "turnDidComplete",
                                               NotificationServer::SimpleAction([&turns] { ++turns; }));
    const double start = Time::time();
    const auto began = std::chrono::steady_clock::now();
    launcher->startBallLaunch();
    // The cap of 36,000 frames turns a throw that never completes into a reported error instead of
    // a hang.
    for (int frame = 0; frame < 60 * 600 && turns == 0; ++frame) game.step();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
    // Manual timing counts only the launch and the stepping, leaving out building and tearing down
    // the field.
    state.SetIterationTime(took.count());
    simulated += Time::time() - start;
    wall += took.count();
    totalHits += hits;
    if (turns == 0) state.SkipWithError("the throw did not end");
  }
  // Totals over all iterations: 20 simulated seconds run in 0.5 wall seconds would read 40. The
  // two counters after it are averages per throw.
  state.counters["x_realtime"] = simulated / wall;
  state.counters["sim_seconds"] = simulated / static_cast<double>(state.iterations());
  state.counters["hits"] = static_cast<double>(totalHits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_VolleyOnAFullBoard)
    ->Args({30, 0})
    ->Args({200, 0})
    ->Args({200, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// One frame of aiming: a drag move handled, the launch angle set and the frame run.
void BM_AimFrame(benchmark::State& state) {
  // One game serves all iterations, since aiming never launches a ball and the field stays as
  // built.
  Game game;
  game.addSystem<PhysicsSystem>();
  int hits = 0;
  BallLauncher* launcher = buildField(6, hits);
  launcher->resetLevel(10);
  GameObject* aim = GameObject::create("aim");
  auto* input = aim->addComponent<DragInput>();
  input->forwardControl = aim->addComponent<ForwardDragControl>();
  input->enableDragInput(true);
  input->forwardControl->lowFrequencyDragValue = 0.5f;
  input->beginDragAtPosition({0.0f, 0.0f}, true, 0.0f);
  float x = -5.0f;
  for (auto _ : state) {
    // Sweeps x from -5 to just past 5 in steps of 0.01, about a thousand frames, then jumps back,
    // so each drag differs from the last.
    x = x > 5.0f ? -5.0f : x + 0.01f;
    input->dragAtPosition({x, 0.0f}, true);
    game.step();
  }
  benchmark::DoNotOptimize(launcher->destinationLaunchAngle());
}
BENCHMARK(BM_AimFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace carom
