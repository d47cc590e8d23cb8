#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <numbers>
#include <optional>
#include <string>

#include "app/GameSystems.h"
#include "engine/config/EnvironmentController.h"
#include "engine/random/KuldraRandom.h"
#include "foundation/startup/BuildTimeFlagLoader.h"
#include "foundation/startup/GameFlowController.h"
#include "foundation/state/GameStateController.h"
#include "platform/canvas/Button.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/core/Transform.h"
#include "levels/board/PooledBlock.h"
#include "meta/mapscreen/MapPanel.h"
#include "platform/core/Objects.h"
#include "screens/continue/ContinuePanel.h"
#include "screens/tutorials/PlayfieldHighlightPanel.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelMover.h"
#include "playfield/balls/BallLauncher.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "playfield/powerups/BuyPowerupPanel.h"
#include "playfield/powerups/InteractionPanel.h"
#include "playfield/powerups/PowerupController.h"
#include "tests/support/ScreenTaps.h"
#include "tests/support/TestGame.h"

namespace carom {

// How long a scripted level may run.
inline constexpr int kMaxTurns = 40;
inline constexpr int kMaxTurnSeconds = 120;

// The whole game booted headless in a fresh data folder, as a new process boots it, on a small
// screen and a coarse frame step (physics keeps its own fixed step).
class PlayableGame : public ::testing::Test {
 protected:
  static constexpr double kFrameStep = 0.05;
  static constexpr int kFramesPerSecond = 20;

  static constexpr std::uint64_t kBoardSeed = 20261226;

  PlayableGame() : PlayableGame(std::filesystem::path()) {}
  // An empty folder stands for a fresh one.
  explicit PlayableGame(const std::filesystem::path& dataFolder)
      : test(kFrameStep, dataFolder) {
    // The boards the game builds repeat from run to run, as with the command line's seed.
    KuldraRandom::seedUnseeded(kBoardSeed);
    // A new process copies the build-time flags once; this one must too.
    EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, BuildTimeFlagLoader::kDidBootKey);
    test.game().addSystem<InputSystem>();
    test.game().addSystem<RenderSystem>(RenderSurfaceOptions{.headless = true, .width = 270, .height = 480});
    installGameSystems(test.game());
  }

  bool bootToTheEnd() {
    if (!test.boot()) return false;
    if (!newPlayer && !markFirstLevelLessonsSeen()) return false;
    if (!stepSeconds([] { return GameFlowController::BootstrapHasCompleted; }, 30)) return false;
    if (PowerupController* powerups = PowerupController::instance(); powerups && !introducePowerups) {
      for (const std::string& id : powerups->getAllPowerupIds()) powerups->powerupCalloutSeen(id);
    }
    return true;
  }

  // Boots and starts the level through the map screen's start gate, as its Play button does.
  bool bootIntoLevel(int number = 1) {
    if (!bootToTheEnd()) return false;
    MapPanel::tryStartLevel(number, "", "main");
    return PlaytimeOverseer::instance() != nullptr && PlaytimeOverseer::instance()->levelNumber() == number;
  }

  // A returning player: once the saved state has loaded, before the boot's end looks at it, the
  // first-level onboarding and the fast-forward lesson count as done.
  bool markFirstLevelLessonsSeen() {
    const bool loaded = test.stepUntil(
        [] {
          return GameFlowController::BootstrapHasCompleted ||
                 (findObjectOfType<GameStateController>() != nullptr && GameStateController::unlocksAreAvailable());
        },
        30 * kFramesPerSecond);
    if (!loaded || GameFlowController::BootstrapHasCompleted) return false;
    GameStateController::unlockItem(GameStateLocks::firstLevelTutorialComplete);
    GameStateController::unlockItem(GameStateLocks::fastForwardTutorial);
    return true;
  }

