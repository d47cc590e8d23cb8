#pragma once

#include <string>

#include "services/analytics/EngineAnalyticsProvider.h"

namespace carom {

// Maps some game events onto the engine analytics service's standard events and hands the rest to
// an inner engine provider. The first event ever also sends the post-install action. Every
// standard event carries the group data ("group" = "A"). The game does not create it: several keys
// it reads ("tutorialID", "placementName", "notifID", "achievementID", "hardCurrency") are not the
// ones the game's events write.
class StandardEventsProvider : public AnalyticsProvider {
 public:
  static constexpr const char* FIRST_INTERACTION_EVENT_SAVE_KEY = "ALYT_FIE";

  std::string typeName() const override { return "StandardEventsProvider"; }
  void bootstrap() override;
  void setUserProperty(const std::string& propertyName, const std::string& propertyValue) override;
  void logEvent(const std::string& eventType, AnalyticsRecord& eventData) override;

 private:
  // Sends the standard event with the group data and these parameters; false when the game event
  // has no standard counterpart.
  bool sendStandard(const std::string& eventType, const AnalyticsRecord& eventData);
  void send(const char* standardName, nlohmann::ordered_json parameters);

  nlohmann::ordered_json grpData = {{"group", "A"}};
  EngineAnalyticsProvider inner;
};

}  // namespace carom
