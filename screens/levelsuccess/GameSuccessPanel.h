#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class EventPaletteSwapUI;

class CelebrationShower;
class GameObject;
class Image;
class LevelLeaderboardStrip;
class LevelMeta;
class Text;

// The level success screen, "GameSuccessPanel": the score counted up beside a star thermometer whose
// stars pop in turn, the title by result, confetti (and fireworks for three stars), the unlocks that
// come with the level reached and the score post. Its continue button leads back through the
// prompts and the post-level advert to the map, or to the events list or leaderboards for the daily
// levels. One instance serves every success.
class GameSuccessPanel : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "GameSuccessPanel";
  static constexpr const char* kPostLevelPlacement = "adPlacement_interstitial_postLevel";

  // Settings.
  AnimationCurve starThermometerFillSpeed = AnimationCurve::linear();
  std::string singleConfettiParticleKey = "UI_Confetti_Single";
  std::string loopingConfettiParticleKey = "UI_Confetti";
  std::string loopingFireworksParticleKey = "UI_LoopingFireworks";

  // Scene references.
  std::vector<Ref<GameObject>> scoreObjects;
  Ref<Text> titleLabel;
  Ref<Text> thisScore;
  Ref<Text> levelNumber;
  Ref<Text> highScore;
  Ref<GameObject> levelStarsParent;
  Ref<GameObject> threeStarsParent;
  Ref<GameObject> heroStarParent;
  Ref<Image> starThermometer;
  // Star 1, 2, 3.
  std::vector<Ref<SimpleAnimator>> stars;
  Ref<GameObject> wumbleVictory;
  Ref<CelebrationShower> confettiParticles;
  Ref<CelebrationShower> fireworksParticles;
  Ref<GameObject> coinOfferBanner;
  Ref<GameObject> shareButton;
  Ref<LevelLeaderboardStrip> gameSparksParent;

  // Opens the screen for the director's level: daily seeded and three-stage levels go to their own.
  static void showGameSuccess(bool showScore);

  void mapButtonWasPressed();
  void shareButtonWasPressed();
  void gameSparksLogInButtonWasPressed();
  // Rebuilds the leaderboard strip for the level just won.
  void updateGameSparksDisplay();
  bool checkForPerfectLevel() const;
  // Whether to call out the animated-capture preview after this win; a draw decides between.
  bool shouldCalloutGifPreview() const;
  // Pops the next star the fill value p has reached; at most one per call.
  void starCheck(float p);

  // Read by tests and tools.
  bool showScore() const { return showScore_; }
  bool perfectLevel() const { return perfectLevel_; }
  const std::string& victoryParticlesKey() const { return victoryParticlesKey_; }
  const std::string& victoryState() const { return victoryState_; }
  const std::optional<std::string>& confettiParticleID() const { return confettiParticleID_; }
  const std::optional<std::string>& fireworksParticleID() const { return fireworksParticleID_; }
  // The event-look pictures among the panel's parts, found on the first showing.
  std::vector<Ref<EventPaletteSwapUI>> paletteSwaps;

 private:
  void setPanelContext(const std::any& context) override;
  void panelWillMoveIn() override;
  void panelDidMoveIn() override;
  void panelWillReShow() override;
  void panelDidMoveOut() override;
  void resetStars();
  // The earn-coins banner shows when its offer allows it.
  void tryShowEarnCoinsOffer();
  void runUnlockChecks();
  void postScores();
  void runThermometer();
  void finishThermometer(float target, int score);
  void returnToMapProcess(const std::shared_ptr<const LevelMeta>& level);
  void returnAfterAdvert(const std::string& panelName, const std::string& context);
  std::optional<std::string> mapOfLevel() const;
  bool isDailyChallengeMap() const;

  bool showScore_ = true;
  bool perfectLevel_ = false;
  // A copy of the director's level, so the screen keeps it whatever the director loads next.
  std::shared_ptr<const LevelMeta> theLevel_;
  std::string victoryParticlesKey_;
  std::string victoryState_;
  std::optional<std::string> confettiParticleID_;
  std::optional<std::string> fireworksParticleID_;
};

}  // namespace carom
