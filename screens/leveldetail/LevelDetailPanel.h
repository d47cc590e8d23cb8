#pragma once

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "engine/notifications/NotificationSubscription.h"
#include "meta/mapscreen/LevelDetailContext.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class EventPaletteSwapUI;

class GameObject;
class LayoutElement;
class LevelLeaderboardStrip;
class LevelMeta;
class RectTransform;
class StartWithBoostButton;
class Text;

// The level detail screen, "LevelDetailPanel": between a tap on a level button and the level. It
// shows the level number, the objective with its count, the best score, the character (or the
// visiting doc block) and the start-of-level boost toggles; Play hands the toggled boosts to the
// director and the level to the map screen's start gate. Opened with a context of "levelNumber",
// "levelRevision" and "map"; one instance serves every level.
class LevelDetailPanel : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "LevelDetailPanel";
  using Context = LevelDetailContext;

  // Scene references.
  Ref<Text> levelTitle;
  Ref<Text> levelObjective;
  Ref<Text> highScoreDisplay;
  std::vector<Ref<GameObject>> revisionButtons;
  Ref<GameObject> objectiveClear;
  Ref<GameObject> objectiveGems;
  Ref<GameObject> objectivePinatas;
  Ref<GameObject> objectivePineapples;
  Ref<GameObject> objectiveOozes;
  Ref<GameObject> objectivePainting;
  Ref<GameObject> normalLevelIcon;
  Ref<GameObject> docBlockLevelIcon;
  Ref<RectTransform> startWithBoostParent;
  std::vector<Ref<StartWithBoostButton>> boostButtons;
  Ref<LayoutElement> layoutControl;
  Ref<LevelLeaderboardStrip> gameSparksParent;
  float preferredHeight = 0.0f;

  static void showLevelDetail(int levelNumber, std::optional<std::string> rev, std::optional<std::string> map);
  static void hideLevelDetail();
  static bool isShowing();

  void playWasPressed();
  void playRevisionWasPressed(const std::string& rev);
  void closeButton();
  void gameSparksLogInButtonWasPressed();
  // Rebuilds the leaderboard strip for the level shown.
  void updateGameSparksDisplay();

  // Read by tests and tools.
  int level() const { return level_; }
  const std::optional<std::string>& revision() const { return revision_; }
  const std::optional<std::string>& map() const { return map_; }
  bool isDocBlockLevel() const { return isDocBlockLevel_; }
  const std::string& moveInSound() const { return moveInSound_; }
  const std::string& characterState() const { return characterState_; }
  // The event-look pictures among the panel's parts, found on the first showing.
  std::vector<Ref<EventPaletteSwapUI>> paletteSwaps;

 private:
  void setPanelContext(const std::any& context) override;
  void panelWillMoveIn() override;
  void panelDidMoveIn() override;
  void panelWillReShow() override;
  void panelWillMoveOut() override;
  void installCloseAction();
  void backOut();
  void showObjective(const LevelMeta& level);
  void showRevisionButtons();
  void layOutBoosts(const LevelMeta& level);
  void runBoostCallout();
  void runBoostTutorial(const std::string& boostID);
  bool isMainMap() const;

  int level_ = 0;
  std::optional<std::string> revision_;
  std::optional<std::string> map_;
  bool isDocBlockLevel_ = false;
  std::string moveInSound_;
  std::string characterState_;
  // While a boost highlight waits for its press.
  NotificationSubscription boostPressed_;
};

}  // namespace carom
