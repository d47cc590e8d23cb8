/*
 * Checks what happens around the game's going away and coming back: the order in which pausables
 * are told, the clock is stamped and the state is saved. Recording fakes append to one shared
 * event list, so a single comparison covers both order and count. The first half calls the pause
 * controller directly with a fake state store. The second half quits a whole game by call, by
 * signal and by window close, using the real state store and a recording cloud. Nothing is
 * broadcast until the controller has been told that booting is complete, so most tests do that
 * first and then clear the list.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/logging/KDebug.h"
#include "foundation/clock/KTimer.h"
#include "foundation/clock/TimeController.h"
#include "foundation/pause/ApplicationPauseController.h"
#include "foundation/state/GameStateController.h"
#include "foundation/state/ICloudSaveProvider.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "tests/foundation/clock/ClockFakes.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

using namespace std::chrono_literals;
using Events = std::vector<std::string>;

// Writes what it is told into a shared list; may be set to fail.
class RecordingPausable : public Component, public IPauseable {
 public:
  // The event is recorded before the throw, so a failing pausable still appears in the list and
  // the full broadcast can be compared unchanged.
  void prepareForPause() override {
    events->push_back(gameObject()->name() + " pause");
    if (writesState) GameStateController::setPlayerStringForKey(gameObject()->name(), "paused");
    if (fails) throw std::runtime_error("out of disk");
  }
  void appDidReturnFromPause() override {
    events->push_back(gameObject()->name() + " return");
    // Copies the count at the moment of the call, which shows whether the timer had already been
    // moved on by then.
    if (watchedTimer) cyclesSeenOnReturn = watchedTimer->timerDidCompleteCycles;
  }

  Events* events = nullptr;
  bool fails = false;
  bool writesState = false;
  const KTimer* watchedTimer = nullptr;
  // -1 stands for no return seen, as a real count starts at 0.
  int cyclesSeenOnReturn = -1;
};

// The scene the broadcaster works in: a clock, the broadcaster and three pausables, with the trusted
// time and the state store recording into the same list.
struct PauseScene {
  // The members below have built the clock and the controller before this body runs, so
  // registering works here. Registration order is the order of the broadcast that the tests
  // expect.
  explicit PauseScene(Events& events) : events(events) {
    trusted.onReturn = [&events] { events.push_back("trusted time check"); };
    store.onSave = [this, &events] {
      events.push_back(std::string("save") + (store.saves.back() ? " with cloud" : ""));
      // Notes whether the `ts1` stamp was already in the store when the save ran; looking
      // afterwards could not tell the order.
      stampAtSave = store.dates.contains("ts1");
    };
    for (const char* name : {"hearts", "offers", "sound"}) {
      auto* pausable = GameObject::create(name)->addComponent<RecordingPausable>();
      pausable->events = &events;
      pausables.push_back(pausable);
      ApplicationPauseController::registerForPauses(pausable);
    }
  }

  Events& events;
  FakeTrustedTime trusted;
  FakeStateStore store;
  TimeController* clock = GameObject::create("TimeController")->addComponent<TimeController>();
  ApplicationPauseController* controller =
      GameObject::create("ApplicationPauseController")->addComponent<ApplicationPauseController>();
  std::vector<RecordingPausable*> pausables;
  bool stampAtSave = false;
};

// One complete pause: each pausable in registration order, then one save that includes the cloud.
const Events kPauseBroadcast = {"hearts pause", "offers pause", "sound pause", "save with cloud"};

class ApplicationPauseControllerTest : public ::testing::Test {
 protected:
  void SetUp() override { KDebug::SetLogLevel(KDebug::LogLevel::All); }
  void TearDown() override { KDebug::SetLogLevel(KDebug::LogLevel::None); }

  // Declaration order counts: the game must exist before the scene creates objects, and the list
  // before the scene keeps a reference to it. Destruction runs the other way round.
  TestGame test;
  Events events;
  PauseScene scene{events};
};

TEST_F(ApplicationPauseControllerTest, SignalsBeforeTheFirstBootAreIgnored) {
  Application::setPaused(true);
  Application::setPaused(false);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(scene.store.dates.empty());
}

TEST_F(ApplicationPauseControllerTest, BootCompletionSimulatesTheAbsenceBeforeTellingThePausables) {
  KTimer hearts(30.0f);
  TimeController::startTimer(&hearts);
  // Both stamps lie 100 s before the trusted time, and the timer runs 30 s, so three full cycles
  // fit (90 s). `hearts` must already see 3 when it is told of the return.
  scene.store.dates["ts1"] = scene.trusted.utc - 100s;
  scene.store.dates["tclkg"] = scene.trusted.utc - 100s;
  scene.pausables[0]->watchedTimer = &hearts;

  scene.controller->appDidCompleteBooting();
  EXPECT_EQ(events, (Events{"trusted time check", "hearts return", "offers return", "sound return"}));
  EXPECT_EQ(scene.pausables[0]->cyclesSeenOnReturn, 3);
  // The timer is a local variable, so it leaves the clock before it goes out of scope.
  TimeController::endTimer(&hearts);
}

TEST_F(ApplicationPauseControllerTest, PauseStampsTellsInOrderThenSavesWithTheCloud) {
  scene.controller->appDidCompleteBooting();
  // Drops what the boot itself recorded, so the list holds the pause alone.
  events.clear();
  Application::setPaused(true);
  EXPECT_EQ(events, kPauseBroadcast);
  EXPECT_TRUE(scene.stampAtSave);
  EXPECT_EQ(scene.store.dates["ts1"], scene.trusted.utc);
  EXPECT_TRUE(test.log().contains("[ApplicationPauseController] Application is entering background"));

  events.clear();
  scene.controller->prepareToGoAway();  // a second pause broadcasts again
  EXPECT_EQ(events, kPauseBroadcast);
}

TEST_F(ApplicationPauseControllerTest, RegistrationsAreKeptAsMade) {
  scene.controller->appDidCompleteBooting();
  // Registrations are not merged: `hearts` is in the list twice and hears twice. `offers` is taken
  // out and `sound` no longer exists, yet the save still follows.
  ApplicationPauseController::registerForPauses(scene.pausables[0]);  // told twice
  ApplicationPauseController::deregisterForPauses(scene.pausables[1]);
  destroyImmediate(scene.pausables[2]->gameObject());  // gone: skipped
  events.clear();
  scene.controller->prepareToGoAway();
  EXPECT_EQ(events, (Events{"hearts pause", "hearts pause", "save with cloud"}));
}

TEST_F(ApplicationPauseControllerTest, AFailingPausableCostsNeitherTheOthersNorTheSave) {
  scene.controller->appDidCompleteBooting();
  // The middle one of three throws, so the test sees both that the one after it is told and that
  // the save runs. The exception's text ends up in the log.
  scene.pausables[1]->fails = true;
  events.clear();
  scene.controller->prepareToGoAway();
  EXPECT_EQ(events, kPauseBroadcast);
  EXPECT_TRUE(test.log().contains("[ApplicationPauseController] prepareForPause failed: out of disk"));
}

// Makes its request once, on the third frame, when the game is already running. If the game is
// still going after 100 frames it quits by itself, so a request without effect fails on `timedOut`
// and does not hang the test run.
class QuitRequester : public Component {
 public:
  std::function<void()> request;
  int frames = 0;
  bool timedOut = false;

 protected:
  void update() override {
    if (++frames == 3) request();
    if (frames > 100 && !timedOut) {
      timedOut = true;
      Application::quit();
    }
  }
};

// A quit ends the process's singletons for good, so each quit runs in a child process of its own;
// the child's failed expectations become its exit code.
#define EXPECT_IN_CHILD_PROCESS(body)                      \
  EXPECT_EXIT(                                             \
      {                                                    \
        KDebug::SetLogLevel(KDebug::LogLevel::All);        \
        body;                                              \
        std::fflush(nullptr);                              \
        std::_Exit(::testing::Test::HasFailure() ? 1 : 0); \
      },                                                   \
      ::testing::ExitedWithCode(0), "")

// A ready cloud store that records each upload into the shared list.
class RecordingCloud : public ICloudSaveProvider {
 public:
  explicit RecordingCloud(Events& events) : events(events) {}
  bool CloudSaveIsReady() override { return true; }
  void SetCloudSaveStringForKey(std::string_view key, std::string_view text) override {
    // Keeps the latest game state text so it can be searched; other keys are ignored.
    if (key == "gamestate") uploadedState = std::string(text);
  }
  std::optional<std::string> GetCloudSaveStringForKey(std::string_view) override { return std::nullopt; }
  // Records the call and drops the completion callback, so no answer ever comes back.
  void UploadCloudSave(std::function<void(bool)>) override { events.push_back("upload"); }

  Events& events;
  std::string uploadedState;
};

// The game's own state store, loaded from the data folder, with pausables that write into it.
struct StoredPauseScene {
  explicit StoredPauseScene(Events& events) : cloud(events) {
    auto* state = GameObject::create("GameStateController")->addComponent<GameStateController>();
    bool loaded = false;
    // Loading has to finish inside this call, which the next line checks, because the components
    // created below are used straight away.
    state->bootstrap(BootCompletion("GameStateController", [&loaded] { loaded = true; }));
    EXPECT_TRUE(loaded);
    // Added after loading, so the state comes from the data folder. The store keeps a pointer to a
    // member of this struct, which therefore has to outlive its use.
    state->cloudSaveProviders.push_back(&cloud);
    GameObject::create("TimeController")->addComponent<TimeController>();
    controller = GameObject::create("ApplicationPauseController")->addComponent<ApplicationPauseController>();
    for (const char* name : {"hearts", "offers", "sound"}) {
      auto* pausable = GameObject::create(name)->addComponent<RecordingPausable>();
      pausable->events = &events;
      pausable->writesState = true;
      ApplicationPauseController::registerForPauses(pausable);
    }
    controller->appDidCompleteBooting();
    // The boot has just told each pausable of a return; clearing leaves only what the quit causes.
    events.clear();
  }

  // The pausables' values and the clock's stamps went up with the one upload.
  void expectOneUploadAfterEveryPausable(const Events& events) const {
    // The exact list shows a single upload with no pausable told after it. Each pausable wrote a
    // value under its own name, so finding the names in the uploaded text proves the upload was
    // made from the finished state.
    EXPECT_EQ(events, (Events{"hearts pause", "offers pause", "sound pause", "upload"}));
    for (const char* saved : {"hearts", "offers", "sound", "ts1", "tce"}) {
      EXPECT_NE(cloud.uploadedState.find(saved), std::string::npos) << saved;
    }
  }

  FakeTrustedTime trusted;
  RecordingCloud cloud;
  ApplicationPauseController* controller = nullptr;
};

void quitBeforeBoot() {
  TestGame test;
  Events events;
  PauseScene scene(events);
  // The controller was not told that booting is complete, so the quit ends the game on the next
  // step without a broadcast or a save.
  Application::quit();
  test.step();
  EXPECT_TRUE(test.game().finished());
  EXPECT_TRUE(events.empty());
}

void sigtermAfterBoot() {
  TestGame test;
  Events events;
  StoredPauseScene scene(events);
  auto* requester = GameObject::create("terminator")->addComponent<QuitRequester>();
  // Raised from inside an update, so the signal arrives in the middle of a frame. The run must
  // still end normally with 0 and one upload.
  requester->request = [] { std::raise(SIGTERM); };
  EXPECT_EQ(test.game().run(), 0);
  EXPECT_FALSE(requester->timedOut);
  scene.expectOneUploadAfterEveryPausable(events);
}

void windowCloseAfterBoot() {
  // The last argument 0 keeps a video driver already set in the environment.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  // mkdtemp writes the final name into this array, so it must be writable and cannot be a string
  // literal pointer.
  char pattern[] = "/tmp/carom-window-quit-XXXXXX";
  const std::filesystem::path folder = mkdtemp(pattern);
  {
    // The inner block destroys the game before its data folder is removed.
    GameOptions options;
    options.headless = false;
    options.dataFolder = folder;
    options.logToFile = false;
    Game game(options);
    // Asked for a window; the game may still report headless if no video driver was found, and
    // then the close event would test nothing.
    EXPECT_FALSE(game.options().headless) << "no dummy video driver";
    Events events;
    StoredPauseScene scene(events);
    auto* requester = GameObject::create("closer")->addComponent<QuitRequester>();
    // Goes through SDL's event queue, as a real window close does, so the game's own event
    // handling is part of the test.
    requester->request = [] {
      SDL_Event close{};
      close.type = SDL_QUIT;
      SDL_PushEvent(&close);
    };
    // The bound of 200 frames lies above the requester's own limit of 100, so a close that is
    // ignored shows up as `timedOut` first.
    for (int frame = 0; frame < 200 && !game.finished(); ++frame) game.step(1.0 / 60.0);
    EXPECT_FALSE(requester->timedOut);
    scene.expectOneUploadAfterEveryPausable(events);
  }
  std::filesystem::remove_all(folder);
}

// The child leaves through std::_Exit, which runs no static destructors and flushes nothing, hence
// the explicit fflush in the macro. The parent sees only the exit code; the failed expectations
// are printed by the child.
TEST(ApplicationQuitDeathTest, QuitBeforeBootSavesNothing) { EXPECT_IN_CHILD_PROCESS(quitBeforeBoot()); }

TEST(ApplicationQuitDeathTest, SigtermToARunningHeadlessGameSavesOnceAfterEveryPausable) {
  EXPECT_IN_CHILD_PROCESS(sigtermAfterBoot());
}

TEST(ApplicationQuitDeathTest, ClosingTheWindowSavesOnceAfterEveryPausable) {
  EXPECT_IN_CHILD_PROCESS(windowCloseAfterBoot());
}

}  // namespace
}  // namespace carom
