/*
 * Checks the overlay that dims the game and points at one thing, either an interface element or a
 * spot in the world. Opening it sets the bars and cameras for a level or for the map, places a
 * bubble and in one mode an arrow, and lifts the element above the dim; closing it puts the
 * element back and then runs the completion. The fixture supplies a recorder for the bars, a
 * camera of known scale and an element of known size, so the expected positions can be worked out
 * by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "screens/tutorials/PlayfieldHighlightPanel.h"
#include "screens/tutorials/PlayfieldHighlightTemplate.h"
#include "tests/ui/panels/PanelFixture.h"
#include "ui/panels/PanelBars.h"

namespace carom {
namespace {

// Records which bars and cameras the overlay asks for, as "<what> on|off".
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

  // Keeps the requests in the order they came, repeats included, until a test clears it.
  std::vector<std::string> settings;

 private:
  void note(const char* what, bool on) { settings.push_back(std::string(what) + (on ? " on" : " off")); }
};

class PlayfieldHighlightPanelTest : public PanelFixture {
 protected:
  PlayfieldHighlightPanelTest() : PanelFixture(1.0 / 30.0) {
    // The recorder goes in before the overlay and the menu are built, so that no request made
    // during their start is missed.
    barsSlot = PanelBars::install(bars);
    root->getComponent<RectTransform>()->sizeDelta = {1080.0f, 1920.0f};
    root->addComponent<Canvas>();
    GameObject* eye = GameObject::create("Gameplay Camera");
    eye->setTag("MainCamera");
    eye->transform()->setPosition({0.0f, 0.0f, -10.0f});
    // Half the view is 16 units high, so the camera sees 32 units from top to bottom. The frame
    // sizes expected in the last test depend on this.
    eye->addComponent<Camera>()->orthographicSize = 16.0f;
    addPanel("Game", false);
    panel = PlayfieldHighlightTemplate::build(root->transform());
    menu->switchMainGroup("Game");
    menu->bootstrap();
    MenuController::showUI("Game");
    game.step(2);
    // An element of the game view, as a bar's button stands in it.
    RectTransform* game = root->transform()->find("Game")->gameObject()->getComponent<RectTransform>();
    // From the line above on, "game" names the view's rectangle and hides the fixture's game of
    // the same name, so the fixture's game has to be stepped before it.
    element = RectTransform::create("Counter", game->transform());
    // Both anchors sit in the lower left corner, so the size is exactly 200 by 120 and the
    // position is counted from that corner.
    element->anchorMin = element->anchorMax = {0.0f, 0.0f};
    element->sizeDelta = {200.0f, 120.0f};
    element->setAnchoredPosition({150.0f, 100.0f});
  }

  // Finds a piece of the overlay by name. The name must exist, because the result of the search is
  // used unchecked.
  RectTransform* part(const char* name) const {
    return panel->gameObject()->transform()->find(name)->gameObject()->getComponent<RectTransform>();
  }

  RecordingBars bars;
  // Declared after the recorder, so it is destroyed first and the slot is given up while the
  // recorder still exists.
  SlotHandle barsSlot;
  PlayfieldHighlightPanel* panel = nullptr;
  RectTransform* element = nullptr;
};

TEST_F(PlayfieldHighlightPanelTest, ANullElementOpensNothingLogsTheContentAndRunsTheCompletionAtOnce) {
  struct Case {
    bool arrow;
    const char* logged;
  };
  // Both ways in are tried, since each logs its own name. The content is part of the message,
  // which lets a reader of the log tell which hint had no element.
  for (const Case& c : {Case{false,
                             "[PlayfieldHighlightPanel] highlightElement() was called with a null element. "
                             "Content when this happened was meant to be: 'Tap the magnet'"},
                        Case{true,
                             "[PlayfieldHighlightPanel] highlightElementWithArrow() was called with a null "
                             "element. Content when this happened was meant to be: 'Tap the magnet'"}}) {
    int completions = 0;
    const auto done = [&completions] { ++completions; };
    if (c.arrow) {
      PlayfieldHighlightPanel::highlightElementWithArrow(nullptr, "Tap the magnet", HighlightInfoPlacement::above,
                                                         false, done);
    } else {
      PlayfieldHighlightPanel::highlightElement(nullptr, "Tap the magnet", HighlightInfoPlacement::above, false, done);
    }
    game.step(3);
    // The completion runs although nothing opened, so a caller that waits for it before going on
    // is not left hanging.
    EXPECT_EQ(completions, 1) << c.arrow;
    EXPECT_FALSE(PlayfieldHighlightPanel::isCurrentlyActive());
    EXPECT_TRUE(game.log().contains(c.logged)) << c.logged;
  }
}

TEST_F(PlayfieldHighlightPanelTest, TheMapFlagSwapsTheLevelsBarsAndCameraForTheMapsBehindTheOverlay) {
  struct Case {
    bool map;
    std::vector<std::string> expected;
  };
  for (const Case& c : {Case{false,
                             {"pause on", "score on", "gameButtons on", "gameCamera on", "bottomNav off", "topNav off",
                              "topBackdrop off", "bottomMapBackdrop off", "map off"}},
                        Case{true,
                             {"pause off", "score off", "gameButtons off", "gameCamera off", "bottomNav on",
                              "topNav on", "topBackdrop on", "bottomMapBackdrop on", "map on"}}}) {
    // Drops what the fixture's start or the closing of the previous case recorded, so that only
    // this opening is judged.
    bars.settings.clear();
    PlayfieldHighlightPanel::highlightElement(element, "Look", HighlightInfoPlacement::above, c.map, nullptr);
    game.step(3);
    ASSERT_TRUE(PlayfieldHighlightPanel::isCurrentlyActive());
    EXPECT_EQ(panel->isMap(), c.map);
    for (const std::string& setting : c.expected) {
      // Looks for each setting anywhere in the record. The order and any further requests are left
      // open, so the overlay may rearrange its calls without failing here.
      EXPECT_NE(std::find(bars.settings.begin(), bars.settings.end(), setting), bars.settings.end())
          << (c.map ? "map: " : "level: ") << setting;
    }
    // The overlay is closed before the next case, so that the other flag is applied by a fresh
    // opening.
    PlayfieldHighlightPanel::hidePanel();
    game.step(3);
  }
}

TEST_F(PlayfieldHighlightPanelTest, ALiftedElementGoesBackWhereItWasAndTheCompletionRunsOnceAfterTheOverlayLeft) {
  Transform* home = element->transform()->parent();
  // The corners are measured in canvas space, which allows a comparison across the change of
  // parent.
  const auto before = element->canvasCorners();
  int completions = 0;
  PlayfieldHighlightPanel::highlightElement(element, "Your balls", HighlightInfoPlacement::above, false,
                                            [&completions] { ++completions; });
  game.step(3);
  ASSERT_TRUE(PlayfieldHighlightPanel::isCurrentlyActive());
  EXPECT_EQ(panel->mode(), HighlightMode::continueRaise);
  EXPECT_EQ(panel->shownText(), "Your balls");
  EXPECT_EQ(panel->liftedElement(), element);
  EXPECT_EQ(element->transform()->parent(), part("CopyParent")->transform()) << "lifted above the dim";
  const auto lifted = element->canvasCorners();
  // Lifting changes the parent but must not move the element on the screen; half a unit is allowed
  // for rounding.
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_NEAR(lifted[i].x, before[i].x, 0.5f);
    EXPECT_NEAR(lifted[i].y, before[i].y, 0.5f);
  }
  // The bubble stands above the element: its centre at the element's plus 0.6 of its own height
  // and half the element's.
  const RectTransform* bubble = part("AnywhereContinue");
  // With the element 120 high, its half adds 60, so the bubble's centre lies 60 plus 0.6 of its
  // own height above the element's centre.
  EXPECT_NEAR(bubble->anchoredPosition().y,
              element->anchoredPosition().y + bubble->sizeDelta.y * 0.6f + element->sizeDelta.y * 0.5f, 0.01f);

  panel->continueButtonWasTapped();
  // The second tap comes before any frame has run, so the overlay is still leaving. It must not
  // run the completion again.
  panel->continueButtonWasTapped();
  game.step(5);
  EXPECT_FALSE(PlayfieldHighlightPanel::isCurrentlyActive());
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(element->transform()->parent(), home);
  // The parent alone would not prove the return: the anchors and the position must also be the
  // original ones, or the element would stand elsewhere once its view changes size.
  EXPECT_EQ(element->anchorMin, (Vector2{0.0f, 0.0f}));
  EXPECT_EQ(element->anchoredPosition(), (Vector2{150.0f, 100.0f}));
  EXPECT_EQ(panel->liftedElement(), nullptr);
}

TEST_F(PlayfieldHighlightPanelTest, InArrowModeOnlyTheElementGoesOnAndPlacementRightMovesNeitherBubbleNorArrow) {
  RectTransform* bubble = part("AnywhereContinue");
  RectTransform* arrow = part("AnywhereArrow");
  // Arbitrary positions that no placement would produce by chance, so a bubble or an arrow that
  // was moved is noticed.
  bubble->setAnchoredPosition({11.0f, 22.0f});
  arrow->setAnchoredPosition({33.0f, 44.0f});
  PlayfieldHighlightPanel::highlightElementWithArrow(element, "Press it", HighlightInfoPlacement::right, false,
                                                     nullptr);
  game.step(3);
  ASSERT_TRUE(PlayfieldHighlightPanel::isCurrentlyActive());
  EXPECT_FALSE(part("AnywhereButton")->gameObject()->activeSelf()) << "no tap anywhere in arrow mode";
  EXPECT_TRUE(arrow->gameObject()->activeSelf());
  EXPECT_EQ(bubble->anchoredPosition(), (Vector2{11.0f, 22.0f}));
  EXPECT_EQ(arrow->anchoredPosition(), (Vector2{33.0f, 44.0f}));
  PlayfieldHighlightPanel::hidePanel();
  game.step(3);

  // The same element again with another placement, after a full close. This time the bubble and
  // the arrow do have to move.
  PlayfieldHighlightPanel::highlightElementWithArrow(element, "Press it", HighlightInfoPlacement::above, false,
                                                     nullptr);
  game.step(3);
  const Vector2 at = element->anchoredPosition();
  EXPECT_NEAR(arrow->anchoredPosition().x, at.x, 0.01f);
  // In arrow mode the distance is 1.1 times the part's own height, counted from the element's
  // centre. The element's height is not added, unlike the bubble's place when the element is
  // lifted without an arrow.
  EXPECT_NEAR(arrow->anchoredPosition().y, at.y + arrow->sizeDelta.y * 1.1f, 0.01f);
  EXPECT_NEAR(bubble->anchoredPosition().y, at.y + bubble->sizeDelta.y * 1.1f, 0.01f);
}

TEST_F(PlayfieldHighlightPanelTest, AFramedWorldTargetIsFollowedEveryFrameAndTheBubbleSitsBelowIt) {
  GameObject* walker = GameObject::create("Walker");
  walker->transform()->setPosition({-4.0f, -6.0f, 0.0f});
  // The rectangle is given in world units around the target: 4 by 2 units should come out as 240
  // by 120 on the interface.
  PlayfieldHighlightPanel::showHighlight(walker->transform(), Rect{0.0f, 0.0f, 4.0f, 2.0f}, "Here",
                                         HighlightInfoPlacement::below, nullptr);
  game.step(3);
  ASSERT_TRUE(PlayfieldHighlightPanel::isCurrentlyActive());
  const Rect first = panel->frameRect();
  // 32 world units over 1920 interface units: 60 per unit.
  EXPECT_NEAR(first.width, 240.0f, 1.0f);
  EXPECT_NEAR(first.height, 120.0f, 1.0f);
  walker->transform()->setPosition({2.0f, -6.0f, 0.0f});
  // Nothing is called after the walker moves; the frames alone must bring the frame to its new
  // place.
  game.step(2);
  const Rect moved = panel->frameRect();
  // The walker went from x = -4 to x = 2, and 6 units at 60 each make 360. Its height did not
  // change, so the frame must stay level.
  EXPECT_NEAR(moved.x - first.x, 360.0f, 1.0f);
  EXPECT_NEAR(moved.y, first.y, 0.5f);
  const RectTransform* bubble = part("AnywhereContinue");
  // Below the target the bubble is placed from AnchorA, with its centre 0.65 of its own height
  // lower. That leaves 0.15 of its height between the anchor and its upper edge.
  EXPECT_NEAR(bubble->anchoredPosition().y, part("AnchorA")->anchoredPosition().y - bubble->sizeDelta.y * 0.65f, 0.01f);
}

}  // namespace
}  // namespace carom
