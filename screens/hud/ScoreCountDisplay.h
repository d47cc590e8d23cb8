#pragma once

#include <any>
#include <string>

#include "engine/notifications/NotificationSubscription.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class GameObject;
class Text;

// The level's score with digit grouping, and the level label in the style of the level's map.
// Observes "ScoreCountDidChange".
class ScoreCountDisplay : public Component {
 public:
  enum class ScoreCountDisplayType { Star = 0, Exercise = 1, DanceOff = 2, Galactic = 3 };

  // Development builds label event and revised levels with their map and revision.
  static inline bool developmentBuild = false;

  Ref<Text> label;
  Ref<Text> levelNumber;
  Ref<Text> levelNumber2;
  Ref<GameObject> starDisplay;
  Ref<GameObject> exerciseDisplay;
  Ref<GameObject> danceOffDisplay;
  Ref<GameObject> galacticDisplay;

  void setLevelNumber(int number, const std::string& revision, const std::string& map);
  void updateCount(const std::any& payload);
  // The label's style for a level of that map.
  static ScoreCountDisplayType styleForMap(const std::string& map);
  static std::string levelText(int number, const std::string& revision, const std::string& map,
                               ScoreCountDisplayType style);

 protected:
  void start() override;

 private:
  NotificationSubscription scoreChanged_;
};

}  // namespace carom
