#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/boot/SingletonComponent.h"
#include "engine/notifications/NotificationSubscription.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace carom {

class Button;
class CanvasGroup;
class GameObject;
class PlayerMagnetButton;
class PlayerPowerupButton;
class SimpleAnimator;

// The strip along the bottom: outside a level the five navigation buttons (shop, map, progress,
// events, crafting) with their badges; in a level the powerup buttons, laid out by the level that
// unlocks each, and the magnet button that recalls a volley taking too long. The panel framework
// switches its groups panel by panel and the playfield slides the in-level buttons as turns begin
// and end. Any of the four slides cancels what the others left pending on the bar. Portrait
// layout; main thread.
class BottomBar : public SingletonComponent<BottomBar> {
 public:
  Ref<GameObject> barBackdropMenu;
  Ref<GameObject> barBackdropMap;
  Ref<GameObject> barBackdropGame;
  Ref<SimpleAnimator> holderAnimator;
  Ref<SimpleAnimator> gameButtonsAnimator;
  Ref<CanvasGroup> gameButtonsCanvasGroup;
  Ref<SimpleAnimator> magnetAnimator;  // forward = in
  Ref<PlayerMagnetButton> magnetButton;
  // The in-level powerup buttons, each bound to a powerup id.
  std::vector<Ref<PlayerPowerupButton>> powerupButtons;
  Ref<SimpleAnimator> bottomNavAnimator;  // forward = in
  // Forward = highlighted as the current section; each sits under its button.
  Ref<SimpleAnimator> shopButtonAnimator;
  Ref<SimpleAnimator> mapButtonAnimator;
  Ref<SimpleAnimator> progressButtonAnimator;
  Ref<SimpleAnimator> eventsButtonAnimator;
  Ref<SimpleAnimator> craftingButtonAnimator;
  Ref<GameObject> progressBadge;
  Ref<GameObject> eventsBadge;
  Ref<GameObject> shopButtonHolder;

  bool gameButtonsAreIn = false;
  bool magnetButtonIsIn = false;
  bool areButtonsEnabled = false;
  bool navIsShowing = false;
  bool listeningForAchievementCollection = false;
  bool hasBootedGameButtons = false;
  // Sped-up magnet delay while only the last ball is out.
  float lastBallMoveInMultiplier = 2.5f;
  double timeOfNextEventsCheck = 0.0;  // seconds of game time
  int currentNavButtonIndex = 0;

  static BottomBar* bar();
  static void showNavButtons(bool isVisible);
  static void showGameButtons(bool visible);
  static void enableBottomButtons(bool isEnabled);
  static void bottomButtonWasPressed();
  // The first powerup button bound to that id (exact case), or none.
  static PlayerPowerupButton* getPowerupButton(const std::string& powerupId);

  void moveGameButtonsIn(float delay);
  void moveGameButtonsOut(float delay);
  void moveMagnetIn(float delay);
  void moveMagnetOut(float delay);

  void animateMapButton();
  void animateShopButton();
  void animateEventsButton();
  void animationProgressButton();
  void shopButtonWasPressed();
  void mapButtonWasPressed();
  void activeMapButtonWasPressed();
  void progressButtonWasPressed();
  void eventsButtonWasPressed();
  void craftingButtonWasPressed();
  void openCraftingDisplay(const std::string& startingPanel, const std::string& highlightedPatternId);
  void menuButtonWasPressed();
  void pauseButtonWasPressed();

  // The navigation buttons in the order of their places among their siblings.
  const std::vector<Ref<Button>>& navButtons() const { return navButtons_; }
  SimpleAnimator* lastButtonPressed() const;
  // Re-evaluates the events button now.
  void checkEventsButton();

 protected:
  void start() override;
  void onEnable() override;
  void update() override;

 private:
  void buildNavButtons();
  void highlight(SimpleAnimator* animator);
  void animateUnlessCurrent(const Ref<SimpleAnimator>& animator);
  void makeCurrent(const Ref<SimpleAnimator>& animator);
  void refreshProgressBadge();
  void refreshCraftingButton();
  void slideGameButtons(bool in);
  void bootGameButtons();
  Routine magnetRoutine(float delay);

  std::vector<Ref<Button>> navButtons_;
  std::map<const SimpleAnimator*, int> animatorToIndexMapping_;
  Ref<SimpleAnimator> lastButtonPressed_;
  Ref<Button> eventsButton_;
  std::vector<NotificationSubscription> observers_;
};

}  // namespace carom