  // The map with nothing over it: the introductions and offers it shows on its own are answered
  // as a player would, by their own buttons or the back key. False when something else stays on top.
  bool settleOnTheMap() {
    struct Prompt {
      const char* panel;
      // None: the back key.
      const char* buttonRoot;
      const char* button;
    };
    static constexpr Prompt kPrompts[] = {{"EventModeIntroductionPanel", "EventModeIntroductionPanel", "OkButton"},
                                          {"EventCalloutPanel", nullptr, nullptr},
                                          {"SpecialOfferPanel", "UI Root", "CloseButton"},
                                          // Where the map's lesson on the events button leads.
                                          {"EventsListPanel", "SafeArea", "Map"}};
    const auto top = [] {
      const PanelMover* panel = MenuController::instance()->topPanel();
      return panel ? panel->gameObject()->name() : std::string();
    };
    int settled = 0;
    for (int frame = 0; frame < 30 * kFramesPerSecond && settled < 2 * kFramesPerSecond; ++frame) {
      test.step(1);
      // A lesson the map gives is gone through as a player would.
      if (goThroughLessons && goThroughLesson()) {
        settled = 0;
        continue;
      }
      settled = top() == MapPanel::kPanelName ? settled + 1 : 0;
      for (const Prompt& prompt : kPrompts) {
        if (top() != prompt.panel) continue;
        test.step(kFramesPerSecond);
        if (prompt.button == nullptr) {
          InputSystem::current()->injectKey(Key::Escape, true);
          test.step(1);
          InputSystem::current()->injectKey(Key::Escape, false);
        } else if (!ScreenTaps::tap(prompt.buttonRoot, prompt.button)) {
          return false;
        }
        test.step(kFramesPerSecond);
      }
    }
    return settled >= 2 * kFramesPerSecond;
  }

  // While declining, a continue offer is turned down as soon as it shows, so a lost level ends.
  bool stepSeconds(const std::function<bool()>& condition, int seconds) {
    return test.stepUntil(
        [&] {
          const bool offered = MenuController::panelIsShowing(ContinuePanel::kPanelName);
          if (declineContinueOffers && offered && !declined_) {
            if (ContinuePanel* offer = findObjectOfType<ContinuePanel>()) offer->cancelWasPressed();
          }
          declined_ = offered;
          // A player claims an introduction's free powerup as soon as it is offered.
          if (introducePowerups && MenuController::panelIsShowing(BuyPowerupPanel::kClaimPanelName))
            claimIntroducedPowerup();
          // A powerup a lesson had the player press that works on a block takes the lowest one.
          if (introducePowerups && MenuController::panelIsShowing(InteractionPanel::kPanelName)) pickTheLowestBlock();
          // Nothing else happens for a player while a lesson covers the screen.
          if (goThroughLessons && goThroughLesson()) return false;
          return condition();
        },
        seconds * kFramesPerSecond);
  }

  // A lesson's overlay, as it shows and every second after: a tap to go on, or a press on the
  // button its arrow points at. True while one shows.
  bool goThroughLesson() {
    PlayfieldHighlightPanel* lesson = PlayfieldHighlightPanel::current();
    if (lesson == nullptr || !PlayfieldHighlightPanel::isCurrentlyActive()) {
      lessonFrames_ = 0;
      return false;
    }
    if (lessonFrames_++ % kFramesPerSecond != 0) return true;
    if (lesson->mode() != HighlightMode::arrowRaise) {
      lesson->continueButtonWasTapped();
    } else if (const RectTransform* pointedAt = lesson->liftedElement()) {
      InputSystem::current()->injectClickOn(*pointedAt);
      ++pointedButtonsPressed;
    }
    return PlayfieldHighlightPanel::isCurrentlyActive();
  }

  static void pickTheLowestBlock() {
    const PlaytimeOverseer* director = PlaytimeOverseer::instance();
    const PooledBlock* lowest = director ? director->lowestBlock() : nullptr;
    InteractionPanel* pick = findObjectOfType<InteractionPanel>();
    if (lowest == nullptr || pick == nullptr || !pick->catchesTaps()) return;
    const Vector3 at = lowest->worldPosition();
    pick->interactionAtWorldPoint({at.x, at.y});
  }

  // The free claim that introduces a powerup before a level's first throw.
  static void claimIntroducedPowerup() {
    for (BuyPowerupPanel* panel : findObjectsOfType<BuyPowerupPanel>()) {
      if (panel->gameObject()->name() == BuyPowerupPanel::kClaimPanelName) panel->claimButtonWasPressed();
    }
  }

