/*
 * Runs the three tabs of the progress panel and fills each one when it is shown. Moving in hides
 * all the tabs, and only when the panel has arrived does panelDidMoveIn open the one named by the
 * context. Presses and that first opening share showTab, which sends the old tab back and starts
 * switchTab to bring in and fill the new one. Tiles and rows come from pools that are reset before
 * each refill. Answers from the backend may arrive late, so their callbacks hold a Ref to the
 * panel and check it first.
 */
#include "screens/progress/ProgressPanel.h"

#include <algorithm>
#include <vector>

#include "economy/achievements/AchievementController.h"
#include "economy/achievements/AchievementFrame.h"
#include "economy/achievements/AchievementHandler.h"
#include "engine/collections/TypedObjectPool.h"
#include "engine/config/EnvironmentController.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/text/AsciiCase.h"
#include "levels/catalogue/LevelController.h"
#include "levels/catalogue/WorldMeta.h"
#include "platform/canvas/ContentSizeFitter.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "screens/hud/BottomBar.h"
#include "screens/leaderboard/GameSparksLevelDisplay.h"
#include "screens/neighbours/LevelLeaderboards.h"
#include "screens/progress/ProgressPanelNeighbours.h"
#include "screens/progress/ProgressPanelSelfie.h"
#include "screens/progress/ProgressPanelSticker.h"
#include "services/backend/GameSparksController.h"
#include "ui/animation/SimpleAnimationScrollToCenter.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/panels/PanelStyle.h"

namespace carom {
namespace {

constexpr const char* kMainMap = "main";

// Puts the mover at its front position before switching it off, so that the next goForward starts
// from a known place.
void hide(const Ref<SimpleAnimator>& mover) {
  if (SimpleAnimator* animator = mover.get()) {
    animator->moveToFront();
    animator->gameObject()->setActive(false);
  }
}

}  // namespace

// Defined here so the header needs no pool types. That is also why the constructor and destructor
// are defaulted below: the unique_ptr to Pools needs the complete type there.
struct ProgressPanel::Pools {
  // The first tile matters only on the call that creates the pool; later calls ignore it. Callers
  // that may create a pool therefore check that tile beforehand.
  template <class T>
  static TypedObjectPool<T>& made(std::unique_ptr<TypedObjectPool<T>>& pool, const Ref<T>& first) {
    if (!pool) pool = std::make_unique<TypedObjectPool<T>>(first.get(), kPoolSize);
    return *pool;
  }

