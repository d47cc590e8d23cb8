// Physics step cost: the adapter against raw Box2D on the same playfield, and game time
// simulated per second of real time.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <random>
#include <vector>

#include "platform/physics/PhysicsWorld.h"
#include "playfield/physics/PlayfieldPhysics.h"

namespace carom {
namespace {

constexpr float kStep = PlayfieldPhysics::kFixedStep;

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
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(-8.0f + 16.0f * unit(random), -9.5f + 0.5f * unit(random));
    const float angle = (0.1f + 0.8f * unit(random)) * b2_pi;
    def.linearVelocity.Set(25.0f * std::cos(angle), 25.0f * std::sin(angle));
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

}  // namespace
}  // namespace carom
