#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"

namespace carom {

class GameObject;
class Image;
class Text;

// The daily seeded leaderboard's row in the events list: the countdown to the next local midnight
// under a satellite, or, while an earlier day's prize waits, a chest and the prize note. Its button
// opens the leaderboards. Redrawn at once when shown, then once a second. Main thread only.
class EventsListDailyLeaderboardItem : public Component {
 public:
  Ref<GameObject> timerTextParent;
  Ref<Text> nextDayTimerText;
  Ref<Text> finishesInLabelText;
  Ref<GameObject> prizeTextParent;
  Ref<Image> displayTarget;
  Sprite satelliteSVG;
  Sprite chestSVG;
  Ref<GameObject> playNowCallout;

  void playDailyLeaderboardButtonWasPressed();

 protected:
  void onEnable() override;
  void onDisable() override { running_ = false; }
  void update() override;

 private:
  void step();

  bool running_ = false;
  double nextStep_ = 0.0;
};

}  // namespace carom
