/*
 * Turns a star count into the gauge's text, fill and full state, and pays out a chest for the
 * stars. UpdateDisplay does the drawing, and the other entry points decide which count it gets.
 * They call Bootstrap first while lastTotalStarCount is still -1, since the requirement, the coin
 * rewards and the resting colour come from there. After a level, AwardStarsIfAppropriate takes the
 * earned counts from the director, and a routine flies the stars before the gauge moves.
 * Animations can outlive the display, so the callbacks that touch it hold a Ref and look it up
 * again.
 */
#include "economy/starchest/StarChestDisplay.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "economy/analytics/EconomyAnalytics.h"
#include "economy/crafting/CraftingRewards.h"
#include "economy/rewards/ChestReveal.h"
#include "economy/starchest/StarChestMap.h"
#include "economy/rewards/PowerupCatalogue.h"
#include "economy/rewards/MoveToPositionTrack.h"
#include "engine/collections/ListExtensions.h"
#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/scheduling/AnimationHelper.h"
#include "foundation/state/GameStateController.h"
#include "foundation/state/GameStateLocks.h"
#include "levels/catalogue/LevelMeta.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "playfield/director/services/MapAndEvents.h"
#include "services/prompts/PostLevelPrompts.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/audio/SoundController.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

constexpr float kGaugeSeconds = 0.5f;
constexpr float kFlashSeconds = 0.75f;
// How far from the resting colour to white the flash begins: a channel resting at 0.2 starts at
// 0.2 + 0.8 * 0.85 = 0.88.
constexpr float kFlashTowardsWhite = 0.85f;
constexpr float kStarGapSeconds = 0.3f;
constexpr float kLessonDelaySeconds = 0.1f;

Ref<StarChestDisplay>& shownDisplay() {
  static Ref<StarChestDisplay> display;
  return display;
}


}  // namespace

StarChestDisplay* StarChestDisplay::shown() { return shownDisplay().get(); }

void StarChestDisplay::awake() {
  shownDisplay() = Ref<StarChestDisplay>(this);
}

void StarChestDisplay::onDestroy() {
  // Cleared only while it still names this display, so the late destruction of an old one does not
  // unregister a successor that has already awoken.
  if (shownDisplay().get() == this) shownDisplay() = Ref<StarChestDisplay>();
}

void StarChestDisplay::Bootstrap() {
  const PlaytimeOverseer* director = PlaytimeOverseer::instance();
  // Without a director the count becomes 0 rather than staying at -1, so the settings still count
  // as read.
  lastTotalStarCount = director ? director->starCount() : 0;
  EnvironmentController& settings = EnvironmentController::instance();
  starRequirementPerChest = settings.intForKey("star chest star requirement", kDefaultRequirement);
  // UpdateDisplay divides by the requirement and uses it as the upper bound of a clamp from 0, so
  // it must be positive.
  if (starRequirementPerChest <= 0) starRequirementPerChest = kDefaultRequirement;
  coinRewards = settings.intListForKey("star chest coin reward");
  // The collect step picks a random entry, so the list must not be empty.
  if (coinRewards.empty()) coinRewards = {kDefaultCoinReward};
  starChestsCollected = GameStateController::playerIntForKey(StarChestsCollectedKey, 0);
  // Has to be read before the first UpdateDisplay, whose flash overwrites the fill's colour and
  // fades back to this one.
  if (const Image* fill = StarChestSliderFill.get()) lerpToColor = fill->color;
}

void StarChestDisplay::panelWillMoveIn() {
  // Input starts out free, whatever an earlier star flight left behind.
  setActive(inputBlocker, false);
  if (!hasReadSettings()) Bootstrap();
  // Draws the stored count without asking the director again, so stars earned since then stay off
  // the gauge until a later call reads them.
  UpdateDisplay(lastTotalStarCount, false);
}

void StarChestDisplay::updateDisplayToCurrent() {
  if (!hasReadSettings()) Bootstrap();
  const PlaytimeOverseer* director = PlaytimeOverseer::instance();
  lastTotalStarCount = director ? director->starCount() : 0;
  UpdateDisplay(lastTotalStarCount, false);
}

