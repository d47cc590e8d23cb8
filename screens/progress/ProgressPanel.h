#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>

#include "engine/notifications/NotificationSubscription.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class AchievementFrame;
class ContentSizeFitter;
class GameObject;
class GameSparksLevelDisplay;
class Image;
class ProgressPanelSelfie;
class ProgressPanelSticker;
class ScrollRect;
class SimpleAnimator;
class Text;
class Transform;

// The player's record book, panel "ProgressPanel": three tabs that slide over each other. The
// collectables (a tile per completed world with its selfie, then the first world still to do, and
// the event stickers), the achievements (the totals of stars, selfies and levels, then the rows of
// the active achievements with the collectable ones first) and the leaderboards, which show only
// while the backend is on and a leaderboard is switched on. Opened with the starting tab's name as
// the context ("collectables", "achievements", "leaderboards"). Main thread only.
class ProgressPanel : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "ProgressPanel";
  static constexpr const char* kCollectables = "collectables";
  static constexpr const char* kAchievements = "achievements";
  static constexpr const char* kLeaderboards = "leaderboards";
  static constexpr std::size_t kPoolSize = 10;
  static constexpr int kHighLevelRows = 5;

  Ref<SimpleAnimator> collectablesPanelMover;
  Ref<ScrollRect> collectablesScrollRect;
  Ref<SimpleAnimator> achievementPanelMover;
  Ref<ScrollRect> achievementScrollRect;
  Ref<SimpleAnimator> leaderboardsPanelMover;
  Ref<ScrollRect> leaderboardsScrollRect;
  Ref<ProgressPanelSelfie> firstSelfie;
  Ref<ProgressPanelSticker> firstSticker;
  Ref<AchievementFrame> firstAchievementFrame;
  Ref<GameSparksLevelDisplay> firstMapLeaderboardDisplay;
  Ref<ContentSizeFitter> collectablesSizeFitter;
  Ref<ContentSizeFitter> leaderboardsSizeFitter;
  Ref<Transform> achievementTitle;
  Ref<GameObject> achievementBadge;
  Ref<SimpleAnimator> achievementScrollToCenter;
  Ref<Text> starCountLabel;
  Ref<Text> selfieCountLabel;
  Ref<Text> levelCountLabel;
  Ref<GameObject> leaderboardsButton;
  Ref<GameObject> leaderboardsLoggedOutParent;
  Ref<Image> gameSparksLogInIcon;
  Ref<GameObject> mapLeaderboardParent;
  Ref<GameObject> mapLeaderboardLoadingDisplay;
  Ref<GameObject> dailyLeaderboardDisplay;
  // Shown on the collectables tab while the game has no sticker at all.
  Ref<GameObject> noStickersLabel;

  ProgressPanel();
  ~ProgressPanel() override;

  void setPanelContext(const std::any& context) override;
  void panelWillMoveIn() override;
  void panelDidMoveIn() override;
  void panelWillMoveOut() override;

  void showCollectablesWasPressed();
  void showAchievementsWasPressed();
  void showLeaderboardsWasPressed();
  void backgroundWasPressed();
  void gameSparksLoginButtonWasPressed();
  void scrollAchievementToCenter(std::string_view achievementID);
  void updateScrollRectSize(ScrollRect* scrollRect);

  static bool leaderboardsCanShow();
  // The mover of the tab on screen, or none.
  SimpleAnimator* currentShowingPanel() const;
  const std::string& startingPanel() const { return startingPanel_; }

  void updateSelfieDisplays();
  void updateStickerDisplays();
  void updateAchievementDisplays();
  void updateAllLeaderboardDisplays();

 private:
  using TabAction = void (ProgressPanel::*)();
  void showTab(const Ref<SimpleAnimator>& mover, const Ref<ScrollRect>& scroll, TabAction action);
  Routine switchTab(Ref<SimpleAnimator> mover, Ref<ScrollRect> scroll, TabAction action, float delay);
  void showCollectables();
  void showAchievements();
  void refreshBadge();
  void updateHighLevelLeaderboard();
  void refreshLayout(const Ref<ContentSizeFitter>& fitter);
  Routine enableNextFrame(Ref<ContentSizeFitter> fitter);
  // The four pools of tiles and rows, made on first use.
  struct Pools;
  Pools& pools();

  Ref<SimpleAnimator> currentShowingPanel_;
  std::string startingPanel_;
  bool listeningForAchievementCollection = false;
  std::unique_ptr<Pools> pools_;
  NotificationSubscription collected_;
  NotificationSubscription reboot_;
};

}  // namespace carom
