/*
 * Sets up the process-wide services for one game, drives its frames and takes everything down
 * again in the destructor. run() loops over step(), which runs one frame and then checks for a
 * quit or the frame limit. Window events and signals do not stop the loop directly: they go
 * through Application::quit(), so the wants-to-quit handlers can still refuse. With a window each
 * frame covers real time; headless it covers a fixed step.
 */
#include "platform/app/Game.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>

#include "platform/app/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/World.h"
#include "platform/device/Preferences.h"
#include "platform/files/FileWriter.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/log/LogFile.h"
#include "platform/scene/SceneManager.h"

namespace carom {
namespace {

Game* runningGame = nullptr;
// The type a signal handler may portably write. The handler only sets it, and runFrame() does the
// real work on the main thread.
volatile std::sig_atomic_t interrupted = 0;

// Ctrl-C, a polite kill or a closed terminal asks to quit like closing the window, so the game
// saves on the way out.
void onInterrupt(int) { interrupted = 1; }

// Steady time does not jump when the system clock is changed, so frame lengths cannot go negative.
std::int64_t steadyTicks() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

Game::Game(GameOptions options) : options_(std::move(options)), startTicks_(steadyTicks()) {
  if (runningGame) Log::error("[Game] a second game was started while one is running");
  runningGame = this;
  // World, application state and queue are process-wide, so anything left by an earlier game is
  // cleared first.
  World::get().reset();
  Application::reset();
  MainThreadQueue::clear();

  // The folder is chosen before the log starts, since the log file goes into it.
  if (!options_.dataFolder.empty()) Files::setDataFolder(options_.dataFolder);
  dataFolder_ = Files::dataFolder();
  if (options_.logToFile && !dataFolder_.empty()) LogFile::start(dataFolder_);
  if (!dataFolder_.empty()) {
    // A scratch file the writer is still filling is not a left one.
    FileWriter::shared().waitFor(dataFolder_);
    Files::removeLeftScratchFiles(dataFolder_);
  }
  if (!options_.headless) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {
      sdlEvents_ = true;
      Clock::instance().setRealtimeSource([this] { return secondsSinceStart(); });
    } else {
      Log::error(std::string("[Game] no video, running headless: ") + SDL_GetError());
      // Without video the game carries on headless, so the clock adjustment below and run() must
      // read the option after this point.
      options_.headless = true;
    }
  }
  // A long headless step is a choice, not a stall: never cut it.
  if (options_.headless) {
    Clock& clock = Clock::instance();
    // A frameStep of 0.5 raises a smaller limit to 0.5; a limit already larger stays.
    clock.maximumDeltaTime = std::max(clock.maximumDeltaTime, static_cast<float>(options_.frameStep));
  }
  Application::setPlaying(true);
}

Game::~Game() {
  // Systems shut down while the world still exists, the world is emptied while the system objects
  // still exist, and only then are they destroyed.
  for (auto& system : systems_) system->shutdown();
  World::get().reset();
  systems_.clear();
  // Nothing queued is lost on a clean exit; what the completions would tell has no one left to hear it.
  FileWriter::shared().drain();
  MainThreadQueue::clear();
  Application::reset();
  // Saved after the world is emptied, so preferences set during teardown are included, and before
  // the log stops and the data folder is put back.
  Preferences::device().save();
  DeviceClock::setNow(nullptr);
  if (sdlEvents_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  if (options_.logToFile) LogFile::stop();
  if (!options_.dataFolder.empty()) Files::setDataFolder({});
  runningGame = nullptr;
}

Game* Game::current() { return runningGame; }

double Game::secondsSinceStart() const { return static_cast<double>(steadyTicks() - startTicks_) * 1e-9; }

void Game::step() { step(options_.frameStep); }

void Game::step(double unscaledDelta) {
  if (finished_) return;
  runFrame(unscaledDelta);
  ++framesRun_;
  // Checked after the frame, so the frame in which a quit is granted runs to its end.
  if (Application::quitRequested() || (options_.maxFrames && framesRun_ >= *options_.maxFrames)) finish();
}

void Game::runFrame(double unscaledDelta) {
  if (interrupted) {
    // Cleared as it is used, so one signal makes one request; if a handler refuses, a second
    // Ctrl-C asks again.
    interrupted = 0;
    Application::quit();
  }
  World& world = World::get();
  Clock& clock = Clock::instance();
  clock.beginFrame(unscaledDelta);

  pumpWindowEvents();
  for (auto& system : systems_) system->pollInput();
  // Finished writes, queued work and scene changes are handled before any component runs, so this
  // frame's updates see their results.
  FileWriter::shared().deliverDueCompletions();
  MainThreadQueue::drain();
  SceneManager::processPendingOperations();

  world.runStarts();
  // May run several times in a frame or not at all, depending on the time the clock has gathered.
  while (clock.beginFixedStep()) {
    world.runFixedUpdate();
    for (auto& system : systems_) system->fixedStep(clock.fixedDeltaTime);
  }
  clock.endFixedSteps();

  // A second time, for components that the fixed steps created, before their first update.
  world.runStarts();
  world.runUpdate();
  for (auto& system : systems_) system->afterUpdate();
  world.routines().resume(RoutineScheduler::Phase::Update);
  world.runLateUpdate();
  world.sweep();

  for (auto& system : systems_) system->render();
  // Between render and present: the frame has been drawn but not yet shown.
  world.routines().resume(RoutineScheduler::Phase::EndOfFrame);
  for (auto& system : systems_) system->present();
}

void Game::pumpWindowEvents() {
  if (!sdlEvents_) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // Systems see each event before the game acts on it, a quit included.
    for (auto& system : systems_) system->handleEvent(event);
    if (event.type == SDL_QUIT) {
      Application::quit();
    } else if (event.type == SDL_WINDOWEVENT) {
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          Application::setFocused(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          Application::setFocused(false);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          Application::setPaused(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
          Application::setPaused(false);
          break;
        default:
          break;
      }
    }
  }
}

int Game::run() {
  interrupted = 0;
  std::signal(SIGINT, onInterrupt);
  std::signal(SIGTERM, onInterrupt);
  std::signal(SIGHUP, onInterrupt);
  if (options_.headless) {
    while (!finished_) step();
    return 0;
  }
  double last = secondsSinceStart();
  while (!finished_) {
    const double frameStart = secondsSinceStart();
    // Measured from frame start to frame start, so the wait below counts towards the next delta.
    // The first delta is close to zero.
    step(frameStart - last);
    last = frameStart;
    const int rate = Application::targetFrameRate();
    if (rate > 0) {
      // At a rate of 60 a frame has about 16.7 ms; if its work took 5 ms, the wait is about 11.7
      // ms. A frame that ran over does not wait.
      const double wait = frameStart + 1.0 / rate - secondsSinceStart();
      if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
  }
  return 0;
}

void Game::finish() {
  if (finished_) return;
  // Announced first, so listeners still see isPlaying() as true and finished() as false.
  Application::beginQuitting();
  finished_ = true;
  Application::setPlaying(false);
}

}  // namespace carom