void StarChestDisplay::updateDisplayForHighlight() {
  if (!hasReadSettings()) Bootstrap();
  // Shows a fixed 3 stars, "3/20" at the default requirement. lastTotalStarCount is left alone, so
  // the next panelWillMoveIn draws the stored count again.
  UpdateDisplay(3, true);
}

// The text changes at once, the fill glides over half a second, and the full state switches when
// the glide ends. With a requirement of 20, going from 5 to 8 stars moves the fill from 0.25 to
// 0.40, and 23 stars read as "20/20".
void StarChestDisplay::UpdateDisplay(int totalStarCount, bool updatingFromNewStar) {
  const int progress = std::clamp(totalStarCount, 0, starRequirementPerChest);
  if (Text* text = StarChestText.get()) text->text = fmt::format("{}/{}", progress, starRequirementPerChest);
  // Read before the animation starts, because its end callback changes this very state and the
  // sound below needs the old one.
  const bool wasShowingFull = HasEnoughStarsDisplay && HasEnoughStarsDisplay->activeSelf();
  const float from = static_cast<float>(previousStarProgress) / static_cast<float>(starRequirementPerChest);
  const float to = static_cast<float>(progress) / static_cast<float>(starRequirementPerChest);
  const Ref<StarChestDisplay> self(this);
  AnimationHelper::lerpMe(
      this, kGaugeSeconds, AnimationHelper::sharedCurve(AnimationCurveType::easeOut),
      [self, from, to](float t) {
        if (StarChestDisplay* display = self.get()) display->setProgressShown(AnimationHelper::lerpNoClamp(from, to, t));
      },
      [self, to, progress] {
        StarChestDisplay* display = self.get();
        if (display == nullptr) return;
        display->setProgressShown(to);
        display->UpdateStarChestActivations(progress >= display->starRequirementPerChest);
        // The pop plays once per filling: the flag stays set through later updates until a chest
        // is collected.
        if (progress != display->starRequirementPerChest || display->animatedHasEnoughStars) return;
        display->animatedHasEnoughStars = true;
        if (SimpleAnimator* full = display->hasEnoughStarsAnim.get()) full->playForward();
      });
  // The fill jumps to this lightened colour and eases back to its resting colour.
  const Rgba flash = Rgba::lerp(lerpToColor, Rgba::white(), kFlashTowardsWhite);
  AnimationHelper::lerpMe(this, kFlashSeconds, AnimationHelper::sharedCurve(AnimationCurveType::easeIn),
                          [self, flash](float t) {
                            StarChestDisplay* display = self.get();
                            Image* fill = display ? display->StarChestSliderFill.get() : nullptr;
                            if (fill) fill->color = Rgba::lerp(flash, display->lerpToColor, std::clamp(t, 0.0f, 1.0f));
                          });
  // Only a new star that completes the gauge makes the sound; redrawing a gauge that already
  // showed as full stays silent.
  if (updatingFromNewStar && !wasShowingFull && progress == starRequirementPerChest)
    SoundController::playSoundEvent("UI_StarChest_Full");
  // Stored now and not when the glide ends, so a call made in mid-glide starts from this target.
  previousStarProgress = progress;
}

void StarChestDisplay::setProgressShown(float progress) {
  // The glide uses an unclamped lerp, so a curve that overshoots could leave the range from 0 to
  // 1.
  if (Image* slider = StarChestSlider.get()) slider->setFillAmount(std::clamp(progress, 0.0f, 1.0f));
}

void StarChestDisplay::UpdateStarChestActivations(bool hasEnoughStars) {
  setActive(NeedMoreStarsDisplay, !hasEnoughStars);
  setActive(HasEnoughStarsDisplay, hasEnoughStars);
  setActive(hasEnoughStarsAlert, hasEnoughStars);
}

