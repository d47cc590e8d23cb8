#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class Button;
class EventsLeaderboardItem;
class GameObject;
class Image;
class Text;
class TimedEventMeta;

// One scheduled event's row in the events list: its picture, title and countdown, whether it can
// be played now, a map event's stars, and the play button. It draws itself from its event each
// time it shows, then once a second. Named "EventsListItem_" + the event id, its button
// "PlayEventButton_" + the id. Main thread only.
class EventsListItem : public Component {
 public:
  static constexpr const char* kNamePrefix = "EventsListItem_";
  static constexpr const char* kButtonPrefix = "PlayEventButton_";

  std::shared_ptr<TimedEventMeta> eventItem;
  Ref<GameObject> eventActiveParent;
  Ref<GameObject> eventInactiveParent;
  Ref<GameObject> playNowCallout;
  Ref<Image> eventPreviewImage;
  Ref<GameObject> mapEventProgressParent;
  Ref<GameObject> starCountParent;
  Ref<Text> starTotalDisplay;
  Ref<Text> eventHeaderText;
  Ref<Text> startsInTimerText;
  Ref<Text> finishesInTimerText;
  Ref<Button> theButton;
  // The map event's prize: a named ball pattern (with a blueprint or a plus mark), a random one, or
  // the event's map chest.
  Ref<GameObject> rewardParent;
  Ref<GameObject> patternPrizeParent;
  Ref<Image> patternIcon;
  Ref<GameObject> patternBlueprintIcon;
  Ref<GameObject> patternPlusIcon;
  Ref<GameObject> patternRewardGlow;
  Ref<GameObject> randomPatternPrizeParent;
  Ref<GameObject> mapPrizeParent;
  // The leaderboard section, shown on a playable three-stage row while the player is logged in.
  Ref<EventsLeaderboardItem> leaderboardItem;
  float preferredHeight = 520.0f;
  float preferredHeightWithLeaderboard = 760.0f;

  void resetDisplay();
  void playEventButtonWasPressed();
  // Whether the row last showed its event as playable.
  bool showsPlayable() const { return shownPlayable_ == 1; }

 protected:
  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  void step();
  void updatePanelActiveState(bool playable);
  void updateMapEventProgress();
  void showPrize();
  void updateLeaderboardSection();

  bool running_ = false;
  double nextStep_ = 0.0;
  // -1 before the first step, else whether the last step showed the event as playable.
  int shownPlayable_ = -1;
};

}  // namespace carom
