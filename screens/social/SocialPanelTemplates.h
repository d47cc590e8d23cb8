#pragma once

namespace carom {

// The recipes of the social panels: the login chooser ("CloudConnectPanel"), the social network's
// error notice ("FacebookError") and the local game services' leaderboard screen
// ("GameServicesLeaderboard").
class SocialPanelTemplates {
 public:
  static constexpr const char* kPanelNames[] = {"CloudConnectPanel", "FacebookError", "GameServicesLeaderboard"};

  static void registerAll();
};

}  // namespace carom