void StarChestDisplay::AwardStarsIfAppropriate(int lastLevelPlayed, std::function<void(bool)> completion) {
  // Every path answers, so the map screen's steps after the stars always run.
  if (lastLevelPlayed <= 0) {
    if (completion) completion(false);
    return;
  }
  // On the very first call there is no older count to fly from: Bootstrap reads the present total,
  // so nothing is animated.
  if (!hasReadSettings()) {
    Bootstrap();
    if (completion) completion(false);
    return;
  }
  PlaytimeOverseer* director = PlaytimeOverseer::instance();
  if (director == nullptr) {
    if (completion) completion(false);
    return;
  }
  const int earned = director->starsEarnedThisLevel();
  const int before = director->starsPreviouslyEarnedThisLevel();
  lastTotalStarCount = director->starCount();
  const LevelMeta* level = director->currentLevel();
  const bool dailyChallenge = level && MapAndEvents::current().isDailyChallengeLevel(level->mapId);
  // The earned counts and the total are copied out above, before the director is told to reset
  // them.
  director->resetStarsEarned();
  if (earned <= 0) {
    if (completion) completion(false);
    return;
  }
  // The total already includes the new stars, so the earlier count is found by subtraction: a
  // total of 12 with 2 earned starts from 10.
  startRoutine(DoStarChestStarAwarding(lastLevelPlayed, lastTotalStarCount - earned, earned, before, dailyChallenge,
                                       std::move(completion)));
  // The routine waits a frame before doing anything visible, so this goes out before the first
  // star flies.
  if (earned >= 3 && Application::isPlaying()) NotificationServer::instance().postNotification(kThreeStarsNotification);
}

// Runs over many frames after its caller has returned, which is why the parameters, the completion
// included, are taken by value.
Routine StarChestDisplay::DoStarChestStarAwarding(int levelNumber, int starsBefore, int starsEarned,
                                                  int starsBeforeThisLevel, bool dailyChallenge,
                                                  std::function<void(bool)> completion) {
  KDebug::LogPink("[StarChestDisplay] DoStarChestStarAwarding...");
  co_await nextFrame();
  // A daily challenge needs no map button: the gauge moves straight to the new total, input is
  // never blocked, and the completion hears true.
  if (dailyChallenge) {
    UpdateDisplay(starsBefore + starsEarned, true);
    if (completion) completion(true);
    co_return;
  }
  const std::optional<std::vector<Ref<Transform>>> buttonStars = StarChestMap::current().levelButtonStars(levelNumber);
  // The gauge is not moved here, but lastTotalStarCount already holds the new total, so the next
  // panelWillMoveIn shows it.
  if (!buttonStars) {
    KDebug::LogError(fmt::format("[StarChestDisplay] Failed to find LevelButton for level number: {}", levelNumber));
    if (completion) completion(false);
    co_return;
  }
  // Raised only after the early exits; the paths from here on all run down to the release near the
  // end.
  setActive(inputBlocker, true);
  co_await waitForSeconds(kStarGapSeconds);
  int toFly = starsEarned;
  const int animators = static_cast<int>(starChestStarAnimators.size());
  if (toFly <= 0 || toFly > animators) {
    KDebug::LogError(fmt::format("[StarChestDisplay] Tried to award an invalid amount of stars '{}' for level number '{}'",
                                 toFly, levelNumber));
    // Each flight uses its own animator, so the number is capped at those present: 5 stars with 3
    // animators become 3.
    toFly = toFly <= 0 ? 1 : animators;
  }
  std::vector<Ref<SimpleAnimator>> started;
  for (int i = 0; i < toFly; ++i) {
    // Stars won on earlier tries come first on the button: with 1 held before and 2 earned, the
    // flights start from button stars 1 and 2 while using animators 0 and 1.
    const int index = i + starsBeforeThisLevel;
    if (index < 0 || index >= static_cast<int>(buttonStars->size()) || !(*buttonStars)[index]) {
      KDebug::LogError("[StarChestDisplay] Attempting to get a button star at an invalid index  (" +
                       std::to_string(index) + "). This can cause errors so skipping over");
      continue;
    }
    SimpleAnimator* star = starChestStarAnimators[i].get();
    if (star == nullptr) continue;
    Vector3 origin = (*buttonStars)[index]->position();
    // Button stars stand in the world but the flying ones in the UI, so the start is converted
    // when a menu controller exists.
    if (MenuController* menu = MenuController::instance()) origin = menu->uiPositionForWorldPosition(origin);
    if (auto* flight = star->gameObject()->getComponent<MoveToPositionTrack>()) {
      flight->startPoint = origin;
      if (const Transform* landing = starLandingPoint.get()) flight->endPoint = landing->position();
    }
    // Start and end are set by now, so the star does not appear at the place of its previous
    // flight.
    star->gameObject()->setActive(true);
    const Ref<SimpleAnimator> flying(star);
    const int number = i + 1;
    star->goForward([flying, number] {
      if (SimpleAnimator* landed = flying.get()) landed->gameObject()->setActive(false);
      SoundController::playSoundEvent(fmt::format("UI_LevelProgress_Star{}", number));
    });
    started.push_back(flying);
    // Staggers the launches: with flights longer than this gap, the next star leaves while the
    // last one is still in the air.
    co_await waitForSeconds(kStarGapSeconds);
  }
  const double waitStarted = Time::time();
  // A star whose reference has gone empty counts as finished. The time limit runs from after the
  // last launch gap, so a stuck animator cannot keep the input blocked.
  while (std::any_of(started.begin(), started.end(),
                     [](const Ref<SimpleAnimator>& star) { return star && star->animationIsPlaying(); })) {
    if (Time::time() - waitStarted > timeBeforeAnimationFallback) {
      KDebug::LogError(fmt::format("[StarChestDisplay] Star chest animators have not finished after {} seconds to continuing on!",
                                   timeBeforeAnimationFallback));
      break;
    }
    co_await nextFrame();
  }
  // The gauge moves only once the stars have landed or the wait has run out. Input is released
  // before the completion runs, and the lesson check comes last.
  UpdateDisplay(starsBefore + toFly, true);
  setActive(inputBlocker, false);
  if (completion) completion(true);
  tryShowStarChestTutorial();
}

