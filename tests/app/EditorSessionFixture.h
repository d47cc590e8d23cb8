/*
 * Lets a test open the level editor scene without a window and work it through simulated clicks at
 * twenty steps a second. The constructor fixes the random seed, clears the boot flag and installs
 * the systems; a test then calls openEditor once and taps or takes screenshots from there. Nothing
 * moves unless the game is stepped, so the helpers do their own stepping.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/GameSceneNames.h"
#include "app/GameScenes.h"
#include "app/GameSystems.h"
#include "editor/build/LevelEditorBuildPanel.h"
#include "editor/controller/LevelEditorBoot.h"
#include "editor/playfield/LevelEditorPlayfieldEditPanel.h"
#include "engine/config/EnvironmentController.h"
#include "engine/random/KuldraRandom.h"
#include "foundation/startup/BuildTimeFlagLoader.h"
#include "platform/canvas/RectTransform.h"
#include "platform/capture/FrameCapture.h"
#include "platform/core/Objects.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "tests/support/ScreenTaps.h"
#include "tests/support/TestGame.h"
#include "ui/panels/MenuController.h"

namespace carom::testing {

// The editor as `carom --editor` opens it, headless at 1080 x 1920, driven through the input queue.
class EditorSessionFixture : public ::testing::Test {
 protected:
  static constexpr int kFramesPerSecond = 20;

  // An empty path is handed on to the test game as it is; a test passes a folder to start from
  // data of its own.
  explicit EditorSessionFixture(std::filesystem::path dataFolder = {})
      : test(1.0 / kFramesPerSecond, std::move(dataFolder)) {
    // A fixed seed makes unseeded random draws repeat from run to run.
    KuldraRandom::seedUnseeded(20261228);
    // The configuration is shared by the whole process, so a flag left by an earlier boot is
    // removed before the systems are installed.
    EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, BuildTimeFlagLoader::kDidBootKey);
    test.game().addSystem<InputSystem>();
    test.game().addSystem<RenderSystem>(RenderSurfaceOptions{.headless = true, .width = 1080, .height = 1920});
    installGameSystems(test.game());
  }

  static std::filesystem::path screenshotFolder() {
    return std::filesystem::path(CAROM_SCREENSHOT_FOLDER).parent_path() / "editor";
  }

  // The editor opens on the panel of its last mode: the edit panel or the build panel.
  static bool editorReady() {
    // Null until the scene has created its boot object, so this can be polled from the first step.
    auto* boot = findObjectOfType<LevelEditorBoot>();
    return boot != nullptr && boot->hasBooted &&
           (MenuController::panelIsShowing(LevelEditorPlayfieldEditPanel::kPanelName) ||
            MenuController::panelIsShowing(LevelEditorBuildPanel::kPanelName));
  }

  bool openEditor() {
    registerGameScenes();
    return test.loadScene(GameSceneNames::kEditor) && test.stepUntil(editorReady, 30 * kFramesPerSecond);
  }

  static InputSystem& input() { return *InputSystem::current(); }

  // False for a missing element or a refused click. The three steps let the queued click be
  // handled before the caller looks at the result.
  bool tap(RectTransform* element) {
    if (element == nullptr || !input().injectClickOn(*element)) return false;
    test.step(3);
    return true;
  }
  bool tap(std::string_view panel, std::string_view name) { return tap(ScreenTaps::element(panel, name)); }

  void screenshot(const std::string& name) {
    test.step(kFramesPerSecond / 2);
    RenderSystem* render = RenderSystem::current();
    render->requestFrame();
    test.step(2);
    std::filesystem::create_directories(screenshotFolder());
    EXPECT_TRUE(FrameCapture::savePng(render->capture(), screenshotFolder() / (name + ".png"))) << name;
  }

  TestGame test;
};

}  // namespace carom::testing