  // The next frame drawn and kept as `<name>.png` in the screenshots' `folder`, for a person to look
  // through.
  // Escape after a second on the screen, which the game answers on its release as it does the
  // Android back key.
  void pressBack() {
    test.step(kFramesPerSecond);
    InputSystem::current()->injectKey(Key::Escape, true);
    test.step();
    InputSystem::current()->injectKey(Key::Escape, false);
    test.step();
  }

  bool saveScreen(const std::string& folder, const std::string& name) {
    RenderSystem* render = RenderSystem::current();
    render->requestFrame();
    test.step(2);
    const std::filesystem::path kept = std::filesystem::path(CAROM_SCREENSHOT_FOLDER).parent_path() / folder;
    std::filesystem::create_directories(kept);
    return render->saveCapture(kept / (name + ".png"));
  }

  // The name of the panel on top of the menus, empty when none shows.
  static std::string topPanel() {
    const PanelMover* top = MenuController::instance() ? MenuController::instance()->topPanel() : nullptr;
    return top ? top->gameObject()->name() : "";
  }
  // The active buttons, each as its top object's name and its own, for a failure's message.
  static std::string buttonsShowing() {
    std::string names;
    for (Button* button : findObjectsOfType<Button>()) {
      if (!button->gameObject()->activeInHierarchy()) continue;
      const Transform* root = button->transform();
      while (root->parent() != nullptr && root->parent()->parent() != nullptr) root = root->parent();
      names += " " + root->gameObject()->name() + "/" + button->gameObject()->name();
    }
    return names;
  }

  bool declineContinueOffers = true;
  // On, the boot finds a new player, whose first launch plays the onboarding; off, a returning one.
  bool newPlayer = false;
  bool declined_ = false;
  // On, the lessons' overlays are gone through as a player would; off, the test answers them.
  bool goThroughLessons = true;
  int lessonFrames_ = 0;
  // Presses on a button a lesson's arrow pointed at (a powerup's introduction uses it at once).
  int pointedButtonsPressed = 0;
  // On, levels introduce their powerups and each free claim is taken as it shows; off, the booted
  // game has introduced every powerup already.
  bool introducePowerups = false;

  TestGame test;

 public:
  static Vector2 screenOf(Vector3 world) {
    const Vector3 screen = Camera::main()->worldToScreenPoint(world);
    return {screen.x, screen.y};
  }

  // A drag that throws along (dx, dy). A slingshot pull measures its angle from one unit above the
  // press, so the pull that aims along d is (0, 1) - k d.
  static void aimAlong(float dx, float dy) {
    const float length = std::hypot(dx, dy);
    const Vector3 press{0.0f, 0.0f, 0.0f};
    const Vector3 pull{-6.0f * dx / length, 1.0f - 6.0f * dy / length, 0.0f};
    InputSystem::current()->injectDrag(screenOf(press), screenOf(press + pull), 12);
  }

  // A shallow bank shot from the launcher at `from`, off the left and the right wall in turn, that
  // sends the balls up behind the rows.
  static void bankShot(Vector3 from, int turn) { aimAlong((turn % 2 == 0 ? -1.0f : 1.0f) * 9.0f - from.x, 2.5f); }

  // The soak's aiming rule: every other turn straight at the lowest block; in between the launch
  // angle walks across the whole fan, from shallow wall shots on either side to straight up, so over
  // a few turns the balls reach every column.
  static void soakShot(const PlaytimeOverseer& director, const BallLauncher& launcher, int turn) {
    const PooledBlock* lowest = director.lowestBlock();
    if (turn % 2 == 0 && lowest != nullptr) {
      const Vector3 from = launcher.transform()->position();
      const Vector3 to = lowest->worldPosition();
      if (to.y > from.y + 0.5f) {
        aimAlong(to.x - from.x, to.y - from.y);
        return;
      }
    }
    const float degrees = 15.0f + static_cast<float>((turn / 2 * 47) % 150);
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    aimAlong(std::cos(radians), std::sin(radians));
  }
};

}  // namespace carom
