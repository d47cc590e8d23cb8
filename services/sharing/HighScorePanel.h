#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/collections/ShuffleBag.h"
#include "platform/core/Ref.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class GameObject;
class Image;
class SimpleAnimator;
class Text;

// The high-score share panel ("HighScorePanel"): one of its pictures, another than last time, with
// the score and level; it captures the share picture as it comes in and offers to share it. A
// failed capture closes it. Its completion runs when it has gone.
class HighScorePanel : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "HighScorePanel";
  // The game-state key of the picture shown last.
  static constexpr const char* kLastSeenKey = "lstSnResc";
  using Action = std::function<void()>;
  struct Context {
    Action action;
    int score = 0;
    int levelNumber = -1;
  };

  Ref<Image> shareImage;
  Ref<Text> scoreLabel;
  Ref<Text> levelLabel;
  Ref<GameObject> levelParent;
  Ref<SimpleAnimator> animator;
  Ref<GameObject> whiteThing;
  Ref<GameObject> highScore;
  Ref<GameObject> goodScore;
  std::vector<std::string> svgs;
  std::vector<std::string> tweetKeys;

  Action completion;
  int scoreToShow = 33333;
  int levelNumber = -1;
  bool hasBooted = false;
  std::string lastSeen = "none";
  std::string svgToShow;

  HighScorePanel();

  static void registerTemplate();
  // With a completion and "enable high score share popup" off, only runs the completion.
  static void showHighScoreShare(int score, int levelNumber, Action completion);

  void setPanelContext(const std::any& context) override;
  void panelWillMoveIn() override;
  void panelDidMoveIn() override;
  void panelDidMoveOut() override;
  void screenShotComplete(bool ok);
  void shareWasPressed();
  void closeWasPressed();

  // The share text: "<1>" the score, "<2>" the level being played.
  std::string shareText() const;

 private:
  ShuffleBag<std::string> assetBag_;
};

}  // namespace carom