  std::unique_ptr<TypedObjectPool<ProgressPanelSelfie>> selfieDisplayPool;
  std::unique_ptr<TypedObjectPool<ProgressPanelSticker>> stickerDisplayPool;
  std::unique_ptr<TypedObjectPool<AchievementFrame>> achievementDisplayPool;
  std::unique_ptr<TypedObjectPool<GameSparksLevelDisplay>> mapLeaderboardDisplayPool;
};

ProgressPanel::ProgressPanel() = default;
ProgressPanel::~ProgressPanel() = default;

ProgressPanel::Pools& ProgressPanel::pools() {
  if (!pools_) pools_ = std::make_unique<Pools>();
  return *pools_;
}

SimpleAnimator* ProgressPanel::currentShowingPanel() const { return currentShowingPanel_.get(); }

void ProgressPanel::setPanelContext(const std::any& context) {
  // The cast matches only an exact std::string. Another type, such as a string literal passed as
  // const char*, gives null and clears the name, and panelDidMoveIn then opens the achievements.
  const auto* name = std::any_cast<std::string>(&context);
  startingPanel_ = name != nullptr ? *name : std::string();
}

// The backend must be on in any case. After that the highest-level switch is enough by itself,
// while the daily board needs both its own switch and an available daily seeded mode.
bool ProgressPanel::leaderboardsCanShow() {
  if (!GameSparksController::IsGameSparksEnabled()) return false;
  EnvironmentController& config = EnvironmentController::instance();
  if (config.boolForKey("enable highest level leaderboard", false)) return true;
  return ProgressPanelNeighbours::current().canShowDailySeeded() &&
         config.boolForKey("enable daily seeded leaderboard", false);
}

void ProgressPanel::panelWillMoveIn() {
  hide(collectablesPanelMover);
  hide(achievementPanelMover);
  hide(leaderboardsPanelMover);
  // With no current tab, showTab accepts the same tab that was open last time and has nothing to
  // send back, so it opens without a wait.
  currentShowingPanel_ = Ref<SimpleAnimator>();
  if (GameObject* button = leaderboardsButton.get()) button->setActive(leaderboardsCanShow());
  refreshBadge();
}

// Names are compared without regard to ASCII case. An unknown name, or the leaderboards while they
// cannot show, ends at the achievements.
void ProgressPanel::panelDidMoveIn() {
  if (AsciiCase::equal(startingPanel_, kCollectables)) {
    showCollectablesWasPressed();
  } else if (AsciiCase::equal(startingPanel_, kLeaderboards) && leaderboardsCanShow()) {
    showLeaderboardsWasPressed();
  } else {
    showAchievementsWasPressed();
  }
}

void ProgressPanel::panelWillMoveOut() {
  if (SimpleAnimator* current = currentShowingPanel_.get()) current->goReverse(nullptr);
  // Cancels a switchTab still waiting out its delay, so no new tab comes in while the panel
  // leaves.
  stopAllRoutines();
}

void ProgressPanel::showCollectablesWasPressed() {
  showTab(collectablesPanelMover, collectablesScrollRect, &ProgressPanel::showCollectables);
}
void ProgressPanel::showAchievementsWasPressed() {
  showTab(achievementPanelMover, achievementScrollRect, &ProgressPanel::showAchievements);
}
void ProgressPanel::showLeaderboardsWasPressed() {
  showTab(leaderboardsPanelMover, leaderboardsScrollRect, &ProgressPanel::updateAllLeaderboardDisplays);
}

void ProgressPanel::showTab(const Ref<SimpleAnimator>& mover, const Ref<ScrollRect>& scroll, TabAction action) {
  // A tab without a mover cannot be shown, and a press on the current tab must not restart it.
  if (mover.get() == nullptr || mover.get() == currentShowingPanel_.get()) return;
  float delay = 0.0f;
  if (SimpleAnimator* previous = currentShowingPanel_.get()) {
    // The callback runs when the reverse ends, by which time the tab may be destroyed, so it holds
    // a Ref and not a pointer.
    const Ref<GameObject> object(previous->gameObject());
    previous->goReverse([object] {
      if (GameObject* tab = object.get()) tab->setActive(false);
    });
    // The new tab starts halfway through the old one's way back: a duration of 0.4 at reverse
    // speed 2 takes 0.2 seconds, giving a delay of 0.1. The test also keeps a zero speed from
    // dividing.
    if (previous->reverseSpeed > 0.0f) delay = previous->duration / previous->reverseSpeed * 0.5f;
  }
  // The new tab counts as current at once, so a second press during the wait does nothing.
  currentShowingPanel_ = mover;
  startRoutine(switchTab(mover, scroll, action, delay));
}

// The Refs are taken by value because the routine outlives the call that started it. The mover is
// looked up only after the wait, as it may have gone meanwhile. The tab is switched on before it
// is animated and filled.
Routine ProgressPanel::switchTab(Ref<SimpleAnimator> mover, Ref<ScrollRect> scroll, TabAction action, float delay) {
  if (delay > 0.0f) co_await waitForSeconds(delay);
  SimpleAnimator* animator = mover.get();
  if (animator == nullptr) co_return;
  animator->gameObject()->setActive(true);
  animator->goForward(nullptr);
  (this->*action)();
  updateScrollRectSize(scroll.get());
}

void ProgressPanel::updateScrollRectSize(ScrollRect* scrollRect) {
  if (scrollRect == nullptr) return;
  // Leftover scrolling speed would carry the content away from the top again.
  scrollRect->stopMovement();
  // The pages' content hangs from the top of the view, so its top is at 0 whatever size the
  // layout gives it on the next frame.
  if (RectTransform* content = scrollRect->content.get())
    content->setAnchoredPosition({content->anchoredPosition().x, 0.0f});
}

void ProgressPanel::showCollectables() {
  updateSelfieDisplays();
  updateStickerDisplays();
}

void ProgressPanel::showAchievements() {
  LevelController* levels = LevelController::instance();
  if (levels != nullptr) {
    if (Text* label = starCountLabel.get()) label->text = std::to_string(levels->totalStarsEarned());
    if (Text* label = selfieCountLabel.get()) label->text = std::to_string(levels->totalSelfiesEarned());
    if (Text* label = levelCountLabel.get()) label->text = std::to_string(levels->highestLevelCompleted());
  }
  updateAchievementDisplays();
}

void ProgressPanel::updateSelfieDisplays() {
  if (!firstSelfie) return;
  TypedObjectPool<ProgressPanelSelfie>& tiles = Pools::made(pools().selfieDisplayPool, firstSelfie);
  tiles.reset();
  LevelController* levels = LevelController::instance();
  if (levels != nullptr) {
    const int highestAvailable = levels->highestAvailableLevel(std::string_view(kMainMap));
    for (const std::string& id : levels->allWorldIDs()) {
      const LevelController::WorldRef world = levels->worldWithID(id);
      // Both ends of a world must be within reach. With level 40 as the highest available, worlds
      // 1-20 and 21-40 pass and 41-60 is skipped.
      if (!world || world->startLevel > highestAvailable || world->endLevel > highestAvailable) continue;
      ProgressPanelSelfie* tile = tiles.nextItem();
      if (tile == nullptr) break;
      tile->theWorld = world;
      tile->gameObject()->setName(id);
      tile->updateDisplay();
      // Moving each tile to the end as it is filled makes the screen order follow the world order,
      // whichever pooled tile was handed out.
      tile->transform()->setAsLastSibling();
      // Relies on updateDisplay having just run. The first tile without a selfie is the next world
      // to complete, and nothing is listed after it.
      if (!tile->isShowingSelfie()) break;
    }
  }
  refreshLayout(collectablesSizeFitter);
}

void ProgressPanel::updateStickerDisplays() {
  if (!firstSticker) return;
  TypedObjectPool<ProgressPanelSticker>& tiles = Pools::made(pools().stickerDisplayPool, firstSticker);
  tiles.reset();
  ProgressPanelNeighbours& events = ProgressPanelNeighbours::current();
  std::vector<ProgressSticker> stickers = events.allStickers();
  // Unlocked stickers move to the front, and the stable form keeps definition order within both
  // groups.
  std::stable_partition(stickers.begin(), stickers.end(), [&events](const ProgressSticker& sticker) {
    return events.isStickerUnlocked(sticker.stickerID);
  });
  bool previousWasLocked = false;
  for (const ProgressSticker& sticker : stickers) {
    const bool locked = !events.isStickerUnlocked(sticker.stickerID);
    // After the partition the locked stickers are one run, so only its first gets a tile. With A
    // and C locked and B and D unlocked, the order becomes B, D, A, C and the tiles are B, D, A.
    if (locked && previousWasLocked) continue;
    previousWasLocked = locked;
    ProgressPanelSticker* tile = tiles.nextItem();
    if (tile == nullptr) break;
    tile->theStickerMeta = sticker;
    tile->gameObject()->setName(sticker.stickerID);
    tile->updateDisplay();
    tile->transform()->setAsLastSibling();
  }
  // Tests the full list, not the tiles: a game whose stickers are all locked does not show this
  // label.
  if (GameObject* none = noStickersLabel.get()) none->setActive(stickers.empty());
  refreshLayout(collectablesSizeFitter);
}

void ProgressPanel::updateAchievementDisplays() {
  if (!firstAchievementFrame) return;
  TypedObjectPool<AchievementFrame>& rows = Pools::made(pools().achievementDisplayPool, firstAchievementFrame);
  rows.reset();
  if (AchievementController* achievements = AchievementController::instance()) {
    for (AchievementHandler* handler : achievements->orderedAchievements()) {
      if (!handler->isActive()) continue;
      AchievementFrame* row = rows.nextItem();
      if (row == nullptr) break;
      row->setAchievement(handler);
      row->transform()->setAsLastSibling();
      // A collectable row goes from the end to just under the title, so later ones land above
      // earlier ones. If A and B are ready and C is not, the rows read B, A, C.
      if (Transform* title = achievementTitle.get(); title != nullptr && row->isReadyToCollect()) {
        row->transform()->setSiblingIndex(title->siblingIndex() + 1);
      }
    }
  }
  // Both handlers call this same method, so without the flag every refresh would subscribe again.
  if (!listeningForAchievementCollection) {
    listeningForAchievementCollection = true;
    NotificationServer& bus = NotificationServer::instance();
    collected_ = bus.subscribe(gameObject(), AchievementController::kWasCollectedNotification,
                               NotificationServer::SimpleAction([this] { updateAchievementDisplays(); }));
    reboot_ = bus.subscribe(gameObject(), "AchievementsNeedReboot",
                            NotificationServer::SimpleAction([this] { updateAchievementDisplays(); }));
  }
  // A collection may have been the last one waiting, so the badge is checked again after each
  // refill.
  refreshBadge();
}

void ProgressPanel::refreshBadge() {
  const AchievementController* achievements = AchievementController::instance();
  if (GameObject* badge = achievementBadge.get())
    badge->setActive(achievements != nullptr && achievements->hasUncollectedAchievements());
}

void ProgressPanel::scrollAchievementToCenter(std::string_view achievementID) {
  // Reads the pool directly instead of through made, so that a call before the achievements were
  // first filled finds nothing and creates nothing.
  const std::unique_ptr<TypedObjectPool<AchievementFrame>>& rows = pools().achievementDisplayPool;
  if (!rows) return;
  for (std::size_t i = 0; i < rows->Count(); ++i) {
    AchievementFrame* row = (*rows)[i];
    // A switched-off row is passed over even if it matches, since it is not on screen to scroll
    // to.
    if (row == nullptr || !row->gameObject()->activeSelf() || !row->isAchievement(achievementID)) continue;
    SimpleAnimator* animator = achievementScrollToCenter.get();
    if (animator == nullptr) return;
    // The target has to be in place before the animation restarts below.
    if (auto* track = animator->gameObject()->getComponent<SimpleAnimationScrollToCenter>())
      track->objectToPutInCenter = Ref<Transform>(row->transform());
    animator->restartAnimation(true, nullptr);
    return;
  }
}

void ProgressPanel::updateAllLeaderboardDisplays() {
  if (!GameSparksController::IsGameSparksEnabled()) return;
  const bool loggedIn = GameSparksController::IsLoggedIn();
  if (GameObject* loggedOut = leaderboardsLoggedOutParent.get()) loggedOut->setActive(!loggedIn);
  if (Image* icon = gameSparksLogInIcon.get()) {
    const Sprite art = PanelStyle::vectorSprite(GameSparksController::GetLoginButtonIcon());
    // When the art is not found, the icon keeps the sprite it had.
    if (!art.empty()) icon->sprite = art;
  }
  updateHighLevelLeaderboard();
  const Ref<ContentSizeFitter> fitter = leaderboardsSizeFitter;
  const Ref<ProgressPanel> self(this);
  // The daily block may change size when it is redrawn, so the layout is refreshed again at that
  // point. The call after this one covers the time until then.
  ProgressPanelNeighbours::current().updateDailyLeaderboardDisplay([self, fitter] {
    if (ProgressPanel* panel = self.get()) panel->refreshLayout(fitter);
  });
  refreshLayout(leaderboardsSizeFitter);
}

void ProgressPanel::updateHighLevelLeaderboard() {
  GameObject* parent = mapLeaderboardParent.get();
  const bool shown = GameSparksController::IsLoggedIn() &&
                     EnvironmentController::instance().boolForKey("enable highest level leaderboard", false);
  if (parent != nullptr) parent->setActive(shown);
  if (!shown || !firstMapLeaderboardDisplay) return;
  // Must come before the request. An implementation may answer at once, and its callback hides
  // this display; switched on afterwards, it would stay up.
  if (GameObject* loading = mapLeaderboardLoadingDisplay.get()) loading->setActive(true);
  // Clears the old rows before asking, so they do not sit beside the loading display.
  Pools::made(pools().mapLeaderboardDisplayPool, firstMapLeaderboardDisplay).reset();
  const Ref<ProgressPanel> self(this);
  ProgressPanelNeighbours::current().tryGetHighLevels(
      kMainMap, kHighLevelRows, [self](std::vector<HighLevelEntry> entries) {
        ProgressPanel* panel = self.get();
        if (panel == nullptr) return;
        if (GameObject* loading = panel->mapLeaderboardLoadingDisplay.get()) loading->setActive(false);
        // Fetched again from the panel, since a reference captured earlier could outlive the panel
        // and its pools. The pool already exists by now.
        TypedObjectPool<GameSparksLevelDisplay>& rows =
            Pools::made(panel->pools().mapLeaderboardDisplayPool, panel->firstMapLeaderboardDisplay);
        for (const HighLevelEntry& entry : entries) {
          GameSparksLevelDisplay* row = rows.nextItem();
          if (row == nullptr) break;
          row->ShowDisplay({.Rank = entry.rank,
                            .Score = entry.level,
                            .IsMe = entry.isMe,
                            .name = entry.name,
                            .UserId = {},
                            .SocialId = {}});
          row->transform()->setAsLastSibling();
        }
        panel->refreshLayout(panel->leaderboardsSizeFitter);
      });
}

void ProgressPanel::gameSparksLoginButtonWasPressed() {
  const Ref<ProgressPanel> self(this);
  // The result is ignored: success or failure, the redraw asks the controller for the login state
  // afresh.
  GameSparksController::ConnectToGameSparksWithBestAuth(true, [self](bool) {
    if (ProgressPanel* panel = self.get()) panel->updateAllLeaderboardDisplays();
  });
}

void ProgressPanel::backgroundWasPressed() {
  if (BottomBar* bottom = BottomBar::instance()) bottom->mapButtonWasPressed();
}

// Switches the fitter off now and back on in the next frame, so it measures the content after the
// tiles have changed. Two calls in one frame, as showCollectables makes, do no harm: both routines
// just enable it.
void ProgressPanel::refreshLayout(const Ref<ContentSizeFitter>& fitter) {
  ContentSizeFitter* sizeFitter = fitter.get();
  if (sizeFitter == nullptr) return;
  sizeFitter->setEnabled(false);
  if (gameObject()->activeInHierarchy()) startRoutine(enableNextFrame(fitter));
}

Routine ProgressPanel::enableNextFrame(Ref<ContentSizeFitter> fitter) {
  co_await nextFrame();
  // The tab may have been destroyed during the frame's wait.
  if (ContentSizeFitter* sizeFitter = fitter.get()) sizeFitter->setEnabled(true);
}

}  // namespace carom
