#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/slots/ServiceSlot.h"

namespace carom {

// What the achievements ask of the platform's own achievement service (the social wrapper): the
// signed-in user, the sign-in, progress reports and the platform's screen. Answers come back as
// main-thread calls. The neutral form has no service: nobody is signed in, a sign-in fails, a report
// fails (so it is tried again later), no descriptions arrive and no screen opens.
class AchievementPlatform : public ServiceSlot<AchievementPlatform> {
 public:
  using Done = std::function<void(bool success)>;
  using Descriptions = std::function<void(std::vector<std::string> achievementIDs)>;

  virtual ~AchievementPlatform() = default;

  virtual bool userIsAuthenticated();
  virtual void authenticate(Done done);
  // `progress` in percent (0..100) under the platform's id of the achievement.
  virtual void reportProgress(const std::string& platformID, float progress, Done done);
  virtual void loadAchievementDescriptions(Descriptions answer);
  virtual void showAchievementsUI();
};

}  // namespace carom
