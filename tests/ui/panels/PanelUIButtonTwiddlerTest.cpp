/*
 * Checks that a PanelUIButtonTwiddler passes its panel's flags to the bars when the panel moves
 * in. RecordingBars is installed as the bars and notes each setting in the order it is made. Two
 * panels with different flags are shown in turn, so the last test step can prove that a panel also
 * switches off what the one before it had switched on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/ui/panels/PanelFixture.h"
#include "ui/panels/PanelBars.h"
#include "ui/panels/PanelUIButtonTwiddler.h"

namespace carom {
namespace {

using Names = std::vector<std::string>;

// Records each bar setting as "<what> <on|off>".
class RecordingBars : public PanelBars {
 public:
  void showTopNavButtons(bool on) override { note("topNav", on); }
  void showPauseButton(bool on) override { note("pause", on); }
  void showTopBarBackdrop(bool on) override { note("topBackdrop", on); }
  void showScore(bool on) override { note("score", on); }
  void showBottomBarBackdrop(bool on) override { note("bottomBackdrop", on); }
  void showBottomBarMapBackdrop(bool on) override { note("bottomMapBackdrop", on); }
  void showBottomGameButtons(bool on) override { note("gameButtons", on); }
  void showBottomNavButtons(bool on) override { note("bottomNav", on); }
  void enableGameCamera(bool on) override { note("gameCamera", on); }
  void enableMap(bool on) override { note("map", on); }

  Names settings;

 private:
  void note(const char* what, bool on) { settings.push_back(std::string(what) + (on ? " on" : " off")); }
};

class PanelUIButtonTwiddlerTest : public PanelFixture {
 protected:
  PanelUIButtonTwiddlerTest() : bars(std::make_shared<RecordingBars>()) {
    barsSlot = PanelBars::install(*bars);
    game_ = addPanel("Game", false)->gameObject()->addComponent<PanelUIButtonTwiddler>();
    // Flags that are not set here keep their defaults: the expected list has the bottom backdrop
    // on although nothing in this fixture sets it.
    game_->showPause = true;
    game_->showScore = true;
    game_->showBottomGameButtons = true;
    game_->showGameCamera = true;
    game_->showTopBarBackdrop = false;
    addPanel("Map", false)->gameObject()->addComponent<PanelUIButtonTwiddler>()->showMapCamera = true;
    menu->switchMainGroup("Game");
    menu->bootstrap();
  }
  std::shared_ptr<RecordingBars> bars;
  // Declared after `bars` and so destroyed before it: the handle goes while the installed bars
  // still exist.
  SlotHandle barsSlot;
  PanelUIButtonTwiddler* game_ = nullptr;
};

TEST_F(PanelUIButtonTwiddlerTest, EveryFlagReachesTheBarsInOrderEachTimeThePanelMovesIn) {
  MenuController::showUI("Game");
  // The whole list is compared after a few frames, so a setting made twice would fail as surely as
  // a missing one.
  game.step(3);
  const Names gameSettings{"topNav off",     "pause on",           "topBackdrop off", "score on",
                           "bottomBackdrop on", "bottomMapBackdrop off", "gameButtons on", "bottomNav off",
                           "gameCamera on",  "map off"};
  EXPECT_EQ(bars->settings, gameSettings);

  bars->settings.clear();
  MenuController::showUI("Map");
  game.step(3);
  // Stops the test before the indexes below could run past the end. They follow the order of
  // gameSettings: 1 is the pause button, 6 the game buttons, 8 the game camera and 9 the map.
  ASSERT_EQ(bars->settings.size(), 10u);
  EXPECT_EQ(bars->settings[1], "pause off");
  EXPECT_EQ(bars->settings[6], "gameButtons off");
  EXPECT_EQ(bars->settings[8], "gameCamera off");
  EXPECT_EQ(bars->settings[9], "map on");

  bars->settings.clear();
  MenuController::showUI("Game");
  game.step(3);
  EXPECT_EQ(bars->settings, gameSettings) << "the game panel sets back what the map turned on";
}

}  // namespace
}  // namespace carom
