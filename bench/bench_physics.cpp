// Physics step cost: the adapter against raw Box2D on the same playfield, and game time
// simulated per second of real time.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "bench/support/BenchGame.h"
#include "bench/support/ShippedGame.h"
#include "engine/random/KuldraRandom.h"
#include "meta/mapscreen/MapPanel.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "playfield/aim/DragInput.h"
#include "playfield/physics/PlayfieldPhysics.h"

namespace carom {
namespace {

constexpr float kStep = PlayfieldPhysics::kFixedStep;
constexpr float kLaunchSpeed = 25.0f;

// A ball as the launcher throws it: no gravity yet, at the launch speed.
template <class AddFixture>
void addBall(b2World& world, b2Vec2 position, float angle, AddFixture addFixture) {
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.position = position;
  def.linearVelocity.Set(kLaunchSpeed * std::cos(angle), kLaunchSpeed * std::sin(angle));
  def.gravityScale = 0.0f;
  def.fixedRotation = true;
  def.allowSleep = false;
  b2CircleShape circle;
  circle.m_radius = PlayfieldPhysics::kBallRadius;
  b2FixtureDef fixture;
  fixture.shape = &circle;
  fixture.density = 1.0f;
  fixture.restitution = PlayfieldPhysics::kBallBounciness;
  fixture.friction = PlayfieldPhysics::kBallFriction;
  fixture.filter.groupIndex = -1;  // raw Box2D's way to keep balls apart; the adapter uses layers
  addFixture(world.CreateBody(&def), fixture, PlayfieldPhysics::kBallLayer);
}

// Builds the scene on whichever world: a closed box, a 7 x 7 board of boxes, and balls.
template <class AddFixture>
void buildScene(b2World& world, int balls, AddFixture addFixture) {
  const float x = PlayfieldPhysics::kWallX;
  const b2Vec2 corners[4] = {{-x, -10.75f}, {x, -10.75f}, {x, 12.0f}, {-x, 12.0f}};
  b2BodyDef wallDef;
  b2Body* walls = world.CreateBody(&wallDef);
  for (int i = 0; i < 4; ++i) {
    b2EdgeShape edge;
    edge.SetTwoSided(corners[i], corners[(i + 1) % 4]);
    b2FixtureDef fixture;
    fixture.shape = &edge;
    addFixture(walls, fixture, PlayfieldPhysics::kWallLayer);
  }
  for (int column = 0; column < 7; ++column) {
    for (int row = 0; row < 7; ++row) {
      b2BodyDef def;
      def.position.Set((column - 3) * PlayfieldPhysics::kColumnWidth, -6.0f + row * 2.55f);
      b2PolygonShape box;
      box.SetAsBox(0.9f, 0.9f);
      b2FixtureDef fixture;
      fixture.shape = &box;
      addFixture(world.CreateBody(&def), fixture, PlayfieldPhysics::kBlockLayer);
    }
  }
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  for (int i = 0; i < balls; ++i) {
    const b2Vec2 position(-8.0f + 16.0f * unit(random), -9.5f + 0.5f * unit(random));
    addBall(world, position, (0.1f + 0.8f * unit(random)) * b2_pi, addFixture);
  }
}

class CountingSink : public ContactSink {
 public:
  void report(const ContactReport&) override { ++reports; }
  long reports = 0;
};

std::unique_ptr<PhysicsWorld> adapterScene(int balls) {
  auto world = std::make_unique<PhysicsWorld>(b2Vec2(PlayfieldPhysics::kGravityX, PlayfieldPhysics::kGravityY));
  PlayfieldPhysics::applyLayers(world->layers());
  buildScene(world->box2d(), balls, [&](b2Body* body, const b2FixtureDef& def, int layer) {
    b2FixtureDef plain = def;
    plain.filter = b2Filter();
    world->createFixture(body, plain, layer);
  });
  return world;
}

void BM_AdapterStep(benchmark::State& state) {
  auto world = adapterScene(static_cast<int>(state.range(0)));
  CountingSink sink;
  for (int i = 0; i < 50; ++i) world->step(kStep);  // past the launch bunching
  for (auto _ : state) {
    world->step(kStep);
    world->dispatch(sink);
  }
  benchmark::DoNotOptimize(sink.reports);
}

void BM_RawBox2dStep(benchmark::State& state) {
  b2World world(b2Vec2(PlayfieldPhysics::kGravityX, PlayfieldPhysics::kGravityY));
  buildScene(world, static_cast<int>(state.range(0)),
             [](b2Body* body, const b2FixtureDef& def, int) { body->CreateFixture(&def); });
  for (int i = 0; i < 50; ++i) world.Step(kStep, 8, 3);
  for (auto _ : state) world.Step(kStep, 8, 3);
}
// Side by side, each ball count adapter then raw, so drifting machine load hits both alike.
BENCHMARK(BM_AdapterStep)->Arg(10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBox2dStep)->Arg(10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AdapterStep)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBox2dStep)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AdapterStep)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBox2dStep)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AdapterStep)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBox2dStep)->Arg(300)->Unit(benchmark::kMicrosecond);