void StarChestDisplay::tryShowStarChestTutorial() {
  if (GameStateController::itemIsUnlocked(GameStateLocks::starChestTutorial)) return;
  AnimationHelper::playAfterDelay(this, kLessonDelaySeconds, [] {
    // Checked again after the delay, because two calls close together both pass the first check
    // before either lesson has run.
    if (GameStateController::itemIsLocked(GameStateLocks::starChestTutorial)) StarChestMap::current().teachStarChest();
  });
}

void StarChestDisplay::CollectButtonWasPressed() {
  if (!hasReadSettings()) Bootstrap();
  PlaytimeOverseer* director = PlaytimeOverseer::instance();
  // No chest unless the stars were really spent: the gauge may show a count the wallet no longer has.
  if (director == nullptr || !director->wallet().useStars(starRequirementPerChest)) {
    KDebug::LogError("[StarChestDisplay] Not enough stars to collect the star chest");
    // Rereads the director's count, so the gauge falls back to what is really there.
    updateDisplayToCurrent();
    return;
  }
  // Counted and stored only after the spending succeeded, and before the rewards are chosen.
  ++starChestsCollected;
  GameStateController::setPlayerIntForKey(StarChestsCollectedKey, starChestsCollected);
  lastTotalStarCount = director->starCount();
  const int coins = ListExtensions::PickRandom(coinRewards);
  // Rewards are "name:amount" strings, "coins:20" with the default coin reward.
  std::vector<std::string> rewards = {"coins:" + std::to_string(coins),
                                      PowerupCatalogue::current().chestLootDrop(true, true, "bouncevision")};
  const std::string ingredient = CraftingRewards::current().ingredientLootDrop(CraftingRarity::common, "bounceVision:1");
  // An empty string stands for no ingredient and must not reach the reveal as a reward.
  if (!ingredient.empty()) rewards.push_back(ingredient);
  ChestReveal::current().showChestOpen(rewards, "star_chest", BoxType::star, [] {
    if (EnvironmentController::instance().boolForKey("show notification prompt after star chest", false))
      PostLevelPrompts::current().tryShowPermissionPanel(nullptr);
  });
  if (EconomyAnalytics* analytics = EconomyAnalytics::ifInstalled()) analytics->logEventChestReward("stars", coins, "");
  // Stars above the requirement carry over: 25 held and 20 spent bring the gauge back to "5/20".
  UpdateDisplay(lastTotalStarCount, false);
  // Lets the pop play again the next time the gauge fills.
  animatedHasEnoughStars = false;
}

}  // namespace carom
