// The real game's scene: level 1 of the shipped content booted as main boots it, with a volley of
// 200 balls launched by the player's drag at the launcher's own rate.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchGame.h"
#include "bench/support/ShippedGame.h"
#include "engine/random/KuldraRandom.h"
#include "levels/board/PooledBlock.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "meta/mapscreen/MapPanel.h"
#include "platform/app/Display.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderSystem.h"
#include "playfield/aim/DragInput.h"
#include "playfield/balls/BallLauncher.h"
#include "playfield/balls/BallType.h"
#include "playfield/balls/Physics2DBall.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "playfield/physics/PlayfieldPhysics.h"
#include "screens/hud/BottomBar.h"
#include "screens/hud/LootPickupNotes.h"
#include "screens/hud/ScreenClearMessage.h"
#include "screens/hud/TopBar.h"

namespace carom {
namespace {

constexpr int kBalls = 200;
constexpr int kFramesPerSecond = 60;

// Seconds of processor time the calling thread has used: the main thread's share of the work.
double threadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Seconds of processor time the whole process has used, every thread (a GL driver's too).
double processSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double peakResidentMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The game booted into level 1 with 200 balls in the launcher, headless or in a window.
class LevelOne {
 public:
  explicit LevelOne(int balls = kBalls, bool headless = true) : bench_({}, headless) {
    KuldraRandom::seedUnseeded(20261226);
    // The game opens on the map; level 1 starts through its gate, as its Play button does.
    if (!bootAsReturningPlayer(bench_.game(), 30 * kFramesPerSecond)) return;
    MapPanel::tryStartLevel(1, "", "main");
    ready_ = stepUntil([] { return DragInput::isActiveAndWaitingForDragInput(); }, 60 * kFramesPerSecond);
    PlaytimeOverseer* director = PlaytimeOverseer::instance();
    launcher_ = director ? director->characterBallLauncher() : nullptr;
    board_ = director ? director->levelBuilder() : nullptr;
    if (!launcher_ || !board_) ready_ = false;
    if (!ready_) return;
    while (launcher_->currentBallCount() < balls) launcher_->addBall(BallType::standard, 0.0f);
    // A player takes seconds to aim, and the sounds are made on their worker by then.
    if (AudioSystem* audio = AudioSystem::current()) audio->sounds().waitForRendering();
  }

  bool ready() const { return ready_; }
  Game& game() { return bench_.game(); }
  BallLauncher& launcher() { return *launcher_; }

  bool stepUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
      if (condition()) return true;
      step();
    }
    return condition();
  }

  // Seconds Box2D took in its own steps since the level was ready, as its profile times them.
  double box2dSeconds() const { return box2dMilliseconds_ / 1000.0; }

  // The player's bank shot off the left wall, sending the balls up behind the rows.
  void throwVolley() {
    const Vector3 from = launcher_->transform()->position();
    const Vector2 direction{-9.0f - from.x, 2.5f};
    const float length = std::hypot(direction.x, direction.y);
    const Vector3 pull{-6.0f * direction.x / length, 1.0f - 6.0f * direction.y / length, 0.0f};
    InputSystem::current()->injectDrag(screenOf({0.0f, 0.0f, 0.0f}), screenOf(pull), 12);
    stepUntil([this] { return launcher_->waitingForBalls(); }, 2 * kFramesPerSecond);
  }

  bool volleyIsOver() const { return !launcher_->waitingForBalls(); }

  // Every block the board shows holds out for good, and a lid just under the launcher sends each
  // ball that comes down back up: the whole volley stays in flight among the blocks.
  void holdTheVolleyOnTheBoard() {
    for (PooledBlock* block : board_->allActiveBlocks()) block->setHitPoints(1000000);
    GameObject* lid = GameObject::create("lid");
    lid->setLayer(PlayfieldPhysics::kWallLayer);
    const float x = PlayfieldPhysics::kWallX;
    const float y = launcher_->transform()->position().y - PlayfieldPhysics::kBallRadius - 0.05f;
    lid->addComponent<EdgeCollider2D>(std::vector<Vector2>{{-x, y}, {x, y}});
  }

  // Steps until the launcher has thrown its last ball, and two seconds more.
  void waitForTheLastLaunch() {
    stepUntil([this] { return !launcher_->ballsAreLaunching(); }, 60 * kFramesPerSecond);
    stepUntil([] { return false; }, 2 * kFramesPerSecond);
  }

  // Balls on the board that are still moving.
  int ballsInFlight() const {
    int count = 0;
    for (Physics2DBall* ball : findObjectsOfType<Physics2DBall>()) {
      if (ball->body() && ball->body()->velocity().magnitude() > 1.0f) ++count;
    }
    return count;
  }

