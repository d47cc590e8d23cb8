#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "services/backend/GameSparksScoreEntry.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class CelebrationShower;
class DailySeededBadgeDisplay;
class GameObject;
class LevelMeta;
class LocalizedUIDynamicText;
class SimpleAnimator;
class Text;

// The result of a daily seeded level, "DailySeededSuccessPanel" (context: a boxed bool, whether to
// show the score). It posts the score once, waits for the player's standing (the retry prompt
// after `submissionTimeout` seconds or a failed post), then counts the score up and shows the
// player's tier, with the tier-rise animation only when the tier went up. While an earlier day's
// prize waits it says so; otherwise it counts down to the next local midnight.
class DailySeededSuccessPanel : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "DailySeededSuccessPanel";
  static constexpr const char* kPostLevelPlacement = "adPlacement_interstitial_postLevel";

  // Scene references.
  Ref<GameObject> resultPanel;
  std::vector<Ref<GameObject>> scoreObjects;
  Ref<GameObject> shareButton;
  Ref<GameObject> replayMessageParent;
  Ref<GameObject> tryAgainButton;
  Ref<GameObject> countdownFrameParent;
  Ref<GameObject> prizeAvailableParent;
  Ref<Text> scoreSubmitDisplay;
  Ref<Text> retryPanelScoreDisplay;
  Ref<GameObject> loadingPanel;
  Ref<GameObject> retryPromptParent;
  float submissionTimeout = 20.0f;
  Ref<Text> titleLabel;
  Ref<Text> levelNumber;
  Ref<LocalizedUIDynamicText> highScore;
  Ref<Text> thisScore;
  Ref<Text> retryMessage;
  Ref<Text> prizeAvailableInTime;
  Ref<CelebrationShower> confettiParticlesRawImage;
  std::string victoryParticlesKey = "UI_Confetti_Single";
  Ref<Text> tierNameText;
  Ref<DailySeededBadgeDisplay> tierBadge;
  Ref<SimpleAnimator> panelAnimator;
  Ref<SimpleAnimator> upgradeTierAnimator;

  // Run-time state, read by tests.
  bool showScore = true;
  bool hasUgradedTier = false;
  bool hasProcessedScores = false;

  void replayLevelButtonWasPressed();
  void mapButtonWasPressed();
  void shareButtonWasPressed();
  void retryPostButtonWasPressed();
  // Called from the panel animation's and the tier animation's action tracks.
  void triggerUpdateTierAnimation();
  void triggerUpdateBadgeAndText();

  void setPanelContext(const std::any& context) override;
  void panelWillMoveIn() override;
  void panelDidMoveIn() override;
  void panelDidMoveOut() override;

 private:
  void tryPostCurrentScore(float delay);
  void postNow();
  void cancelTimeout();
  void postAnswered(bool success);
  void standingsReceived(const std::vector<GameSparksScoreEntry>& entries);
  void animateScore(const GameSparksScoreEntry& entry);
  void updateTier(int tier);
  Routine displayRoutine();
  void showRetryPrompt();
  int score() const;

  std::shared_ptr<const LevelMeta> theLevel_;
  std::optional<RoutineHandle> timeout_;
  std::optional<std::string> confettiParticleID_;
};

}  // namespace carom
