// The aim path preview recomputed with bounce vision over a full shipped board: every segment's
// circle cast, one frame of aiming each.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/BenchGame.h"
#include "engine/commands/Command.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "levels/catalogue/LevelMeta.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/files/Files.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "playfield/aim/AimPathTemplate.h"
#include "playfield/aim/BallPathNode.h"
#include "playfield/aim/DottedArrowPointer.h"
#include "playfield/balls/BallLauncher.h"
#include "playfield/balls/TurnDirector.h"
#include "playfield/board/SceneBlockTemplate.h"
#include "playfield/physics/PlayfieldPhysics.h"

namespace carom {
namespace {

constexpr float kFloor = -10.75f;
constexpr float kTop = 8.925f;
constexpr const char* kLevel = "50";

// Turns bounce vision on for the whole benchmark, whatever power-ups a real turn would have.
class BounceVisionDirector : public TurnDirector {
 public:
  bool hasBounceVision() const override { return true; }
};

// Reads the level list line by line and returns the first "_dlv3" entry whose id is kLevel. A
// missing file reads as empty text, and then, as when no entry matches, a default LevelMeta comes
// back; the block count in the benchmark is what catches that.
LevelMeta shippedLevel() {
  std::istringstream lines(Files::readText(Files::contentFolder() / "config" / "levels.txt").value_or(""));
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("_dlv3\t", 0) != 0) continue;
    LevelMeta level(Command(line, true, true, false), 3);
    if (level.levelID == kLevel) return level;
  }
  return {};
}

// Walls, floor, launcher with the preview, and the shipped level's rows down to the last row.
struct AimField {
  AimField() {
    // The physics system is added and its layers set before any edge is made, so the edges are
    // created under the final layer rules.
    PlayfieldPhysics::applyLayers(bench.game().addSystem<PhysicsSystem>().layers());
    const float x = PlayfieldPhysics::kWallX;
    // Four edges close the field: two sides and the top on the wall layer, the floor on its own
    // layer. They share corner points, which leaves no gap for a cast to slip through.
    edge(PlayfieldPhysics::kWallLayer, {{-x, kFloor}, {-x, kTop}});
    edge(PlayfieldPhysics::kWallLayer, {{x, kFloor}, {x, kTop}});
    edge(PlayfieldPhysics::kWallLayer, {{-x, kTop}, {x, kTop}});
    edge(PlayfieldPhysics::kLowerEdgeLayer, {{-x, kFloor}, {x, kFloor}});
    GameObject* launcherObject = GameObject::create("launcher");
    // The launcher stands 0.75 above the floor at -10.75, in the middle between the walls.
    launcherObject->transform()->setPosition({0.0f, -10.0f, 0.0f});
    launcher = launcherObject->addComponent<BallLauncher>();
    launcher->setDirector(&director);
    launcher->bootstrap();
    pointer = AimPathTemplate::build(*launcher, kFloor, nullptr);

    ProceduralLevelFactory& factory = ProceduralLevelFactory::addTo(*GameObject::create("Playfield"));
    factory.blockPool.bootstrap({std::make_shared<SceneBlockTemplate>(factory.transform(), BlockType::square)});
    factory.blockRowControl.bootstrap(Files::readText(Files::contentFolder() / "config" / "rows.txt").value_or(""));
    factory.resetLevel(shippedLevel());
    // A constant seed gives the rows the same random choices in each run, so timings can be
    // compared.
    factory.buildAllRows(std::uint64_t{20261226});
    // Every pass presents one row and then moves the board on by one, in the order prepare,
    // advance, finish. It stops at seven rows presented, or sooner when the level has none left.
    while (factory.rowsPresented < 7 && factory.rowsToCome() > 0) {
      factory.presentRow(false);
      factory.prepareAdvance(1);
      factory.advance(1);
      factory.finishAdvance(1);
    }
    blocks = factory.allActiveBlocks().size();
    launcher->showArrow();
    // The game is stepped after the board and arrow are in place, so this work falls outside the
    // timed loop.
    bench.game().step(2);
  }

  static void edge(int layer, std::vector<Vector2> points) {
    GameObject* object = GameObject::create("edge");
    object->setLayer(layer);
    object->addComponent<EdgeCollider2D>(std::move(points));
  }

  BenchGame bench;
  BounceVisionDirector director;
  BallLauncher* launcher = nullptr;
  DottedArrowPointer* pointer = nullptr;
  std::size_t blocks = 0;
};

// What the launcher does each frame while the player aims: face the angle, recompute the path.
void BM_AimPathRecompute(benchmark::State& state) {
  AimField field;
  // Marks the run as failed instead of timing a nearly empty board. The loop below then runs no
  // iterations.
  if (field.blocks < 10) state.SkipWithError("the shipped level filled too few cells");
  float angle = -75.0f;
  for (auto _ : state) {
    // Sweeps the aim so that the paths differ between iterations. From -75 the first angle timed
    // is -74.63; after 406 steps it reaches about 75.22, and the next iteration starts over at
    // -75.
    angle = angle >= 75.0f ? -75.0f : angle + 0.37f;
    field.launcher->setArrowLaunchAngle(angle);
    // The rotation is taken from the launcher's destination angle, so the angle has to be set
    // first and the path calculated last.
    field.launcher->transform()->setRotation(field.launcher->destinationLaunchAngle());
    field.pointer->calculateArrow();
    benchmark::DoNotOptimize(field.pointer->megascopeRootNode->hit().centroid);
  }
  state.counters["blocks"] = static_cast<double>(field.blocks);
  state.counters["segments"] = AimPathTemplate::kSegments;
}
// The time shown is for one whole recompute, with all its segments, not for a single cast.
BENCHMARK(BM_AimPathRecompute)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace carom