// A turn: balls flying for 15 s of game time. The rate counter is game seconds per real second.
void BM_AdapterTurn(benchmark::State& state) {
  constexpr float kTurnSeconds = 15.0f;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = adapterScene(static_cast<int>(state.range(0)));
    CountingSink sink;
    state.ResumeTiming();
    for (float t = 0.0f; t < kTurnSeconds; t += kStep) {
      world->step(kStep);
      world->dispatch(sink);
    }
    benchmark::DoNotOptimize(sink.reports);
  }
  state.counters["game_s_per_real_s"] = benchmark::Counter(kTurnSeconds, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_AdapterTurn)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);

// A layer as Box2D's own category and mask bits, for a world without the adapter's filter.
b2Filter layerFilter(const PhysicsLayers& layers, int layer) {
  b2Filter filter;
  filter.categoryBits = static_cast<std::uint16_t>(PhysicsLayers::bit(layer));
  filter.maskBits = static_cast<std::uint16_t>(layers.collisionMask(layer));
  return filter;
}

// Every enabled fixture of the live world on a bare Box2D world.
void copyBodies(PhysicsWorld& from, b2World& to) {
  for (b2Body* body = from.box2d().GetBodyList(); body; body = body->GetNext()) {
    b2BodyDef def;
    def.type = body->GetType();
    def.position = body->GetPosition();
    def.angle = body->GetAngle();
    def.linearVelocity = body->GetLinearVelocity();
    def.gravityScale = body->GetGravityScale();
    def.fixedRotation = body->IsFixedRotation();
    def.bullet = body->IsBullet();
    def.enabled = body->IsEnabled();
    b2Body* copy = to.CreateBody(&def);
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
      const FixtureTag* tag = PhysicsWorld::tagOf(fixture);
      if (!tag || !tag->enabled) continue;
      b2FixtureDef fixtureDef;
      fixtureDef.shape = fixture->GetShape();
      fixtureDef.density = fixture->GetDensity();
      fixtureDef.friction = fixture->GetFriction();
      fixtureDef.restitution = fixture->GetRestitution();
      fixtureDef.isSensor = fixture->IsSensor();
      fixtureDef.filter = layerFilter(from.layers(), tag->layer);
      copy->CreateFixture(&fixtureDef);
    }
  }
}

// Whether a ball at this point would start clear of every solid fixture.
bool clearForBall(b2World& world, b2Vec2 at) {
  struct Overlap : b2QueryCallback {
    bool found = false;
    bool ReportFixture(b2Fixture* fixture) override {
      found = found || !fixture->IsSensor();
      return !found;
    }
  } overlap;
  const float r = PlayfieldPhysics::kBallRadius + 0.05f;
  b2AABB box;
  box.lowerBound.Set(at.x - r, at.y - r);
  box.upperBound.Set(at.x + r, at.y + r);
  world.QueryAABB(&overlap, box);
  return !overlap.found;
}

// The floor under a frame of the real game: shipped level 1's bodies as the game built them, with
// 200 balls spread among its blocks, stepped by Box2D alone (no adapter, no contact events).
void BM_LevelOneBox2dFloor(benchmark::State& state) {
  BenchGame bench;
  KuldraRandom::seedUnseeded(20261226);
  if (!bootAsReturningPlayer(bench.game(), 1800)) {
    state.SkipWithError("the game never booted");
    return;
  }
  const auto stepUntil = [&bench](const auto& condition, int frames) {
    for (int frame = 0; frame < frames && !condition(); ++frame) bench.game().step();
    return condition();
  };
  MapPanel::tryStartLevel(1, "", "main");
  if (!stepUntil([] { return DragInput::isActiveAndWaitingForDragInput(); }, 3600) || !PhysicsSystem::current()) {
    state.SkipWithError("level 1 never offered the aim");
    return;
  }
  b2World world(b2Vec2(PlayfieldPhysics::kGravityX, PlayfieldPhysics::kGravityY));
  copyBodies(PhysicsSystem::current()->world(), world);
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const PhysicsLayers& layers = PhysicsSystem::current()->layers();
  const auto addFixture = [&layers](b2Body* body, const b2FixtureDef& def, int layer) {
    b2FixtureDef ball = def;
    const std::int16_t group = ball.filter.groupIndex;
    ball.filter = layerFilter(layers, layer);
    ball.filter.groupIndex = group;
    body->CreateFixture(&ball);
  };
  const float x = PlayfieldPhysics::kWallX - PlayfieldPhysics::kBallRadius;
  for (int placed = 0; placed < state.range(0);) {
    const b2Vec2 at(-x + 2.0f * x * unit(random), -10.0f + 21.0f * unit(random));
    if (!clearForBall(world, at)) continue;
    addBall(world, at, 2.0f * b2_pi * unit(random), addFixture);
    ++placed;
  }
  for (int i = 0; i < 50; ++i) world.Step(kStep, 8, 3);
  for (auto _ : state) world.Step(kStep, 8, 3);
  state.counters["bodies"] = world.GetBodyCount();
  state.counters["contacts"] = world.GetContactCount();
}
BENCHMARK(BM_LevelOneBox2dFloor)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace carom