 private:
  static Vector2 screenOf(Vector3 world) {
    const Vector3 screen = Camera::main()->worldToScreenPoint(world);
    return {screen.x, screen.y};
  }

  void step() {
    PhysicsSystem* physics = PhysicsSystem::current();
    const long stepsBefore = physics ? physics->stepCount() : 0;
    bench_.game().step();
    // A frame holds at most one fixed step here (50 Hz steps, 60 Hz frames), so the last step's
    // profile is the frame's.
    if (ready_ && physics && physics->stepCount() != stepsBefore) {
      box2dMilliseconds_ += static_cast<double>(physics->stepCount() - stepsBefore) *
                            physics->world().box2d().GetProfile().step;
    }
  }

  BenchGame bench_;
  double box2dMilliseconds_ = 0.0;
  bool ready_ = false;
  BallLauncher* launcher_ = nullptr;
  ProceduralLevelFactory* board_ = nullptr;
};

// The heads-up display's bars, banner and notes switched off, to weigh what they cost a frame.
void hideHud() {
  if (TopBar* top = TopBar::bar()) top->gameObject()->setActive(false);
  if (BottomBar* bottom = BottomBar::bar()) bottom->gameObject()->setActive(false);
  if (ScreenClearMessage* banner = findObjectOfType<ScreenClearMessage>()) banner->gameObject()->setActive(false);
  if (LootPickupNotes* notes = findObjectOfType<LootPickupNotes>()) notes->gameObject()->setActive(false);
}

enum class Timed { frameUndrawn, frameDrawn, drawingOnly, inWindow };

// One timed frame, apart so a profiler can count frames alone
// (valgrind --tool=callgrind --toggle-collect='*timedFrame*': its cost over its calls).
[[gnu::noinline]] void timedFrame(LevelOne& level, RenderSystem& render, Timed timed) {
  if (timed == Timed::drawingOnly) {
    render.renderFrame();
    return;
  }
  if (timed == Timed::frameDrawn) render.requestFrame();
  level.game().step();
}

// (a)/(b): one frame of level 1 with the volley's balls in flight, undrawn or drawn to the 1080x1920
// software target; or the drawing alone, with the game stepped untimed between pictures; or the
// whole frame in a window, drawn and shown by the renderer the game picks there. Without `hud` the
// heads-up display is off.
void runFrames(benchmark::State& state, Timed timed, bool hud = true, int balls = kBalls) {
  const bool window = timed == Timed::inWindow;
  if (window && !Display::available()) {
    state.SkipWithError("no display to open a window on");
    return;
  }
  LevelOne level(balls, !window);
  if (!level.ready()) {
    state.SkipWithError("level 1 never offered the aim");
    return;
  }
  if (!hud) hideHud();
  level.holdTheVolleyOnTheBoard();
  level.throwVolley();
  level.waitForTheLastLaunch();
  RenderSystem* render = RenderSystem::current();
  if (!render) {
    state.SkipWithError("the game has no renderer");
    return;
  }
  // The volley's art is rasterised by the time it is in flight: one frame drawn untimed.
  if (timed != Timed::frameUndrawn) render->renderFrame();
  // The frame's own time, not the display's pace.
  if (window) render->surface()->setVsync(false);
  // The turn ends now and then (a ball can slip past the lid): the next volley is thrown untimed.
  long samples = 0;
  long sampledInFlight = 0;
  long volleys = 1;
  long frame = 0;
  // The process's processor time over the timed frames, and the SDL draw calls they made.
  double processTime = 0.0;
  double timedSince = processSeconds();
  double drawCalls = 0.0;
  for (auto _ : state) {
    if (++frame % kFramesPerSecond == 0) {
      state.PauseTiming();
      processTime += processSeconds() - timedSince;
      if (level.volleyIsOver()) {
        level.throwVolley();
        level.waitForTheLastLaunch();
        ++volleys;
      }
      sampledInFlight += level.ballsInFlight();
      ++samples;
      timedSince = processSeconds();
      state.ResumeTiming();
    }
    if (timed == Timed::drawingOnly) {
      state.PauseTiming();
      level.game().step();
      state.ResumeTiming();
    }
    timedFrame(level, *render, timed);
    drawCalls += static_cast<double>(render->lastDraws().sdlDrawCalls());
  }
  processTime += processSeconds() - timedSince;
  const double frames = std::max(1.0, static_cast<double>(state.iterations()));
  state.counters["process_cpu_ms"] = 1000.0 * processTime / frames;
  if (timed != Timed::frameUndrawn) state.counters["draw_calls"] = drawCalls / frames;
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(render->surface()->sdl(), &info);
  state.SetLabel(std::string(info.name ? info.name : "?") + " " + std::to_string(render->surface()->width()) + "x" +
                 std::to_string(render->surface()->height()));
  state.counters["balls_in_flight"] =
      samples ? static_cast<double>(sampledInFlight) / static_cast<double>(samples) : level.ballsInFlight();
  state.counters["volleys"] = static_cast<double>(volleys);
  state.counters["peak_MiB"] = peakResidentMiB();
}

void BM_LevelOneFrameNothingDrawn(benchmark::State& state) { runFrames(state, Timed::frameUndrawn); }
BENCHMARK(BM_LevelOneFrameNothingDrawn)->Unit(benchmark::kMillisecond);

void BM_LevelOneFrameDrawn1080x1920(benchmark::State& state) { runFrames(state, Timed::frameDrawn); }
BENCHMARK(BM_LevelOneFrameDrawn1080x1920)->Unit(benchmark::kMillisecond);
// The first 120 frames after the volley's last launch counted out, for a profiler's figure a frame.
BENCHMARK(BM_LevelOneFrameDrawn1080x1920)
    ->Name("BM_LevelOneFrameDrawn1080x1920/frames:120")
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond);

void BM_LevelOneFrame400BallsNothingDrawn(benchmark::State& state) {
  runFrames(state, Timed::frameUndrawn, true, 2 * kBalls);
}
BENCHMARK(BM_LevelOneFrame400BallsNothingDrawn)->Unit(benchmark::kMillisecond);

// The same two frames with the heads-up display off: the difference is the display's cost.
void BM_LevelOneFrameNothingDrawnWithoutHud(benchmark::State& state) { runFrames(state, Timed::frameUndrawn, false); }
BENCHMARK(BM_LevelOneFrameNothingDrawnWithoutHud)->Unit(benchmark::kMillisecond);

void BM_LevelOneFrameDrawn1080x1920WithoutHud(benchmark::State& state) { runFrames(state, Timed::frameDrawn, false); }
BENCHMARK(BM_LevelOneFrameDrawn1080x1920WithoutHud)->Unit(benchmark::kMillisecond);
void BM_LevelOneDrawingOnly1080x1920(benchmark::State& state) { runFrames(state, Timed::drawingOnly); }
BENCHMARK(BM_LevelOneDrawingOnly1080x1920)->Unit(benchmark::kMillisecond);

// (d) In a window on the display (DISPLAY), by the renderer the game picks there; SDL_RENDER_DRIVER
// names another ("opengl"). Run it alone for its own peak memory.
void BM_LevelOneFrameInWindow(benchmark::State& state) { runFrames(state, Timed::inWindow); }
BENCHMARK(BM_LevelOneFrameInWindow)->Unit(benchmark::kMillisecond);

// The volley from the throw to its end, apart so a profiler can count this alone
// (valgrind --tool=callgrind --toggle-collect='*playVolley*').
[[gnu::noinline]] bool playVolley(LevelOne& level) {
  level.throwVolley();
  return level.stepUntil([&level] { return level.volleyIsOver(); }, 600 * kFramesPerSecond);
}

// (c) Launch to the last ball back on the board as level 1 builds it: simulated seconds per wall
// second is "x_realtime".
void volley(benchmark::State& state, int balls) {
  double simulated = 0.0;
  double wall = 0.0;
  double box2d = 0.0;
  double mainThread = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    auto level = std::make_unique<LevelOne>(balls);
    if (!level->ready()) {
      state.SkipWithError("level 1 never offered the aim");
      break;
    }
    state.ResumeTiming();
    const double start = Time::time();
    const auto began = std::chrono::steady_clock::now();
    const double threadBegan = threadSeconds();
    const bool over = playVolley(*level);
    mainThread += threadSeconds() - threadBegan;
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
    state.SetIterationTime(took.count());
    simulated += Time::time() - start;
    wall += took.count();
    box2d += level->box2dSeconds();
    state.PauseTiming();
    level.reset();
    state.ResumeTiming();
    if (!over) state.SkipWithError("the volley did not end");
  }
  state.counters["x_realtime"] = simulated / wall;
  // Without what workers took off the main thread.
  state.counters["main_thread_x_realtime"] = mainThread > 0.0 ? simulated / mainThread : 0.0;
  // The floor: the rate if Box2D's own step were all a frame did.
  state.counters["box2d_x_realtime"] = box2d > 0.0 ? simulated / box2d : 0.0;
  state.counters["sim_seconds"] = simulated / static_cast<double>(state.iterations());
}

void BM_LevelOneVolley(benchmark::State& state) { volley(state, kBalls); }
BENCHMARK(BM_LevelOneVolley)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// Twice the balls: how the game's own work grows with them.
void BM_LevelOneVolley400(benchmark::State& state) { volley(state, 2 * kBalls); }
BENCHMARK(BM_LevelOneVolley400)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace carom
